/*
 * Arms a button for one reward tap, whose listeners are added in the order claim, clear, mile
 * icon. They hold a Ref, so a tap after this component is gone does nothing there.
 */
#include "game/home/room/MiniCharacterButton.h"

namespace Wamelo {

void MiniCharacterButton::AddListener(Action action) {
    host::Button* button = m_button.Get();
    if (!button) return;
    button->SetInteractable(true);
    // Arming twice would otherwise run both claims on one tap.
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(std::move(action));
    const host::Ref<MiniCharacterButton> self(this);
    button->onClick().AddListener([self] {
        if (MiniCharacterButton* me = self.Get()) me->RemoveListener();
    });
    button->onClick().AddListener([self] {
        if (MiniCharacterButton* me = self.Get()) me->BonusMoveStart();
    });
    if (m_particle) m_particle->SetActive(true);
}

void MiniCharacterButton::RemoveListener() {
    if (host::Button* button = m_button.Get()) {
        button->onClick().RemoveAllListeners();
        button->SetInteractable(false);
    }
    if (m_particle) m_particle->SetActive(false);
}

void MiniCharacterButton::BonusMoveStart() {
    if (BonusMoveAnime* mile = m_mile.Get()) mile->StartMileAnim();
}

// Does not make the button interactable; the next AddListener or RemoveListener drops the action.
void MiniCharacterButton::SetAddListener(Action action) {
    if (host::Button* button = m_button.Get()) button->onClick().AddListener(std::move(action));
}

}  // namespace Wamelo
