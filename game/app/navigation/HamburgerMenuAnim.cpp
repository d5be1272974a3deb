/*
 * Toggles or closes the menu by firing the animator trigger that fits the panel's present state,
 * then waits out the settle time.
 */
#include "game/app/navigation/HamburgerMenuAnim.h"

#include "game/app/navigation/NavigationGuard.h"
#include "game/foundation/sound/SoundManager.h"

namespace Wamelo {

void HamburgerMenuAnim::OnChangeMenu() {
    const host::Ref<HamburgerMenuAnim> self(this);
    // The guard gets no menu to close first, as the toggle itself decides from IsOpen(): open
    // fires "Up", closed fires "Down".
    NavigationGuard::Run(
        {}, {},
        [self]() -> host::Task<void> {
            SoundManager::PlaySe(SoundManager::WameloSE::Menu);
            if (self && self->_buttonAnim) self->_buttonAnim->SetTrigger(self->IsOpen() ? StrUp : StrDown);
            co_await NavigationGuard::Settle(self ? self->_waitTime : WaitTime);
        },
        false);
}

host::Task<void> HamburgerMenuAnim::ForceClose() {
    if (IsOpen() && _buttonAnim) _buttonAnim->SetTrigger(StrUp);
    co_await NavigationGuard::Settle(_waitTime);
}

}  // namespace Wamelo
