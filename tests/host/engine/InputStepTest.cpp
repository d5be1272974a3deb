// Input as the frame loop's own step, and the destroy token that binds waits to a
// component's life.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/input/Input.h"
#include "host/tasks/Task.h"

namespace host::testing {
namespace {

// Adds a reset of the input inside that of the engine: after it in SetUp, before it in TearDown.
// These overrides replace the ones in EngineTest, so the calls to the base must stay.
class InputStepTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Input::ResetForTests();
    }
    void TearDown() override {
        Input::ResetForTests();
        EngineTest::TearDown();
    }
};

// Writes down, in its own Update, what the input shows in that frame.
struct InputReader : Component {
    int order = 0;
    std::vector<std::string> seen;
    // Answers from a field, so a test can choose the order after AddComponent and before the first
    // frame.
    int ExecutionOrder() const override { return order; }
    void Update() override {
        // One entry per frame, even when nothing arrived; an empty string then stands for a quiet
        // frame. The words come in a fixed order, so a touch and the text "hi" give "began hi".
        std::string frame;
        if (Input::GetKeyDown(KeyCode::Escape)) frame += "back ";
        if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began) frame += "began ";
        frame += Input::inputString();
        seen.push_back(frame);
    }
};

TEST_F(InputStepTest, BackKeyReachesAComponentWithNoCanvasOrEventSystem) {
    auto reader = GameObject::Create("Screen")->AddComponent<InputReader>();
    // A quiet frame first gives the leading empty entry. The press shows in frame 2 and is gone in
    // frame 3, since GetKeyDown holds for one frame.
    engine().RunFrame();
    Input::QueueKeyPress(KeyCode::Escape);
    engine().Run(2);
    EXPECT_EQ(reader->seen, (std::vector<std::string>{"", "back ", ""}));
}

TEST_F(InputStepTest, AComponentThatRunsFirstSeesThisFramesInput) {
    auto early = GameObject::Create("Early")->AddComponent<InputReader>();
    early->order = -40000;  // before anything, the event system included
    engine().RunFrame();
    Input::QueueTouchDown(0, {5, 5});
    Input::QueueText("hi");
    // If the component ran ahead of the input step, this frame's entry would be empty and the
    // input would show up one frame late.
    engine().RunFrame();
    EXPECT_EQ(early->seen.back(), "began hi") << "the press and the text arrive in the frame they are applied";
    engine().RunFrame();
    EXPECT_EQ(early->seen.back(), "") << "typed text lasts one frame";
}

struct Waiter : Component {};

// The token is taken by value, as the coroutine needs its own copy after it first suspends. The
// journal is a reference and must outlive the task. Cancellation is caught here, so a cancelled
// wait still ends the task in the ordinary way.
Task<void> WaitOn(CancellationToken token, std::vector<std::string>& journal) {
    try {
        co_await Delay(500, token);
        journal.push_back("resumed");
    } catch (const OperationCanceledException&) {
        journal.push_back("cancelled");
    }
}

TEST_F(InputStepTest, DestroyTokenEndsAWaitOfADestroyedScreenAndOnlyThen) {
    auto gone = GameObject::Create("Gone");
    auto goneWaiter = gone->AddComponent<Waiter>();
    auto kept = GameObject::Create("Kept")->AddComponent<Waiter>();
    std::vector<std::string> goneJournal, keptJournal;
    auto goneTask = WaitOn(goneWaiter->DestroyToken(), goneJournal);
    auto keptTask = WaitOn(kept->DestroyToken(), keptJournal);
    // A copy of the token stays usable after the component is gone, when the token can no longer
    // be asked for through the handle.
    const CancellationToken token = goneWaiter->DestroyToken();
    engine().RunFrame();
    Destroy(gone);
    EXPECT_FALSE(token.IsCancellationRequested()) << "not before the object is actually destroyed";
    engine().RunFrame();
    EXPECT_TRUE(token.IsCancellationRequested());
    // The 500 ms delay of the kept component runs out within these frames. They also give the
    // cancelled wait time to resume wrongly, which a second journal entry would show.
    engine().Run(40);
    EXPECT_EQ(goneJournal, (std::vector<std::string>{"cancelled"}));
    EXPECT_EQ(keptJournal, (std::vector<std::string>{"resumed"}));
    EXPECT_TRUE(goneTask.IsCompleted());
    EXPECT_TRUE(keptTask.IsCompletedSuccessfully());
}

// OnDestroy writes through the pointer unchecked, so it must be set before the component is
// destroyed.
struct TokenOnDestroy : Component {
    bool* cancelledInOnDestroy = nullptr;
    void OnDestroy() override { *cancelledInOnDestroy = DestroyToken().IsCancellationRequested(); }
};

TEST_F(InputStepTest, DestroyTokenIsCancelledAfterOnDestroyAndForAComponentAlone) {
    auto object = GameObject::Create("O");
    auto first = object->AddComponent<TokenOnDestroy>();
    // Starts as true, so the check below also fails if OnDestroy is never called.
    bool cancelledInOnDestroy = true;
    first->cancelledInOnDestroy = &cancelledInOnDestroy;
    auto second = object->AddComponent<Waiter>();
    const CancellationToken firstToken = first->DestroyToken();
    const CancellationToken secondToken = second->DestroyToken();
    // Only one component goes; the object and its Waiter live on, and the Waiter's token ends with
    // the object further down.
    DestroyImmediate(first);
    EXPECT_FALSE(cancelledInOnDestroy) << "OnDestroy may still start work bound to the token's end";
    EXPECT_TRUE(firstToken.IsCancellationRequested());
    EXPECT_FALSE(secondToken.IsCancellationRequested()) << "only the destroyed component's token";
    DestroyImmediate(object);
    EXPECT_TRUE(secondToken.IsCancellationRequested());
}

}  // namespace
}  // namespace host::testing
