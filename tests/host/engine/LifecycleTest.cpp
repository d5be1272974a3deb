/*
 * Runs small scenes through the engine and checks which lifecycle calls reach a component, and in
 * what order. Recorder components share one journal of strings owned by the test; adding,
 * enabling, destroying or running a frame appends to it, and the test then compares the list. An
 * onUpdate hook lets a test change the scene in the middle of the update pass. Together the tests
 * fix the order within a frame: starts, updates, late updates, then deferred destructions.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "host/engine/Clock.h"
#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/engine/Log.h"

namespace host::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes "<label>.<call>" for every lifecycle call into a shared journal.
class Recorder : public Component {
public:
    // The journal is held by reference, so the vector must outlive the last call made on the
    // component.
    Recorder(std::vector<std::string>& journal, std::string label, int order = 0)
        : journal_(journal), label_(std::move(label)), order_(order) {}
    int ExecutionOrder() const override { return order_; }
    void OnWake() override { Note("wake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void Update() override {
        // Noted before the hook runs, so whatever the hook causes appears after "update" in the
        // journal.
        Note("update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { Note("quit"); }

    std::function<void()> onUpdate;

private:
    void Note(const std::string& call) { journal_.push_back(label_ + "." + call); }
    std::vector<std::string>& journal_;
    std::string label_;
    int order_;
};

using LifecycleTest = EngineTest;

// Adding a component to an active object wakes and enables it inside AddComponent, while Start
// waits for the next frame.
TEST_F(LifecycleTest, OneFrameRunsStartUpdateLateThenDeferredDestroy) {
    std::vector<std::string> journal;
    auto object = GameObject::Create("Hero");
    auto hero = object->AddComponent<Recorder>(journal, "a");
    EXPECT_THAT(journal, ElementsAre("a.wake", "a.enable"));

    journal.clear();
    engine().RunFrame();
    EXPECT_THAT(journal, ElementsAre("a.start", "a.update", "a.late"));

    journal.clear();
    // Destroying from inside Update only marks the object. Its LateUpdate is skipped, and disable
    // and destroy run when the frame ends, after which both handles test false.
    hero->onUpdate = [&] { Destroy(object); };
    engine().RunFrame();
    EXPECT_THAT(journal, ElementsAre("a.update", "a.disable", "a.destroy"));
    EXPECT_FALSE(object);
    EXPECT_FALSE(hero);
}

// Order sorts each phase separately: -5, then the two zeros in creation order although they sit on
// different objects, then 10. Every Start of the frame runs before the first Update, and every
// Update before the first LateUpdate.
TEST_F(LifecycleTest, ExecutionOrderControlsStartsAndUpdatesThenCreationOrder) {
    std::vector<std::string> journal;
    auto object = GameObject::Create();
    object->AddComponent<Recorder>(journal, "late", 10);
    object->AddComponent<Recorder>(journal, "first", -5);
    object->AddComponent<Recorder>(journal, "plain1");
    GameObject::Create()->AddComponent<Recorder>(journal, "plain2");
    journal.clear();

    engine().RunFrame();
    EXPECT_THAT(journal, ElementsAre("first.start", "plain1.start", "plain2.start", "late.start",  //
                                     "first.update", "plain1.update", "plain2.update", "late.update",
                                     "first.late", "plain1.late", "plain2.late", "late.late"));
}

TEST_F(LifecycleTest, DestroyDuringUpdateStopsLaterCallsButKeepsObjectUntilFrameEnd) {
    std::vector<std::string> journal;
    // Order -1 puts this Update ahead of the other one, so bObject is already marked when its
    // component's turn would come.
    auto a = GameObject::Create("A")->AddComponent<Recorder>(journal, "a", -1);
    auto bObject = GameObject::Create("B");
    auto b = bObject->AddComponent<Recorder>(journal, "b");
    engine().RunFrame();
    journal.clear();

    bool reachableInFrame = false;
    a->onUpdate = [&] {
        Destroy(bObject);
        // Sampled inside the callback, because once RunFrame returns the object is gone and both
        // checks would be false.
        reachableInFrame = static_cast<bool>(bObject) && static_cast<bool>(GameObject::Find("B"));
    };
    engine().RunFrame();
    EXPECT_TRUE(reachableInFrame);
    EXPECT_THAT(journal, ElementsAre("a.update", "a.late", "b.disable", "b.destroy"));
    EXPECT_FALSE(bObject);
    EXPECT_FALSE(GameObject::Find("B"));
}

// What IsPendingDestroy and IsDestroyed answer between Destroy and the end of the frame.
class DestroyProbe : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    // Each answer prints as 0 or 1, since std::to_string takes a bool as an int. The object's
    // pending flag and the component's own are printed separately because they change at different
    // moments.
    void Note(const std::string& when) {
        journal->push_back(when + " object pending=" + std::to_string(gameObject().IsPendingDestroy()) +
                           " pending=" + std::to_string(IsPendingDestroy()) +
                           " destroyed=" + std::to_string(IsDestroyed()) +
                           " reachable=" + std::to_string(static_cast<bool>(Self())) +
                           " cancelled=" + std::to_string(DestroyToken().IsCancellationRequested()));
    }
};

// Destroy marks the object at once, but the component reports pending only by the time its
// OnDisable runs. Even inside OnDestroy it is not yet destroyed, its handle still resolves and its
// token is not cancelled.
TEST_F(LifecycleTest, IsDestroyedTurnsTrueOnlyAfterOnDestroyAtTheEndOfTheFrame) {
    std::vector<std::string> journal;
    auto probe = GameObject::Create("Probe")->AddComponent<DestroyProbe>();
    probe->journal = &journal;
    // Taken beforehand, since the handle can no longer be dereferenced after the destruction to
    // ask for the token.
    const auto token = probe->DestroyToken();
    Destroy(probe->GameObjectRef());
    probe->Note("after Destroy");
    engine().RunFrame();
    EXPECT_THAT(journal,
                ElementsAre("after Destroy object pending=1 pending=0 destroyed=0 reachable=1 cancelled=0",
                            "disable object pending=1 pending=1 destroyed=0 reachable=1 cancelled=0",
                            "destroy object pending=1 pending=1 destroyed=0 reachable=1 cancelled=0"));
    EXPECT_FALSE(probe) << "handles answer missing once it is destroyed";
    EXPECT_TRUE(token.IsCancellationRequested()) << "the destroy token is cancelled with it";
}

// Adding a component to an inactive object holds back even OnWake. The first activation runs wake
// and enable inside SetActive; the later one runs enable alone.
TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationAndStartsOnce) {
    std::vector<std::string> journal;
    auto object = GameObject::Create();
    object->SetActive(false);
    auto c = object->AddComponent<Recorder>(journal, "c");
    engine().RunFrame();
    EXPECT_THAT(journal, IsEmpty());

    object->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("c.wake", "c.enable"));
    // This first active frame gives start, update and late. The frame run while inactive gives
    // nothing, and the last one gives update and late without a second start.
    engine().RunFrame();
    object->SetActive(false);
    engine().RunFrame();
    object->SetActive(true);
    engine().RunFrame();
    EXPECT_THAT(journal, ElementsAre("c.wake", "c.enable", "c.start", "c.update", "c.late", "c.disable",
                                     "c.enable", "c.update", "c.late"));
}

TEST_F(LifecycleTest, ParentActivationReachesChildrenAndDisabledComponentsSkipUpdates) {
    std::vector<std::string> journal;
    auto parent = GameObject::Create("P");
    auto child = GameObject::Create("C");
    child->SetParent(parent);
    auto c = child->AddComponent<Recorder>(journal, "c");
    engine().RunFrame();
    journal.clear();

    // The child keeps its own flag, so ActiveSelf stays true. ActiveInHierarchy also depends on
    // the parent, and losing it disables the child's component right away.
    parent->SetActive(false);
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_FALSE(c->IsActiveAndEnabled());
    engine().RunFrame();
    parent->SetActive(true);
    c->SetEnabled(false);
    engine().RunFrame();
    c->SetEnabled(true);
    engine().RunFrame();
    EXPECT_THAT(journal, ElementsAre("c.disable", "c.enable", "c.disable", "c.enable", "c.update", "c.late"));
}

// The start pass picks up components that appear while it runs, but the update pass does not. A
// component added during Update is woken and enabled at once, then waits for the next frame to get
// its start and first update.
TEST_F(LifecycleTest, ComponentsAddedInStartStartThisFrameThoseAddedInUpdateNextFrame) {
    std::vector<std::string> journal;
    struct Spawner : Component {
        std::vector<std::string>* journal = nullptr;
        void Start() override { gameObject().AddComponent<Recorder>(*journal, "fromStart"); }
        void Update() override {
            // The flag limits this to one addition; without it each frame would add another
            // recorder.
            if (!spawned) gameObject().AddComponent<Recorder>(*journal, "fromUpdate");
            spawned = true;
        }
        bool spawned = false;
    };
    auto s = GameObject::Create()->AddComponent<Spawner>();
    s->journal = &journal;
    engine().RunFrame();
    EXPECT_THAT(journal,
                ElementsAre("fromStart.wake", "fromStart.enable", "fromStart.start", "fromUpdate.wake",
                            "fromUpdate.enable", "fromStart.update", "fromStart.late"));
    journal.clear();
    engine().RunFrame();
    EXPECT_THAT(journal, ElementsAre("fromUpdate.start", "fromStart.update", "fromUpdate.update",
                                     "fromStart.late", "fromUpdate.late"));
}

// The frame loop calls Update and LateUpdate only on types that have their own; one
// declared privately, one inherited from a base between and one on a copy all count.
class PrivateTicker : public Component {
public:
    explicit PrivateTicker(std::vector<std::string>& journal) : journal_(journal) {}
    // A copy's reference binds to the same vector, so a cloned component writes to its original's
    // journal.
    PrivateTicker(const PrivateTicker&) = default;

private:
    // Being private does not stop a call made through the base class: access is checked against
    // the type named in the call, while dispatch is virtual.
    void Update() override { journal_.push_back("private.update"); }
    std::vector<std::string>& journal_;
};
class LateOnly : public Component {
public:
    explicit LateOnly(std::vector<std::string>& journal) : journal_(journal) {}
    void LateUpdate() override { journal_.push_back("lateOnly.late"); }

private:
    std::vector<std::string>& journal_;
};
class DerivedRecorder : public Recorder {
public:
    using Recorder::Recorder;
};

TEST_F(LifecycleTest, UpdatesReachOwnOverridesWhereverTheyAreDeclared) {
    std::vector<std::string> journal;
    auto object = GameObject::Create("Ticking");
    object->AddComponent<PrivateTicker>(journal);
    object->AddComponent<LateOnly>(journal);
    object->AddComponent<DerivedRecorder>(journal, "derived");
    GameObject::Create("Quiet")->AddComponent<Component>();
    engine().RunFrame();
    journal.clear();
    engine().RunFrame();
    EXPECT_THAT(journal, ElementsAre("private.update", "derived.update", "lateOnly.late", "derived.late"));

    auto copy = GameObject::Create("Original");
    copy->AddComponent<PrivateTicker>(journal);
    // The clone ticks like its original. The expected three are the component on Ticking, the one
    // on Original and the one on the clone.
    Instantiate(copy);
    engine().RunFrame();
    journal.clear();
    engine().RunFrame();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "private.update"), 3);
}

TEST_F(LifecycleTest, ComponentsAttachedOrDestroyedDuringAnUpdateLeaveTheRestOfThePassIntact) {
    std::vector<std::string> journal;
    auto a = GameObject::Create("A")->AddComponent<Recorder>(journal, "a");
    auto b = GameObject::Create("B")->AddComponent<Recorder>(journal, "b");
    auto cObject = GameObject::Create("C");
    cObject->AddComponent<Recorder>(journal, "c");
    engine().RunFrame();
    journal.clear();

    // An earlier-ordered component attached mid-pass shifts nothing already walked, and a
    // later one destroyed at once is simply not reached.
    bool spawned = false;
    a->onUpdate = [&] {
        // std::exchange returns the old value, so only the first call goes on. Without this the
        // second frame would create another early object and upset the expected order.
        if (std::exchange(spawned, true)) return;
        GameObject::Create("Early")->AddComponent<Recorder>(journal, "early", -10);
        DestroyImmediate(cObject);
    };
    engine().RunFrame();
    // The early recorder gets neither update nor late in the frame it joined, although its order
    // of -10 precedes the running one. The immediate destruction happens inside the first Update,
    // not at the end of the frame.
    EXPECT_THAT(journal, ElementsAre("a.update", "early.wake", "early.enable", "c.disable", "c.destroy",
                                     "b.update", "a.late", "b.late"));
    journal.clear();
    engine().RunFrame();
    EXPECT_THAT(journal, ElementsAre("early.start", "early.update", "a.update", "b.update", "early.late",
                                     "a.late", "b.late"));
}

TEST_F(LifecycleTest, ErrorInACallbackIsLoggedAndTheFrameGoesOn) {
    std::vector<std::string> journal;
    // Order -1 makes the failing Update run first, so good.update shows that the pass went on
    // after the error.
    auto bad = GameObject::Create()->AddComponent<Recorder>(journal, "bad", -1);
    GameObject::Create()->AddComponent<Recorder>(journal, "good");
    bad->onUpdate = [] { throw std::runtime_error("boom"); };
    engine().RunFrame();
    // The logged line names the component type and the callback, then the exception's text. The
    // failing component stays in use and still gets LateUpdate in the same frame.
    EXPECT_THAT(Log::Capture(LogLevel::Error), ElementsAre("Recorder.Update: boom"));
    EXPECT_THAT(journal, ::testing::Contains("good.update"));
    EXPECT_THAT(journal, ::testing::Contains("bad.late"));
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
    std::vector<std::string> journal;
    auto object = GameObject::Create();
    auto keep = object->AddComponent<Recorder>(journal, "keep");
    auto drop = object->AddComponent<Recorder>(journal, "drop");
    journal.clear();
    // Marked before its first frame, so it gets no start, update or late. It was enabled when
    // added, so disable and destroy still come at the end of the frame.
    Destroy(drop);
    engine().RunFrame();
    EXPECT_TRUE(object);
    EXPECT_TRUE(keep);
    EXPECT_FALSE(drop);
    EXPECT_EQ(object->GetComponents<Recorder>().size(), 1u);
    EXPECT_THAT(journal,
                ElementsAre("keep.start", "keep.update", "keep.late", "drop.disable", "drop.destroy"));
}

TEST_F(LifecycleTest, DestroyImmediateInsideOwnUpdateIsSafe) {
    std::vector<std::string> journal;
    auto object = GameObject::Create();
    auto self = object->AddComponent<Recorder>(journal, "self");
    // The hook belongs to the component it destroys. Disable and destroy run nested inside the
    // update, and the frame then skips the late update.
    self->onUpdate = [object] { DestroyImmediate(object); };
    engine().RunFrame();
    EXPECT_FALSE(object);
    EXPECT_THAT(journal, ElementsAre("self.wake", "self.enable", "self.start", "self.update", "self.disable",
                                     "self.destroy"));
}

TEST_F(LifecycleTest, ApplicationStateCallsRunOnChangeOnlyAndQuitReachesDisabledComponents) {
    std::vector<std::string> journal;
    auto on = GameObject::Create()->AddComponent<Recorder>(journal, "on");
    auto off = GameObject::Create()->AddComponent<Recorder>(journal, "off");
    // Disabling keeps the component out of the pause and focus calls, but not out of quit.
    off->SetEnabled(false);
    journal.clear();

    engine().Pause(true);
    // Repeating the current state makes no call, so two Pause(true) give one pause and two Quit
    // give one quit. Focus(false) does count as a change, because the application starts out
    // focused.
    engine().Pause(true);
    engine().Focus(false);
    engine().Focus(true);
    engine().Pause(false);
    engine().Quit();
    engine().Quit();
    EXPECT_TRUE(engine().IsQuitting());
    EXPECT_THAT(journal, ElementsAre("on.pause", "on.blur", "on.focus", "on.resume", "on.quit", "off.quit"));
}

TEST_F(LifecycleTest, ResetForgetsEveryObjectWithoutCallingIt) {
    std::vector<std::string> journal;
    auto object = GameObject::Create();
    object->AddComponent<Recorder>(journal, "r");
    GameObject::DontDestroyOnLoad(object);
    engine().RunFrame();
    journal.clear();
    // Unlike Shutdown, a reset drops objects without disable or destroy calls, even those kept
    // across scene loads, and returns the frame count to 0.
    Engine::ResetForTests();
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_FALSE(object);
    EXPECT_EQ(Clock::FrameCount(), 0);
}

// The end of a run: everything it still holds goes with its calls, inside the call, so that
// nothing is left for the process's exit-time destructions.
TEST_F(LifecycleTest, ShutdownQuitsThenDestroysEveryObjectOfEveryScene) {
    std::vector<std::string> journal;
    GameObject::Create("Here")->AddComponent<Recorder>(journal, "here");
    auto kept = GameObject::Create("Kept");
    kept->AddComponent<Recorder>(journal, "kept");
    GameObject::DontDestroyOnLoad(kept);
    auto hidden = GameObject::Create("Hidden");
    auto last = hidden->AddComponent<Recorder>(journal, "hidden");
    GameObject::KeepHidden(hidden);
    auto child = GameObject::Create("Child");
    child->SetParent(kept);
    child->AddComponent<Recorder>(journal, "child");
    // An object made on the way out goes too.
    struct Maker : Component {
        std::vector<std::string>* journal = nullptr;
        void OnDestroy() override { GameObject::Create("Late")->AddComponent<Recorder>(*journal, "late"); }
    };
    kept->AddComponent<Maker>()->journal = &journal;
    engine().RunFrame();
    journal.clear();

    engine().Shutdown();
    auto count = [&](const std::string& call) {
        return std::count_if(journal.begin(), journal.end(), [&](const std::string& line) {
            return line.size() > call.size() &&
                   line.compare(line.size() - call.size(), call.size(), call) == 0;
        });
    };
    // Quit reaches the four recorders that exist at that point: here, kept, hidden and child. The
    // one labelled late is created afterwards, while Maker is being destroyed, which brings
    // disable and destroy to five each.
    EXPECT_EQ(count(".quit"), 4);
    EXPECT_EQ(count(".disable"), 5);
    EXPECT_EQ(count(".destroy"), 5);
    EXPECT_LT(std::find(journal.begin(), journal.end(), "hidden.quit"),
              std::find(journal.begin(), journal.end(), "here.disable"))
        << "the application quits before its objects go";
    EXPECT_NE(std::find(journal.begin(), journal.end(), "late.destroy"), journal.end());
    EXPECT_FALSE(kept);
    EXPECT_FALSE(hidden);
    EXPECT_FALSE(last);
    EXPECT_TRUE(GameObject::FindObjectsOfType<Recorder>(true).empty());
    journal.clear();
    engine().RunFrame();
    EXPECT_THAT(journal, IsEmpty());
}

}  // namespace
}  // namespace host::testing
