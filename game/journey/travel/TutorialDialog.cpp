#include "game/journey/travel/TutorialDialog.h"

#include "host/assets/Addressables.h"

namespace Wamelo {

void TutorialDialog::SetImageDialogData(const CommonDialogData& dialogData, host::SpritePtr image, float,
                                        float) {
    SetDialogData(dialogData, false);
    if (!_upperCarousel) return;
    _upperCarousel->OnMax.AddListener([self = host::Ref<TutorialDialog>(this)] {
        if (self && !self->_buttons.empty() && self->_buttons.front())
            self->_buttons.front()->SetInteractable(true);
    });
    _upperCarousel->AddImage(std::move(image));
}

void TutorialDialog::AddImage(host::SpritePtr sprite) {
    if (_upperCarousel) _upperCarousel->AddImage(std::move(sprite));
}

void TutorialDialog::KeepLoadedTexture(host::TexturePtr texture) {
    if (loadedTexture_) host::Addressables::Release(loadedTexture_);
    loadedTexture_ = std::move(texture);
}

void TutorialDialog::OnDestroy() {
    if (loadedTexture_) host::Addressables::Release(loadedTexture_);
    loadedTexture_.reset();
}

void TutorialDialog::OnCopied(const host::CopyMap& map) {
    CommonDialog::OnCopied(map);
    _upperCarousel = map.Map(_upperCarousel);
    // The hold belongs to the original.
    loadedTexture_.reset();
}

}  // namespace Wamelo
