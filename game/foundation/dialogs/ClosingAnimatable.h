// Plays a dialog's closing animation (the "Close" state of its animator) and reports its
// end, so that the dialog stack can destroy the dialog afterwards. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "host/animation/Animator.h"
#include "host/engine/Component.h"
#include "host/engine/Routine.h"

namespace Pallex {
class ILogger;
}

namespace Wamelo {

class ClosingAnimatable : public host::Component {
public:
    // The animator plays states by name; this is the closing state's.
    static inline const std::string CloseAnimationHash = "Close";

    // Set in the template.
    host::Ref<host::Animator> animator;

    // Starts the closing animation and calls `onAnimationFinished` (when set) once the
    // state's length has passed in game time. Without an animator the error is logged and
    // the call comes at once. When the object goes or is deactivated first, no call comes.
    void PlayAnimation(std::function<void()> onAnimationFinished);

    static Pallex::ILogger& Logger();

    void OnCopied(const host::CopyMap& map) override;

private:
    host::Routine Animate(std::function<void()> onAnimationFinished);
};

}  // namespace Wamelo
