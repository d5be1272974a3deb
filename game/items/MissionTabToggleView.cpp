/*
 * Turns a toggle's changes into tab behaviour: picture, sound, callback and lock. OnWake prepares
 * the mark and the look, OnEnable attaches to the toggle, and each change then runs through
 * OnValueChanged.
 */
#include "game/items/MissionTabToggleView.h"

#include "game/foundation/sound/SoundManager.h"
#include "host/engine/GameObject.h"

namespace Wamelo {

void MissionTabToggleView::OnWake() {
    MarkFlag = std::make_shared<Pallex::BindableObject<bool>>(false);
    const host::Ref<MissionTabToggleView> self(this);
    MarkFlag->Bind([self](const Pallex::PropertyChangedEventArgs<bool>& args) {
        if (self && self->newMark) self->newMark->SetActive(args.NewValue());
    });
    if (newMark) newMark->SetActive(false);
    if (_localizationText) _localizationText->SetMessageId(messageId);
    if (toggleButton) UpdateImage(toggleButton->isOn());
    // Set last, since MissionManager::Init polls it before it uses MarkFlag.
    IsInit = true;
}

void MissionTabToggleView::OnEnable() {
    // Enabling again must not add a second listener, or one tap would play the cue and call
    // OnClickTab twice.
    if (listening_ || !toggleButton) return;
    listening_ = true;
    const host::Ref<MissionTabToggleView> self(this);
    toggleButton->onValueChanged().AddListener([self](bool isOn) {
        if (self) self->OnValueChanged(isOn);
    });
}

void MissionTabToggleView::UpdateImage(bool isOn) {
    if (!isItem || !tabImage) return;
    tabImage->SetSprite(isOn ? sprites : disableSprites);
}

void MissionTabToggleView::OnValueChanged(bool isOn) {
    UpdateImage(isOn);
    if (isOn) {
        SoundManager::PlaySe(SoundManager::WameloSE::Select);
        if (OnClickTab) OnClickTab(id);
    }
    // Losing the selection makes the tab tappable again.
    if (toggleButton) toggleButton->SetInteractable(!isOn);
}

void MissionTabToggleView::OnCopied(const host::CopyMap& map) {
    tabImage = map.Map(tabImage);
    toggleButton = map.Map(toggleButton);
    newMark = map.Map(newMark);
    _localizationText = map.Map(_localizationText);
}

}  // namespace Wamelo
