/*
 * Lets one navigation action run at a time by means of the shared flag BaseScene::_isOnClick. Run
 * takes the flag and starts Sequence without waiting for it; Sequence closes the menu, then the
 * footer's panel, and runs the action. Testing and setting the flag are two separate steps, so Run
 * has to be called from one thread.
 */
#include "game/app/navigation/NavigationGuard.h"

#include <cmath>
#include <exception>

#include "framework/core/Logger.h"
#include "game/app/navigation/HamburgerMenuAnim.h"
#include "game/app/navigation/MainFooter.h"
#include "game/app/scenes/BaseScene.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

namespace {

// Releases the guard on every way out of the sequence, errors included.
using GuardRelease = BaseScene::ClickGuardRelease;

}  // namespace

bool NavigationGuard::Run(host::Ref<HamburgerMenuAnim> menu, host::Ref<MainFooter> footer, Action action,
                          bool closeFirst) {
    if (BaseScene::_isOnClick) return false;
    BaseScene::_isOnClick = true;
    host::Forget(Sequence(std::move(menu), std::move(footer), std::move(action), closeFirst));
    return true;
}

host::Task<void> NavigationGuard::Settle(float seconds) {
    // Rounded rather than cut off, so that a product just below a whole number does not lose a
    // millisecond: 0.15 gives 150.
    co_await host::Delay(static_cast<int>(std::lround(seconds * 1000.0f)));
}

host::Task<void> NavigationGuard::Sequence(host::Ref<HamburgerMenuAnim> menu, host::Ref<MainFooter> footer,
                                           Action action, bool closeFirst) {
    // Declared outside the try and ahead of the first wait, so it covers the closings too and lets
    // go only after an error has been logged.
    GuardRelease release;
    try {
        if (closeFirst) {
            if (menu) {
                auto closing = menu->ForceClose();
                co_await closing;
            } else {
                // A missing menu costs the same time as a closed one, so the action starts about
                // 0.2 + 0.15 = 0.35 s after the tap either way.
                co_await Settle(HamburgerMenuAnim::WaitTime);
            }
            if (footer) {
                auto closing = footer->ForceClose();
                co_await closing;
            } else {
                co_await Settle(MainFooter::WaitTime);
            }
        }
        if (action) {
            auto running = action();
            co_await running;
        }
    } catch (const std::exception& e) {
        // A failed action must not leave every button of the base scene dead.
        Pallex::Logger::Get<NavigationGuard>().Error(std::string("Navigation action failed: ") + e.what());
    }
}

}  // namespace Wamelo
