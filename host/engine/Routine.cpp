/*
 * Turns each awaited value into a record of what the routine waits for, and links nested routines
 * to the one awaiting them. Time and frame waits are stored as absolute due points, computed when
 * co_await is reached.
 */
#include "host/engine/Routine.h"

#include <algorithm>
#include <stdexcept>

#include "host/engine/Clock.h"

namespace host::detail {

void WaitAwaiter::await_suspend(Routine::Handle h) { SetRoutineWait(h.promise().run, std::move(wait), h); }

std::coroutine_handle<> NestedAwaiter::await_suspend(Routine::Handle outer) {
    // The inner routine shares the outer's run, so its own waits are recorded there. Returning its
    // handle starts it at once, and its final suspend goes back to the parent set here.
    auto inner = this->inner.Get();
    inner.promise().run = outer.promise().run;
    inner.promise().parent = outer;
    SetRoutineWait(outer.promise().run, RoutineWait{}, inner);
    return inner;
}

void NestedAwaiter::await_resume() {
    if (!inner.IsValid()) return;
    // An error that escaped the inner routine continues in the outer one at its co_await, where it
    // can be caught.
    if (auto error = inner.Get().promise().error) std::rethrow_exception(error);
}

WaitAwaiter MakeWait(NextFrame) { return WaitAwaiter{RoutineWait{RoutineWait::Kind::NextFrame, 0, 0, {}}}; }

WaitAwaiter MakeWait(const WaitSeconds& wait) {
    return WaitAwaiter{RoutineWait{RoutineWait::Kind::GameTime, Clock::Time() + wait.seconds, 0, {}}};
}

WaitAwaiter MakeWait(const WaitRealtimeSeconds& wait) {
    return WaitAwaiter{
        RoutineWait{RoutineWait::Kind::RealTime, Clock::RealtimeSinceStartup() + wait.seconds, 0, {}}};
}

WaitAwaiter MakeWait(const WaitFrames& wait) {
    // Zero or negative counts become one frame: at frame 100, WaitFrames{0} is due at 101 and
    // WaitFrames{3} at 103.
    const std::int64_t frames = std::max(1, wait.frames);
    return WaitAwaiter{RoutineWait{RoutineWait::Kind::Frames, 0, Clock::FrameCount() + frames, {}}};
}

WaitAwaiter MakeWait(WaitUntil wait) {
    if (!wait.condition) throw std::invalid_argument("WaitUntil: the condition is empty");
    // A condition that already holds does not cost a frame.
    const bool ready = wait.condition();
    return WaitAwaiter{RoutineWait{RoutineWait::Kind::Until, 0, 0, std::move(wait.condition)}, ready};
}

WaitAwaiter MakeWait(WaitForEndOfFrame) {
    return WaitAwaiter{RoutineWait{RoutineWait::Kind::EndOfFrame, 0, 0, {}}};
}

}  // namespace host::detail
