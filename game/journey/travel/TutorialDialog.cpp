/*
 * Fills the dialog in one of two ways: with a picture, where the carousel's OnMax signal unlocks
 * the first button, or with text alone, where the button is unlocked at once. Textures handed to
 * KeepLoadedTexture are held until OnDestroy releases them.
 */
#include "game/journey/travel/TutorialDialog.h"

#include "host/assets/Addressables.h"

namespace Wamelo {

void TutorialDialog::SetImageDialogData(const CommonDialogData& dialogData, host::SpritePtr image, float,
                                        float) {
    SetDialogData(dialogData, false);
    if (!_upperCarousel) return;
    // Attached before the first page is added, so a signal raised during that call is heard too.
    _upperCarousel->OnMax.AddListener([self = host::Ref<TutorialDialog>(this)] {
        if (self && !self->_buttons.empty() && self->_buttons.front())
            self->_buttons.front()->SetInteractable(true);
    });
    _upperCarousel->AddImage(std::move(image));
}

void TutorialDialog::SetTextDialogData(const CommonDialogData& dialogData) {
    SetDialogData(dialogData, false);
    if (!_buttons.empty() && _buttons.front()) _buttons.front()->SetInteractable(true);
}

void TutorialDialog::AddImage(host::SpritePtr sprite) {
    if (_upperCarousel) _upperCarousel->AddImage(std::move(sprite));
}

void TutorialDialog::KeepLoadedTexture(host::TexturePtr texture) {
    if (texture) loadedTextures_.push_back(std::move(texture));
}

void TutorialDialog::OnDestroy() {
    for (const auto& texture : loadedTextures_) host::Addressables::Release(texture);
    loadedTextures_.clear();
}

// The carousel reference is mapped to the copy's own; a copied texture list would release textures
// the original still holds.
void TutorialDialog::OnCopied(const host::CopyMap& map) {
    CommonDialog::OnCopied(map);
    _upperCarousel = map.Map(_upperCarousel);
    // The hold belongs to the original.
    loadedTextures_.clear();
}

}  // namespace Wamelo
