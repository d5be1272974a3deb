/*
 * Opens the item detail dialog from a tapped icon. SetItemContentData stores the values and
 * unlocks the tap, Create takes the one-action guard and starts Open without waiting, and Open
 * makes the dialog, fills it and gives the guard back. Closing runs through CloseDetail, which
 * needs no icon.
 */
#include "game/foundation/dialogs/ItemContentDialogCreater.h"

#include <utility>

#include "framework/core/Exceptions.h"
#include "game/app/scenes/BaseScene.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/items/ItemCommonContentDialog.h"
#include "host/engine/GameObject.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

namespace {

// Frees the one-action guard however the opening ends.
using GuardRelease = BaseScene::ClickGuardRelease;

}  // namespace

// May be called again: the next tap shows the newest values, while an opening already under way
// keeps its own copies.
void ItemContentDialogCreater::SetItemContentData(const std::string& itemName, const std::string& description,
                                                  const host::SpritePtr& item, ItemCategory category) {
    _itemName = itemName;
    _description = description;
    _item = item;
    _category = category;
    _isSetData = true;
    if (_button) _button->SetInteractable(true);
}

void ItemContentDialogCreater::Create() {
    // A second tap during an opening ends here, before the cue sounds.
    if (!_isSetData || BaseScene::_isOnClick) return;
    BaseScene::_isOnClick = true;
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    // The values travel with the opening: the icon may be gone before the dialog is there.
    host::Forget(Open(_itemName, _description, _item, _category, host::Ref<ItemContentDialogCreater>(this)));
}

host::Task<void> ItemContentDialogCreater::Open(std::string itemName, std::string description,
                                                host::SpritePtr item, ItemCategory category,
                                                host::Ref<ItemContentDialogCreater> self) {
    GuardRelease release;
    // Named before the wait: a temporary in the awaited expression may be destroyed twice.
    DialogParent::Action onClose = [self] {
        // The icon may be destroyed while its detail is open; the static CloseDetail then does the
        // same work without it.
        if (self)
            self->OnCloseButton();
        else
            CloseDetail();
    };
    auto creating = DialogManager::Create<ItemCommonContentDialog>(std::move(onClose), nullptr, nullptr);
    host::Ref<ItemCommonContentDialog> dialog = co_await creating;
    if (!dialog) throw Pallex::InvalidOperationException("No item detail dialog could be made.");
    dialog->SetView(itemName, description, item, category);
}

void ItemContentDialogCreater::OnCloseButton() { CloseDetail(); }

void ItemContentDialogCreater::CloseDetail() {
    // Close comes first, so the flags end up false whatever closing the last dialog does to the
    // header and footer.
    DialogManager::Close(nullptr);
    BaseSceneHeader::HeaderFlag().SetValue(false);
    BaseSceneHeader::FooterFlag().SetValue(false);
}

// Points a copied icon at its own button; otherwise SetItemContentData would unlock the
// template's.
void ItemContentDialogCreater::OnCopied(const host::CopyMap& map) { _button = map.Map(_button); }

}  // namespace Wamelo
