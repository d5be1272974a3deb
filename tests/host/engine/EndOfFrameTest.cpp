// The end of a frame: after late updates and the GUI, before deferred destruction.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "host/engine/Clock.h"
#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/engine/gui/ImmediateGui.h"
#include "host/tasks/Task.h"

namespace host::testing {
namespace {

using ::testing::ElementsAre;

// Writes each engine callback into a journal shared with hooks and tasks, so one list shows their
// relative order. The callbacks use the pointer without a check, so a test must set it before the
// next frame runs.
struct Recorder : Component {
    std::vector<std::string>* journal = nullptr;
    void Update() override { journal->push_back("update"); }
    void LateUpdate() override { journal->push_back("late"); }
    void OnDestroy() override { journal->push_back("destroyed"); }
    // The part before the first wait runs when the routine is started, ahead of any update. Each
    // wait then resumes in a different frame, which the frame number in the line proves.
    Routine Capture() {
        journal->push_back("routine starts");
        co_await WaitForEndOfFrame{};
        journal->push_back("routine at end of frame " + std::to_string(Clock::FrameCount()));
        co_await WaitForEndOfFrame{};
        journal->push_back("routine at end of frame " + std::to_string(Clock::FrameCount()));
    }
};

// The coroutine keeps a reference, so the vector must outlive the task.
Task<void> Snapshot(std::vector<std::string>& journal) {
    co_await EndOfFrameAsync();
    journal.push_back("task at end of frame " + std::to_string(Clock::FrameCount()));
}

using EndOfFrameTest = EngineTest;

TEST_F(EndOfFrameTest, EndOfFrameComesAfterLateUpdateAndGuiAndBeforeDestruction) {
    std::vector<std::string> journal;
    auto object = GameObject::Create("Photo");
    auto recorder = object->AddComponent<Recorder>();
    recorder->journal = &journal;
    engine().AddFrameHook(FramePhase::AfterLateUpdate, [&] { journal.push_back("afterLate"); });
    engine().AddFrameHook(FramePhase::EndOfFrame, [&] { journal.push_back("endHook"); });
    gui::Gui::AddDrawer([&] { journal.push_back("gui"); });
    // A first frame runs with everything in place and its lines are dropped, so the frame under
    // test is number 2.
    engine().RunFrame();
    journal.clear();

    auto doomed = GameObject::Create("Doomed")->AddComponent<Recorder>();
    doomed->journal = &journal;
    recorder->StartRoutine(recorder->Capture());
    doomed->StartRoutine(doomed->Capture());
    auto task = Snapshot(journal);
    Destroy(doomed->GameObjectRef());  // goes at the end of this frame, after the end-of-frame step
    engine().RunFrame();
    // Both routines start, but only the surviving object's one resumes. At the end of the frame
    // routines come first, then tasks, then the hook, and destruction last.
    EXPECT_THAT(journal, ElementsAre("routine starts", "routine starts", "update", "late", "afterLate", "gui",
                                     "routine at end of frame 2", "task at end of frame 2", "endHook", "destroyed"))
        << "the doomed object gets no update and no end-of-frame step, only its OnDestroy at the very end";
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(EndOfFrameTest, AWaitRepeatedAtTheEndWaitsForTheNextFramesEnd) {
    std::vector<std::string> journal;
    auto recorder = GameObject::Create("R")->AddComponent<Recorder>();
    recorder->journal = &journal;
    engine().RunFrame();
    journal.clear();
    recorder->StartRoutine(recorder->Capture());
    // Runs frames 2 and 3. If the second wait were served in the same pass, both routine lines
    // would name frame 2.
    engine().Run(2);
    EXPECT_THAT(journal, ElementsAre("routine starts", "update", "late", "routine at end of frame 2", "update",
                                     "late", "routine at end of frame 3"));
}

TEST_F(EndOfFrameTest, ResetAndCancellationEndEndOfFrameWaits) {
    CancellationTokenSource source;
    std::vector<std::string> journal;
    auto cancelled = EndOfFrameAsync(source.Token());
    auto pending = Snapshot(journal);
    // Cancelled before any frame has run; the wait without this token must still complete
    // normally.
    source.Cancel();
    engine().RunFrame();
    EXPECT_TRUE(cancelled.IsCanceled());
    EXPECT_TRUE(pending.IsCompletedSuccessfully());
    // No frame follows this wait, so the reset alone can end it.
    auto left = EndOfFrameAsync();
    Engine::ResetForTests();
    EXPECT_TRUE(left.IsCanceled()) << "a reset ends the wait";
}

}  // namespace
}  // namespace host::testing
