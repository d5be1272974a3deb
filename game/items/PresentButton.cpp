/*
 * Turns one gift into a filled row: the icon is loaded first, and the texts, the end time and the
 * detail opener's data are set only after that load has ended. A failed load still fills the row,
 * with a null sprite, while a cancelled one leaves it untouched. The sprite set on the image is
 * the one that destruction later gives back to ResourceLoader.
 */
#include "game/items/PresentButton.h"

#include <string>
#include <utility>

#include "game/app/services/TimeManager.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/dialogs/ItemContentDialogCreater.h"
#include "game/session/data/APIHelper.h"
#include "host/core/Errors.h"
#include "host/engine/GameObject.h"
#include "host/engine/Log.h"

namespace Wamelo {

host::Task<void> PresentButton::Initialize(std::shared_ptr<OpenApi::Model::UserGift> gift) {
    // Taken before the first suspension: the row can be destroyed while the icon loads, and this
    // reference is tested before any member is touched again.
    const host::Ref<PresentButton> self(this);
    const auto category = APIHelper::ToItemCategoryFromId(gift->ItemType());
    host::SpritePtr icon;
    try {
        auto loading = ResourceLoader::LoadSpriteIcon(category, gift->ItemId(), ResourceLoader::Section::PresentBox,
                                                      DestroyToken());
        icon = co_await loading;
    } catch (const host::OperationCanceledException&) {
        // The box closed meanwhile.
        co_return;
    } catch (const std::exception& e) {
        // The entry shows without its icon, and the rest of the box goes on.
        host::Log::Warning("PresentButton: the icon of item " + std::to_string(gift->ItemId()) +
                           " did not load: " + e.what());
    }
    if (!self) co_return;
    if (iconImage) iconImage->SetSprite(icon);
    if (countText) countText->SetText("\u00D7" + std::to_string(gift->ItemQuantity()));
    if (descriptionText) descriptionText->SetText(gift->Description().value_or(""));
    if (nameText) nameText->SetText(gift->Name().value_or(""));
    SetEndAt(gift->EndTime());
    // The opener gets the same sprite as the row, which is null when the load failed.
    if (auto creater = gameObject().GetComponent<ItemContentDialogCreater>()) {
        const auto info = APIHelper::GetItemMasterInfo(gift->ItemId(), category);
        creater->SetItemContentData(info.Name.value_or(""), info.Info.value_or(""), icon, category);
    }
}

void PresentButton::SetEndAt(std::int64_t endTime) {
    if (endTimeText) endTimeText->SetText(TimeManager::UnixTimeToLocalTimeStringLong(endTime));
}

void PresentButton::OnCopied(const host::CopyMap& map) {
    iconImage = map.Map(iconImage);
    countText = map.Map(countText);
    descriptionText = map.Map(descriptionText);
    nameText = map.Map(nameText);
    endTimeText = map.Map(endTimeText);
}

void PresentButton::OnDestroy() {
    if (!iconImage) return;
    // The sprite is read before the image is cleared, since afterwards the image no longer knows
    // what to release.
    const host::SpritePtr sprite = iconImage->sprite();
    iconImage->SetSprite(nullptr);
    if (sprite) ResourceLoader::ReleaseSprite(sprite);
}

}  // namespace Wamelo
