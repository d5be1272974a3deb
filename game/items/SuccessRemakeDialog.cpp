/*
 * Shows what a remake produced and registers the template that the dialog is built from. Build
 * wires the image, name and button into the component while its object is still inactive, and
 * OnCopied maps those three references over to a copy. SetingDialog then looks up the accessory,
 * writes its name and starts the icon load, which OnDestroy ends by releasing the sprites held
 * under the dialog as parent.
 */
#include "game/items/SuccessRemakeDialog.h"

#include <exception>
#include <span>
#include <string>

#include "framework/core/Logger.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/language/Wording.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/items/ItemContentDialog.h"
#include "game/items/ItemIcon.h"
#include "host/assets/Addressables.h"
#include "host/tasks/Awaitables.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

void SuccessRemakeDialog::OnWake() { ItemDetailTemplate::BindCloseAndOk(*this, _closeButton, nullptr); }

void SuccessRemakeDialog::SetingDialog(const ItemContentView::ItemContentViewData& data) {
    const auto& md = WameloMasterData::MasterData();
    if (!md || !md->Accessory()) return;
    for (const auto& record : *md->Accessory()) {
        // The accessory is found by its own Id, but the name and the icon are those of its
        // ReinforcementId: with Id 12 and ReinforcementId 30, data for 12 shows item 30. Empty
        // records are skipped, and the first match ends the search.
        if (!record || record->Id() != data.Id) continue;
        if (_itemName)
            _itemName->SetText(
                APIHelper::GetItemMasterInfo(record->ReinforcementId(), data.Category).Name.value_or(""));
        filling_ = LoadIcon(data.Category, record->ReinforcementId());
        return;
    }
}

host::Task<void> SuccessRemakeDialog::LoadIcon(APIHelper::ItemCategory category, std::int32_t id) {
    return ShowItemIcon(_itemImage, category, id, host::Ref<host::Component>(this),
                        Pallex::Logger::Get<SuccessRemakeDialog>(), "SuccessRemakeDialog");
}

void SuccessRemakeDialog::OnDestroy() {
    // The image lets go of its sprite before the release below, so that it does not go on pointing
    // at a sprite that has been given back.
    if (_itemImage) _itemImage->SetSprite(nullptr);
    ResourceLoader::ReleaseSpriteByParent(host::Ref<host::Object>(this));
}

void SuccessRemakeDialog::OnCopied(const host::CopyMap& map) {
    _itemImage = map.Map(_itemImage);
    _itemName = map.Map(_itemName);
    _closeButton = map.Map(_closeButton);
}

namespace {

namespace T = ItemDetailTemplate;

host::Ref<host::GameObject> Build(const host::Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
    // Built inactive, so that a copy wakes only once it is whole.
    auto root = RewardLayout::DimmedRoot(parent, "SuccessRemakeDialog");
    auto dialog = root->AddComponent<SuccessRemakeDialog>();
    auto window = T::Place(root, "Window", {0, 0}, {1008, 900});
    window->AddComponent<host::Image>()->SetColor({1.0f, 0.97f, 0.9f, 1});
    T::Label(window, "Title", {0, 360}, {900, 80}, 52)
        ->SetText(InLanguage({"リメイク成功！", "Remade!", "改造成功！"}));
    dialog->_itemImage = RewardLayout::Picture(window, "ItemImage", {0, 120}, {260, 260});
    dialog->_itemName = T::Label(window, "ItemName", {0, -80}, {900, 70}, 44);
    dialog->_closeButton = T::Button(window, "OKButton", {0, -320}, {420, 140}, -1, "OK");
    root->SetActive(true);
    return root;
}

}  // namespace

void SuccessRemakeDialog::RegisterTemplate() { host::Addressables::RegisterTemplate(TemplateAddress, Build); }

}  // namespace Wamelo
