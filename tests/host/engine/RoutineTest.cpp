/*
 * Checks how coroutines started on a component are driven by the frame loop. StartRoutine runs the
 * body at once up to its first wait; later steps run between the update and late update passes,
 * when the wait has been met. The tests read progress from a journal or from the frame number
 * written on resuming, with -1 meaning not resumed yet. A routine lasts no longer than its
 * component stays enabled, and errors either pass to the awaiting routine or are logged.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "host/engine/Clock.h"
#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/engine/Log.h"
#include "host/engine/Routine.h"

namespace host::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct Host : Component {
    std::vector<std::string>* journal = nullptr;
    void Update() override {
        if (journal != nullptr) journal->push_back("update");
    }
    void LateUpdate() override {
        if (journal != nullptr) journal->push_back("late");
    }
};

// Sets its flag when the routine frame that owns it is torn down.
struct Guard {
    bool* released;
    ~Guard() { *released = true; }
};

class RoutineTest : public EngineTest {
protected:
    // The base setup comes first, so the host is created in the engine state that it prepares.
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
    Ref<Host> host;
};

// The routine keeps a reference to the journal across its waits, so the vector must outlive the
// routine.
Routine Steps(std::vector<std::string>& journal) {
    journal.push_back("step 0");
    co_await NextFrame{};
    journal.push_back("step 1");
    co_await NextFrame{};
    journal.push_back("step 2");
}

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenOncePerFrameBetweenUpdateAndLateUpdate) {
    std::vector<std::string> journal;
    host->journal = &journal;
    const auto handle = host->StartRoutine(Steps(journal));
    EXPECT_THAT(journal, ElementsAre("step 0"));
    EXPECT_TRUE(host->IsRoutineRunning(handle));
    engine().Run(3);
    // The third frame shows only update and late, because the routine ended with step 2 in the
    // second.
    EXPECT_THAT(journal, ElementsAre("step 0", "update", "step 1", "late", "update", "step 2", "late",
                                     "update", "late"));
    EXPECT_FALSE(host->IsRoutineRunning(handle));
}

Routine WaitThenMark(double seconds, bool realTime, std::int64_t& resumedAt) {
    if (realTime) {
        co_await WaitRealtimeSeconds{seconds};
    } else {
        co_await WaitSeconds{seconds};
    }
    resumedAt = Clock::FrameCount();
}

// Each frame adds 0.25 real seconds but 0.25 * 0.5 = 0.125 scaled ones. One second therefore takes
// 4 frames in real time and 8 in scaled time, and both are checked one frame early as well.
TEST_F(RoutineTest, WaitSecondsFollowsScaledTimeAndWaitRealtimeDoesNot) {
    Clock::SetFrameDelta(0.25);
    Clock::SetTimeScale(0.5);
    std::int64_t scaled = -1;
    std::int64_t real = -1;
    host->StartRoutine(WaitThenMark(1.0, false, scaled));
    host->StartRoutine(WaitThenMark(1.0, true, real));
    engine().Run(3);
    EXPECT_EQ(real, -1);
    engine().Run(1);
    EXPECT_EQ(real, 4);
    engine().Run(3);
    EXPECT_EQ(scaled, -1);
    engine().Run(1);
    EXPECT_EQ(scaled, 8);
}

TEST_F(RoutineTest, ZeroSecondsStillWaitsOneFrame) {
    std::int64_t at = -1;
    host->StartRoutine(WaitThenMark(0, false, at));
    EXPECT_EQ(at, -1);
    engine().RunFrame();
    EXPECT_EQ(at, 1);
}

Routine CountFrames(int frames, std::int64_t& resumedAt) {
    co_await WaitFrames{frames};
    resumedAt = Clock::FrameCount();
}

// Both routines start at frame 2, so waiting 3 frames resumes at frame 5, and waiting 0 resumes at
// frame 3.
TEST_F(RoutineTest, WaitFramesCountsFramesFromTheYield) {
    engine().Run(2);
    std::int64_t three = -1;
    std::int64_t zero = -1;
    host->StartRoutine(CountFrames(3, three));
    host->StartRoutine(CountFrames(0, zero));
    engine().Run(5);
    EXPECT_EQ(three, 5);
    EXPECT_EQ(zero, 3);  // at least the next frame
}

// The flag is taken by reference, so the predicate sees the test change it while the routine
// waits.
Routine UntilFlag(const bool& flag, int& checks, std::int64_t& resumedAt) {
    co_await WaitUntil{[&] {
        ++checks;
        return flag;
    }};
    resumedAt = Clock::FrameCount();
}

TEST_F(RoutineTest, WaitUntilChecksNowThenOncePerFrame) {
    bool flag = false;
    int checks = 0;
    std::int64_t at = -1;
    host->StartRoutine(UntilFlag(flag, checks, at));
    engine().Run(3);
    // One check when the routine starts and one in each of the three frames.
    EXPECT_EQ(checks, 4);
    flag = true;
    engine().RunFrame();
    EXPECT_EQ(at, 4);

    int immediateChecks = 0;
    std::int64_t immediateAt = -1;
    host->StartRoutine(UntilFlag(flag, immediateChecks, immediateAt));
    // The condition already holds, so the routine goes straight on inside StartRoutine and the
    // frame number is still 4.
    EXPECT_EQ(immediateAt, 4);
    EXPECT_EQ(immediateChecks, 1);
}

Routine Inner(std::vector<std::string>& journal, bool fail) {
    journal.push_back("inner start");
    co_await NextFrame{};
    if (fail) throw std::runtime_error("inner failed");
    journal.push_back("inner end");
}

// An error thrown by the inner routine surfaces at the co_await here, where an ordinary try block
// can catch it.
Routine Outer(std::vector<std::string>& journal, bool fail) {
    journal.push_back("outer start");
    try {
        co_await Inner(journal, fail);
    } catch (const std::exception& e) {
        journal.push_back(std::string("caught ") + e.what());
    }
    journal.push_back("outer after inner");
    co_await NextFrame{};
    journal.push_back("outer end");
}

TEST_F(RoutineTest, NestedRoutinesRunToTheirEndAndPassErrorsUp) {
    for (bool fail : {false, true}) {
        std::vector<std::string> journal;
        host->StartRoutine(Outer(journal, fail));
        // In the first frame the inner routine finishes and the outer one continues to its own
        // wait without losing a frame. The second frame ends it.
        engine().Run(2);
        const std::string middle = fail ? "caught inner failed" : "inner end";
        EXPECT_THAT(journal,
                    ElementsAre("outer start", "inner start", middle, "outer after inner", "outer end"));
    }
}

// The loop has no exit, so the guard's flag can only be set by the engine tearing the routine
// down.
Routine Forever(bool& released, int& steps) {
    Guard guard{&released};
    for (;;) {
        ++steps;
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, EndsWhenItsComponentIsDisabledDestroyedOrStopped) {
    struct Case {
        const char* name;
        std::function<void(Ref<Host>, RoutineHandle)> end;
    };
    const std::vector<Case> cases = {
        {"disabled", [](Ref<Host> h, RoutineHandle) { h->SetEnabled(false); }},
        {"object inactive", [](Ref<Host> h, RoutineHandle) { h->gameObject().SetActive(false); }},
        {"destroyed", [](Ref<Host> h, RoutineHandle) { Destroy(h->GameObjectRef()); }},
        {"stopped", [](Ref<Host> h, RoutineHandle r) { h->StopRoutine(r); }},
        {"all stopped", [](Ref<Host> h, RoutineHandle) { h->StopAllRoutines(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto owner = GameObject::Create(c.name)->AddComponent<Host>();
        bool released = false;
        int steps = 0;
        const auto handle = owner->StartRoutine(Forever(released, steps));
        engine().RunFrame();
        c.end(owner, handle);
        engine().Run(2);
        EXPECT_TRUE(released);
        // One step ran at the start and one in the first frame. Even in the destroyed case, where
        // the object lasts until the end of the next frame, no third step is taken.
        EXPECT_EQ(steps, 2);
        // False only in the destroyed case, where the owner can no longer be reached.
        if (owner) {
            EXPECT_FALSE(owner->IsRoutineRunning(handle));
            owner->SetEnabled(true);
            owner->gameObject().SetActive(true);
            engine().RunFrame();
            EXPECT_EQ(steps, 2);  // re-enabling does not bring it back
        }
    }
}

Routine StopsItself(Ref<Host> owner, bool& released, int& afterStop) {
    Guard guard{&released};
    co_await NextFrame{};
    owner->StopAllRoutines();
    ++afterStop;  // the routine finishes its current step
    co_await NextFrame{};
    ++afterStop;
}

// Stopping from inside does not cut the running step short: afterStop reaches 1, then the routine
// is torn down at its next wait and the second increment is not reached.
TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
    bool released = false;
    int afterStop = 0;
    host->StartRoutine(StopsItself(host, released, afterStop));
    engine().Run(3);
    EXPECT_TRUE(released);
    EXPECT_EQ(afterStop, 1);
}

Routine Throws() {
    // Waiting first makes the error escape during a frame and not inside StartRoutine.
    co_await NextFrame{};
    throw std::runtime_error("routine broke");
}

TEST_F(RoutineTest, AnEscapingErrorIsLoggedAndEndsTheRoutine) {
    const auto handle = host->StartRoutine(Throws());
    engine().RunFrame();
    EXPECT_FALSE(host->IsRoutineRunning(handle));
    EXPECT_THAT(Log::Capture(LogLevel::Error), ElementsAre(HasSubstr("routine broke")));
}

TEST_F(RoutineTest, StartingOnADisabledComponentIsRefusedAndLogged) {
    host->SetEnabled(false);
    bool released = false;
    int steps = 0;
    const auto handle = host->StartRoutine(Forever(released, steps));
    // A refused start gives an empty handle, and the body does not run even to its first wait, so
    // no step is counted.
    EXPECT_FALSE(handle);
    EXPECT_EQ(steps, 0);
    EXPECT_THAT(Log::Capture(LogLevel::Error), ElementsAre(HasSubstr("disabled or inactive")));
}

}  // namespace
}  // namespace host::testing
