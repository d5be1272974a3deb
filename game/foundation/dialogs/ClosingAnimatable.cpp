/*
 * Plays the closing state on the animator, waits in a routine for as long as that state lasts,
 * then calls the callback.
 */
#include "game/foundation/dialogs/ClosingAnimatable.h"

#include <utility>

#include "framework/core/Logger.h"

namespace Wamelo {

Pallex::ILogger& ClosingAnimatable::Logger() { return Pallex::Logger::Get<ClosingAnimatable>(); }

// Makes a copied dialog play its own animator instead of the template's.
void ClosingAnimatable::OnCopied(const host::CopyMap& map) { animator = map.Map(animator); }

void ClosingAnimatable::PlayAnimation(std::function<void()> onAnimationFinished) {
    StartRoutine(Animate(std::move(onAnimationFinished)));
}

host::Routine ClosingAnimatable::Animate(std::function<void()> onAnimationFinished) {
    if (!animator) {
        Logger().Error(
            "The variable animator of ClosingAnimatable has not been assigned.\n"
            "You probably need to assign the animator variable of the ClosingAnimatable script in the "
            "inspector.");
    } else {
        animator->Play(CloseAnimationHash);
        // The zero step makes the state just requested the current one, so the length read next is
        // the closing state's and not that of the state before it.
        animator->AdvanceBy(0);
        const float length = animator->GetCurrentAnimatorStateInfo(0).length;
        co_await host::WaitSeconds{length};
    }
    if (onAnimationFinished) onAnimationFinished();
}

}  // namespace Wamelo
