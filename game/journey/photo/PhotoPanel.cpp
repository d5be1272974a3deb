/*
 * Drives a photo tile, keeping its composed image bound only while its frame is visible and
 * turning a tap into an open photo dialog. The photo is stored first and bound later by
 * SetEnabledImage, with the frame's visibility serving as the record of that state. A tap copies
 * the tile's mode, index and favourite mark into the dialog before handing it the photo.
 */
#include "game/journey/photo/PhotoPanel.h"

#include <string>

#include "framework/core/Logger.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/journey/photo/AlbumSubscene.h"
#include "game/journey/photo/PhotoDialog.h"
#include "host/engine/GameObject.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

void PhotoPanel::OnWake() {
    _logger = &Pallex::Logger::Get<PhotoPanel>();
    if (_photoButton)
        _photoButton->onClick().AddListener([self = host::Ref<PhotoPanel>(this)] {
            if (self) host::Forget(self->OnTapPhotoButton());
        });
}

// Each template reference is passed through the map so that a copied tile works on its own parts.
void PhotoPanel::OnCopied(const host::CopyMap& map) {
    _travelPhoto = map.Map(_travelPhoto);
    _seasonalPhotoFrame = map.Map(_seasonalPhotoFrame);
    favoritePin = map.Map(favoritePin);
    _photoButton = map.Map(_photoButton);
}

void PhotoPanel::SetPhotoData(std::shared_ptr<Wamelo::PhotoData> photoData) {
    _photoData = std::move(photoData);
    if (_photoData && _seasonalPhotoFrame) _seasonalPhotoFrame->ApplySeason(*_photoData);
}

void PhotoPanel::SetEnabledImage(bool enabled) {
    // A photo replaced while the frame is visible is not rebound by another true; the tile has to
    // go through false first.
    if (!_seasonalPhotoFrame || enabled == _seasonalPhotoFrame->IsVisible()) return;
    _seasonalPhotoFrame->SetVisible(enabled);
    if (_travelPhoto) _travelPhoto->PhotoData().SetValue(enabled ? _photoData : nullptr);
}

host::Task<void> PhotoPanel::OnTapPhotoButton() {
    const host::Ref<PhotoPanel> self(this);
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    DialogParent::Action onClose = [self] {
        if (self) self->OnClosePhotoDialog();
    };
    auto create = DialogManager::Create<PhotoDialog>(onClose);
    host::Ref<PhotoDialog> dialog = co_await create;
    // The tile or the dialog may be gone by the time the wait ends.
    if (!self || !dialog) co_return;
    _logger->Debug("OnTapPhotoButton... PhotoDataIndex :" + std::to_string(PhotoDataIndex));
    dialog->isTravel = IsTravel;
    if (!IsTravel) {
        dialog->photoDataIndex = PhotoDataIndex;
        // An index outside the cache, such as the default -1, leaves isFavorite as it was.
        const auto& cache = AlbumSubscene::albumPhotoData();
        if (cache && PhotoDataIndex >= 0 && static_cast<std::size_t>(PhotoDataIndex) < cache->photoDataList.size() &&
            cache->photoDataList[static_cast<std::size_t>(PhotoDataIndex)])
            dialog->isFavorite = cache->photoDataList[static_cast<std::size_t>(PhotoDataIndex)]->Favorite;
    }
    // This comes last because setting the photo fills the dialog from the fields above.
    dialog->PhotoData().SetValue(_photoData);
}

void PhotoPanel::OnClosePhotoDialog() {
    SoundManager::PlaySe(SoundManager::WameloSE::Close);
    DialogManager::Close(nullptr);
    BaseSceneHeader::HeaderFlag().SetValue(false);
    BaseSceneHeader::FooterFlag().SetValue(false);
}

}  // namespace Wamelo
