/*
 * Fills an announcement pop-up and hands the turn along a chain of them. Dialogs are kept in a
 * static map by position; when one that is still in the chain is destroyed, it moves the shared
 * position on by one and activates the dialog stored there. If that position is empty, the run
 * ends, with the position already advanced.
 */
#include "game/home/room/AnnounceDialog.h"

#include "game/foundation/language/LocalizationText.h"
#include "host/assets/Addressables.h"
#include "host/engine/GameObject.h"

namespace Wamelo {

void AnnounceDialog::SetContent(host::SpritePtr image, std::int32_t headId, std::int32_t msgOkButtonId) {
    if (_head)
        if (auto binding = _head->GetComponent<LocalizationText>()) binding->SetMessageId(headId);
    if (_okButtonText)
        if (auto binding = _okButtonText->GetComponent<LocalizationText>())
            binding->SetMessageId(msgOkButtonId);
    if (_image) {
        _image->SetSprite(std::move(image));
        _image->SetColor(host::Color::White());
    }
}

void AnnounceDialog::KeepLoadedTexture(host::TexturePtr texture) {
    if (loadedTexture_) host::Addressables::Release(loadedTexture_);
    loadedTexture_ = std::move(texture);
}

void AnnounceDialog::OnDestroy() {
    if (loadedTexture_) host::Addressables::Release(loadedTexture_);
    loadedTexture_.reset();
    if (!inChain_) return;
    ++DicNo;
    auto it = AnnounceDialogs.find(DicNo);
    if (it == AnnounceDialogs.end() || !it->second) return;
    it->second->gameObject().SetActive(true);
    if (it->second->_animator) it->second->_animator->AdvanceBy(0);
}

void AnnounceDialog::OnCopied(const host::CopyMap& map) {
    _head = map.Map(_head);
    _image = map.Map(_image);
    _okButtonText = map.Map(_okButtonText);
    _animator = map.Map(_animator);
    // The copy lets go of the texture, which the original still has to release; keeping it would
    // release one load twice.
    loadedTexture_.reset();
}

void AnnounceDialog::ResetForTests() {
    AnnounceDialogs.clear();
    DicNo = 0;
}

}  // namespace Wamelo
