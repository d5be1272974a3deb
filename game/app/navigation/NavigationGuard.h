// The base scene's one-action guard around a navigation button's action: a tap while another
// action runs is dropped; otherwise the hamburger menu and the footer's memory panel close
// first, the action runs, and the guard is released however the action ends.
#pragma once

#include <functional>

#include "host/engine/Ref.h"
#include "host/tasks/Task.h"

namespace Wamelo {

class HamburgerMenuAnim;
class MainFooter;

class NavigationGuard {
public:
    using Action = std::function<host::Task<void>()>;

    NavigationGuard() = delete;

    // Takes the guard and starts the sequence; false (and nothing runs) when it is taken.
    // With closeFirst the menu's and the footer's closings (0.2 s and 0.15 s, each also when
    // nothing is open) come before the action.
    static bool Run(host::Ref<HamburgerMenuAnim> menu, host::Ref<MainFooter> footer, Action action,
                    bool closeFirst = true);
    // Waits `seconds` of game time.
    static host::Task<void> Settle(float seconds);

private:
    static host::Task<void> Sequence(host::Ref<HamburgerMenuAnim> menu, host::Ref<MainFooter> footer,
                                     Action action, bool closeFirst);
};

}  // namespace Wamelo
