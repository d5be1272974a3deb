/*
 * Checks one-shot timers, mostly on a manual clock that moves when a test calls Advance. Change
 * arms a timer relative to the current time, and Advance runs what has come due on a worker
 * thread. The tests read their results right after Advance, so they depend on it returning after
 * the callbacks are done. One last test uses the real clock and has to poll instead.
 */
#include "host/core/TimerService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace host {
namespace {

using std::chrono::milliseconds;

class ManualTimers : public ::testing::Test {
protected:
    ManualTimers() { service.UseManualClock(); }
    TimerService service;
};

TEST_F(ManualTimers, FiresOnceAtItsDueTimeOnAWorkerThread) {
    std::atomic<int> fired = 0;
    std::thread::id where;
    auto timer = service.CreateTimer([&](OneShotTimer&) {
        where = std::this_thread::get_id();
        ++fired;
    });
    timer->Change(5000);
    EXPECT_EQ(service.ArmedCount(), 1u);
    service.Advance(milliseconds(4999));
    EXPECT_EQ(fired, 0);
    service.Advance(milliseconds(1));
    EXPECT_EQ(fired, 1);
    EXPECT_NE(where, std::this_thread::get_id());
    service.Advance(milliseconds(100000));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(service.ArmedCount(), 0u);
}

TEST_F(ManualTimers, ReArmingReplacesAndNegativeDisarms) {
    std::atomic<int> fired = 0;
    auto timer = service.CreateTimer([&](OneShotTimer&) { ++fired; });
    timer->Change(5000);
    service.Advance(milliseconds(1000));
    timer->Change(10000);  // now due at 11000
    // Time is now 1000 + 9999 = 10999, past the first due time of 5000 and one short of the new
    // one.
    service.Advance(milliseconds(9999));
    EXPECT_EQ(fired, 0);
    service.Advance(milliseconds(1));
    EXPECT_EQ(fired, 1);

    timer->Change(10);
    timer->Change(-1);
    service.Advance(milliseconds(100));
    EXPECT_EQ(fired, 1);
}

TEST_F(ManualTimers, DisposedOrDroppedTimersNeverFire) {
    std::atomic<int> fired = 0;
    auto disposed = service.CreateTimer([&](OneShotTimer&) { ++fired; });
    disposed->Change(10);
    disposed->Dispose();
    // Arming after Dispose must have no effect, or this timer would fire at 10.
    disposed->Change(10);
    EXPECT_TRUE(disposed->IsDisposed());
    auto dropped = service.CreateTimer([&](OneShotTimer&) { ++fired; });
    dropped->Change(10);
    // The service must not keep a timer alive or armed once its owner lets go.
    dropped.reset();
    service.Advance(milliseconds(20));
    EXPECT_EQ(fired, 0);
}

TEST_F(ManualTimers, DueTimesInSixtyFourBitsDoNotWrap) {
    std::atomic<int> fired = 0;
    auto timer = service.CreateTimer([&](OneShotTimer&) { ++fired; });
    // 3,000,000,000 cut to a signed 32-bit value would be -1,294,967,296, and a negative time
    // disarms.
    const std::int64_t long_lifetime = 3'000'000LL * 1000;  // beyond a 32-bit millisecond count
    timer->Change(long_lifetime);
    service.Advance(milliseconds(INT32_MAX));
    EXPECT_EQ(fired, 0);
    service.Advance(milliseconds(long_lifetime - INT32_MAX));
    EXPECT_EQ(fired, 1);
}

TEST_F(ManualTimers, CallbacksReceiveTheirTimerAndMayReArm) {
    std::mutex lock;
    std::vector<const OneShotTimer*> seen;
    std::shared_ptr<OneShotTimer> timer;
    int rounds = 0;
    timer = service.CreateTimer([&](OneShotTimer& self) {
        std::lock_guard guard(lock);
        seen.push_back(&self);
        // Rounds 1 and 2 re-arm with no delay and round 3 does not, so one Advance yields three
        // calls.
        if (++rounds < 3) self.Change(0);
    });
    timer->Change(1);
    service.Advance(milliseconds(1));
    EXPECT_EQ(seen, (std::vector<const OneShotTimer*>{timer.get(), timer.get(), timer.get()}));
}

TEST(RealTimers, FireOnTheirOwn) {
    TimerService service;
    std::atomic<int> fired = 0;
    auto timer = service.CreateTimer([&](OneShotTimer&) { ++fired; });
    timer->Change(1);
    for (int i = 0; i < 2000 && fired == 0; ++i) std::this_thread::sleep_for(milliseconds(1));
    // The count rises before the callback has returned, so wait for the worker as well.
    service.WaitIdle();
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace host
