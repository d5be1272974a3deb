/*
 * Runs the engine a frame at a time and checks when work runs and on which thread. Hooks, queued
 * actions and component callbacks write to local journals, which are compared after RunFrame, Run
 * or RunUntil. Work handed over by another thread, be it a posted action, a message or a pause, is
 * checked twice: nothing has happened once that thread is joined, and the next frame delivers it.
 * Callbacks capture test locals by reference, so the frames that call them have to run inside the
 * test body.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "host/core/Errors.h"
#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/engine/Log.h"

namespace host::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Both callbacks use journal unchecked. It must be set before a frame runs, or the component must
// be disabled.
struct Phases : Component {
    std::vector<std::string>* journal = nullptr;
    void Update() override { journal->push_back("update"); }
    void LateUpdate() override { journal->push_back("late"); }
};

using FrameLoopTest = EngineTest;

TEST_F(FrameLoopTest, HooksAndQueueRunAtTheirPlaceInTheFrame) {
    std::vector<std::string> journal;
    auto phases = GameObject::Create()->AddComponent<Phases>();
    phases->journal = &journal;
    // The hooks are added last phase first, so the expected order can come from the phases alone
    // and not from the order of registration.
    engine().AddFrameHook(FramePhase::AfterLateUpdate, [&] { journal.push_back("afterLate"); });
    engine().AddFrameHook(FramePhase::AfterUpdate, [&] { journal.push_back("afterUpdate"); });
    engine().AddFrameHook(FramePhase::BeforeUpdate, [&] { journal.push_back("beforeUpdate"); });
    engine().AddFrameHook(FramePhase::Input, [&] { journal.push_back("input"); });
    // Posted before the frame starts, yet it runs between the AfterUpdate hook and LateUpdate,
    // which is where the frame drains the queue.
    engine().PostToMainLoop([&] { journal.push_back("queued"); });
    engine().RunFrame();
    EXPECT_THAT(journal,
                ElementsAre("input", "beforeUpdate", "update", "afterUpdate", "queued", "late", "afterLate"));
}

TEST_F(FrameLoopTest, RemovedHookStopsAndAHookMayRemoveItself) {
    int calls = 0;
    FrameHookId id = 0;
    // The hook captures id by reference because the value is assigned only once AddFrameHook
    // returns; a copy would still hold the initial 0.
    id = engine().AddFrameHook(FramePhase::BeforeUpdate, [&] {
        ++calls;
        engine().RemoveFrameHook(id);
    });
    engine().Run(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(FrameLoopTest, PostedWorkFromThreadsRunsInOrderOnTheMainThreadNextDrain) {
    std::vector<int> order;
    std::vector<bool> onMain;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            // i is captured by value: the loop variable is gone by the time the main thread runs
            // the action.
            engine().PostToMainLoop([&, i] {
                order.push_back(i);
                onMain.push_back(engine().IsMainThread());
            });
        }
    });
    // Joining first makes the next check free of a race: all three posts are done, and still none
    // of them has run.
    worker.join();
    EXPECT_THAT(order, IsEmpty());
    engine().RunFrame();
    EXPECT_THAT(order, ElementsAre(0, 1, 2));
    EXPECT_THAT(onMain, ElementsAre(true, true, true));
}

TEST_F(FrameLoopTest, WorkPostedWhileDrainingWaitsForTheNextFrameAndErrorsAreLogged) {
    std::vector<std::string> journal;
    // This action posts another during the drain. Frame 1 journals "first" and "after error", and
    // "second" follows in frame 2, so an action that keeps reposting itself cannot hold a frame
    // open.
    engine().PostToMainLoop([&] {
        journal.push_back("first");
        engine().PostToMainLoop([&] { journal.push_back("second"); });
    });
    // The failing action sits between two others, so the journal shows that the rest of the queue
    // still runs. RunFrame itself does not throw; the error goes to the log.
    engine().PostToMainLoop([] { throw std::runtime_error("bad action"); });
    engine().PostToMainLoop([&] { journal.push_back("after error"); });
    engine().RunFrame();
    EXPECT_THAT(journal, ElementsAre("first", "after error"));
    EXPECT_THAT(Log::Capture(LogLevel::Error), ElementsAre(HasSubstr("bad action")));
    engine().RunFrame();
    EXPECT_THAT(journal, ElementsAre("first", "after error", "second"));
}

TEST_F(FrameLoopTest, RunFrameIsNotReentrantAndBelongsToTheMainThread) {
    bool refused = false;
    engine().PostToMainLoop([&] {
        // A queued action runs inside a frame, so this call is a nested one. The exception is
        // caught here because one that escaped would merely be logged and leave the flag false.
        try {
            engine().RunFrame();
        } catch (const std::logic_error&) {
            refused = true;
        }
    });
    engine().RunFrame();
    EXPECT_TRUE(refused);

    bool offThread = false;
    std::thread worker([&] {
        // No frame is running now, so the refusal can be due to the thread alone. It must be
        // caught in the worker, as an exception leaving a std::thread function ends the process.
        try {
            engine().RunFrame();
        } catch (const NotMainThreadException&) {
            offThread = true;
        }
    });
    worker.join();
    EXPECT_TRUE(offThread);
}

TEST_F(FrameLoopTest, RunUntilStopsWhenTheConditionHolds) {
    int frames = 0;
    engine().AddFrameHook(FramePhase::BeforeUpdate, [&] { ++frames; });
    EXPECT_TRUE(engine().RunUntil([&] { return frames == 5; }, 100));
    EXPECT_EQ(frames, 5);
    // This condition never holds, so the limit of 3 frames is used up and the result is false. The
    // count goes from 5 to 5 + 3 = 8.
    EXPECT_FALSE(engine().RunUntil([] { return false; }, 3));
    EXPECT_EQ(frames, 8);
}

// Registers its handler on waking and keeps its own list, so two receivers on one object can be
// told apart.
struct Receiver : Component {
    std::vector<std::string> got;
    void OnWake() override {
        RegisterMessage("OnLaunchWithUrlScheme", [this](const std::string& arg) { got.push_back(arg); });
    }
};

TEST_F(FrameLoopTest, EngineMessagesReachEveryReceiverOnTheNamedObjectOnTheMainThread) {
    auto object = GameObject::Create("PlatformMessageReceiver");
    auto first = object->AddComponent<Receiver>();
    auto second = object->AddComponent<Receiver>();
    object->AddComponent<Phases>()->journal = nullptr;
    std::thread android(
        [&] { engine().SendMessage("PlatformMessageReceiver", "OnLaunchWithUrlScheme", "app://x"); });
    android.join();
    EXPECT_THAT(first->got, IsEmpty());
    // The journal of this Phases is null and its Update would write through it, so it has to be
    // disabled before the frame runs.
    object->GetComponent<Phases>()->SetEnabled(false);
    engine().RunFrame();
    EXPECT_THAT(first->got, ElementsAre("app://x"));
    EXPECT_THAT(second->got, ElementsAre("app://x"));
}

TEST_F(FrameLoopTest, EngineMessagesWithoutTargetOrReceiverAreLogged) {
    GameObject::Create("Plain");
    // Two ways to miss: no object has the first name, and the second object exists but has no
    // component to take the message. Neither throws; each leaves one warning, in sending order.
    engine().SendMessage("Nobody", "Method", "a");
    engine().SendMessage("Plain", "Method", "b");
    engine().RunFrame();
    EXPECT_THAT(Log::Capture(LogLevel::Warning),
                ElementsAre(HasSubstr("object 'Nobody' not found"),
                            HasSubstr("'Method' has no receiver on 'Plain'")));
}

TEST_F(FrameLoopTest, PauseFromAnotherThreadArrivesOnTheMainThread) {
    struct PauseWatcher : Component {
        std::vector<bool> seen;
        void OnApplicationPause(bool paused) override { seen.push_back(paused); }
    };
    auto watcher = GameObject::Create()->AddComponent<PauseWatcher>();
    std::thread t([&] { engine().Pause(true); });
    t.join();
    EXPECT_THAT(watcher->seen, IsEmpty());
    engine().RunFrame();
    // One request gives one callback, and the engine still counts as paused after the frame that
    // delivered it.
    EXPECT_THAT(watcher->seen, ElementsAre(true));
    EXPECT_TRUE(engine().IsPaused());
}

}  // namespace
}  // namespace host::testing
