/*
 * A tap opens the inventory and records its object and a flag; Update then watches both, every
 * frame, to notice when that dialog has gone.
 */
#include "game/items/HomedecoItemListButton.h"

#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/items/ItemListDialog.h"

namespace Wamelo {

host::Task<void> HomedecoItemListButton::OnTap() {
    const host::Ref<HomedecoItemListButton> self(this);
    auto creating = DialogManager::Create<ItemListDialog>();
    const host::Ref<ItemListDialog> dialog = co_await creating;
    if (!self || !dialog) co_return;
    m_itemListDialog = dialog->GameObjectRef();
    m_isMainHeaderAct = true;
    // Before the controller's first frame.
    if (auto lists = dialog->gameObject().GetComponentInChildren<ItemListsController>(true))
        lists->SetHomeDeco();
}

void HomedecoItemListButton::Update() {
    // An empty reference alone could also mean nothing was opened, hence the flag; clearing it
    // limits the hiding to once per opening.
    if (!m_isMainHeaderAct || m_itemListDialog) return;
    m_isMainHeaderAct = false;
    BaseSceneHeader::HeaderFlag().SetValue(false);
    BaseSceneHeader::FooterFlag().SetValue(false);
}

}  // namespace Wamelo
