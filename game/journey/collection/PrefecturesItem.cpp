/*
 * Fills one row of the souvenir list and opens the collection detail from it. SetView binds the
 * photos and writes the count at once, while the food picture loads on its own and appears later.
 * The row keeps the destination lists it was given, and OpenDetailDialog picks from them by the
 * row's place among its siblings. The rows therefore have to stay in the order in which those
 * lists were built.
 */
#include "game/journey/collection/PrefecturesItem.h"

#include <string>
#include <utility>

#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/dialogs/ItemContentDialogCreater.h"
#include "game/journey/collection/SouvenirListSubscene.h"
#include "game/journey/collection/TravelCollectionDetailDialog.h"
#include "game/session/data/APIHelper.h"
#include "host/engine/GameObject.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

void SouvenirPanel::SetView(const host::SpritePtr& image, bool isGetting) {
    if (!_image || !_button) return;
    _button->SetInteractable(isGetting);
    _image->SetEnabled(isGetting);
    // Locking leaves the previous sprite assigned; it is not seen because the image is disabled.
    if (isGetting) _image->SetSprite(image);
}

void SouvenirPanel::OnCopied(const host::CopyMap& map) {
    _image = map.Map(_image);
    _button = map.Map(_button);
}

void PrefecturesItem::SetView(host::Ref<SouvenirListSubscene> souvenirListSubscene,
                              const std::string& prefectures,
                              const std::vector<std::shared_ptr<PhotoData>>& photoDataList,
                              std::int32_t foodId, ZellDestinationsByArea zellDestinationsByArea) {
    _souvenirListSubscene = std::move(souvenirListSubscene);
    _zellDestinationsByArea = std::move(zellDestinationsByArea);
    int have = 0;
    // Runs over the slots, not the photos: slots without a photo are hidden and photos beyond the
    // last slot are ignored.
    for (std::size_t k = 0; k < _photoPanels.size(); ++k) {
        const auto& panel = _photoPanels[k];
        if (!panel) continue;
        const std::shared_ptr<PhotoData> photo = k < photoDataList.size() ? photoDataList[k] : nullptr;
        if (!photo) {
            panel->gameObject().SetActive(false);
            continue;
        }
        panel->gameObject().SetActive(true);
        LoadAsset(static_cast<int>(k), photo);
        ++have;
    }
    // Starts the load without waiting for it. The count below goes by the food id, so it is right
    // before the picture arrives.
    foodLoading_ = LoadAsset(foodId);
    // With four slots, three photos and a food this gives 4 of 5: the text reads "4 / 5" over the
    // normal desk. A fourth photo makes it 5 of 5, which hides the count and shows the complete
    // desk.
    const int obtained = have + (foodId != -1 ? 1 : 0);
    const int total = TotalItemCount();
    if (_count) _count->SetText(std::to_string(obtained) + " / " + std::to_string(total));
    if (_prefectures) _prefectures->SetText(prefectures);
    const bool complete = obtained == total;
    if (_count) _count->gameObject().SetActive(!complete);
    if (_desk) _desk->SetSprite(complete ? _completeDesk : _normalDesk);
}

void PrefecturesItem::LoadAsset(int index, const std::shared_ptr<PhotoData>& photoData) {
    if (index < 0 || static_cast<std::size_t>(index) >= _photoPanels.size()) return;
    const auto& panel = _photoPanels[static_cast<std::size_t>(index)];
    if (!panel) return;
    // The photo has to be set before the image is switched, as the switch is what binds it.
    panel->SetPhotoData(photoData);
    // Off and on again: the tile binds the new photo's image.
    panel->SetEnabledImage(false);
    panel->SetEnabledImage(true);
}

host::Task<void> PrefecturesItem::LoadAsset(std::int32_t foodId) {
    const host::Ref<PrefecturesItem> self(this);
    const host::Ref<SouvenirPanel> panel = _souvenirPanel;
    // The value -1 means no food yet; the panel is locked and the task ends without loading.
    if (foodId == -1) {
        if (panel) panel->SetView(nullptr, false);
        co_return;
    }
    // Ties both waits below to the row's lifetime.
    const auto token = DestroyToken();
    auto loading = ResourceLoader::LoadSpriteIcon(APIHelper::ItemCategory::Gourmet, foodId,
                                                  ResourceLoader::Owner(self), token);
    const host::SpritePtr picture = co_await loading;
    auto frame = host::NextFrameAsync(token);
    co_await frame;
    // The row or its food panel may have gone during the waits, so both are checked again before
    // anything is drawn.
    if (!self || !panel) co_return;
    panel->SetView(picture, true);
    // The item dialog's data is optional: a panel without that component still shows its picture.
    if (auto creater = panel->gameObject().GetComponent<ItemContentDialogCreater>()) {
        const auto info = APIHelper::GetItemMasterInfo(foodId, APIHelper::ItemCategory::Gourmet);
        creater->SetItemContentData(info.Name.value_or(""), info.Info.value_or(""), picture,
                                    APIHelper::ItemCategory::Gourmet);
    }
}

host::Task<void> PrefecturesItem::OpenDetailDialog(int zellDestinationIndex) {
    const host::Ref<PrefecturesItem> self(this);
    // Sibling index 2 selects entry 2 of the destination lists, so an extra object placed before
    // the rows would shift the areas. It is read before the wait, together with the data, so the
    // dialog gets the row as it was when tapped.
    const int areaIndex = gameObject().SiblingIndex();
    auto data = TravelCollectionDetailDialogData::Create(_souvenirListSubscene, _zellDestinationsByArea,
                                                         areaIndex, zellDestinationIndex);
    auto opening = DialogManager::Create<TravelCollectionDetailDialog>();
    const host::Ref<TravelCollectionDetailDialog> dialog = co_await opening;
    if (dialog) dialog->Initialize(std::move(data));
}

void PrefecturesItem::OnDestroy() {
    // The food's picture is the row's own (loaded for it as owner); the pool gives it back.
    if (_souvenirPanel && _souvenirPanel->_image) _souvenirPanel->_image->SetSprite(nullptr);
}

// Photo panels are replaced in place, keeping slot order. The desk sprites are shared, and what
// SetView stores is set anew for each row, so neither is mapped.
void PrefecturesItem::OnCopied(const host::CopyMap& map) {
    _count = map.Map(_count);
    _prefectures = map.Map(_prefectures);
    for (auto& panel : _photoPanels) panel = map.Map(panel);
    _souvenirPanel = map.Map(_souvenirPanel);
    _desk = map.Map(_desk);
}

}  // namespace Wamelo
