/*
 * Runs the animator state machine without the engine, on one small controller built by Dialog.
 * Time moves only through Update, and events come out through a sink, so each test can step to an
 * exact moment and compare the calls. Update(0) is used to let transitions be checked without
 * moving time.
 */
#include "host/animation/AnimatorStateMachine.h"

#include <gtest/gtest.h>

namespace host {
namespace {

using Mode = AnimatorCondition::Mode;

// Idle (looping, 1 s, event "Blink" at 0.5) --"Open"--> Opening (2 s, events at 0 and 2,
// then on to Opened at its end) ; any state --"Close"--> Closed (0.5 s).
std::shared_ptr<AnimatorController> Dialog() {
    auto c = std::make_shared<AnimatorController>();
    c->states = {
        {"Idle", 1.0f, true, {{0.5f, "Blink", ""}}, {{"Opening", {{Mode::Trigger, "Open", 0}}, false, 1}}},
        {"Opening", 2.0f, false, {{0, "OpenStart", "a"}, {2.0f, "OpenEnd", "b"}}, {{"Opened", {}, true, 1.0f}}},
        {"Opened", 1.0f, false, {}, {{"Idle", {{Mode::If, "Reset", 0}, {Mode::Greater, "Count", 2}}, false, 1}}},
        {"Closed", 0.5f, false, {}, {}},
    };
    c->anyStateTransitions = {{"Closed", {{Mode::Trigger, "Close", 0}}, false, 1}};
    return c;
}

// Turns each event into text such as "OpenStart(a)". The sink keeps a pointer to this object, so
// the Recorder must stay in place as long as the machine can raise events.
struct Recorder {
    std::vector<std::string> calls;
    AnimatorStateMachine::EventSink Sink() {
        return [this](const AnimationEvent& e) { calls.push_back(e.functionName + "(" + e.stringParameter + ")"); };
    }
};

TEST(AnimatorStateMachine, TriggersMoveStatesAndAreConsumed) {
    AnimatorStateMachine m(Dialog());
    Recorder r;
    m.SetEventSink(r.Sink());
    EXPECT_EQ(m.GetCurrentStateInfo().name, "Idle");

    m.SetTrigger("Open");
    m.Update(0);
    EXPECT_TRUE(m.GetCurrentStateInfo().IsName("Opening"));
    // Taking the transition uses up the trigger, so it cannot fire a second one.
    EXPECT_FALSE(m.IsTriggerSet("Open"));
    EXPECT_FLOAT_EQ(m.GetCurrentStateInfo().length, 2.0f);
    EXPECT_EQ(r.calls, std::vector<std::string>{"OpenStart(a)"}) << "time-0 events fire on entry";

    m.Update(1.0f);
    // 1 s and 5 s would make 6 s, but the state stops at its length of 2 s. The event placed
    // exactly at the end still fires, and the normalized time stays at 1 until the next update
    // takes the exit transition.
    m.Update(5.0f);  // clamps at the end of a non-looping state
    EXPECT_EQ(r.calls.back(), "OpenEnd(b)");
    EXPECT_FLOAT_EQ(m.GetCurrentStateInfo().normalizedTime, 1.0f);
    m.Update(0);  // exit time reached
    EXPECT_EQ(m.GetCurrentStateInfo().name, "Opened");

    // An unused trigger stays set until a transition takes it.
    m.SetTrigger("Open");
    m.Update(0.1f);
    EXPECT_TRUE(m.IsTriggerSet("Open"));
    m.ResetTrigger("Open");
    // The log lists both times the trigger was set, whether it was consumed or reset.
    EXPECT_EQ(m.TriggerLog(), (std::vector<std::string>{"Open", "Open"}));

    m.SetTrigger("Close");
    m.Update(0);
    EXPECT_EQ(m.GetCurrentStateInfo().name, "Closed");
}

TEST(AnimatorStateMachine, ConditionsOnBoolAndIntegerMustAllHold) {
    AnimatorStateMachine m(Dialog());
    ASSERT_TRUE(m.Play("Opened"));
    // The transition needs Reset and a Count above 2. The first case fails on the bool, the second
    // because 2 is not greater than 2, and the third moves on to Idle.
    const std::vector<std::pair<bool, int>> cases = {{false, 5}, {true, 2}, {true, 3}};
    for (const auto& [reset, count] : cases) {
        m.SetBool("Reset", reset);
        m.SetInteger("Count", count);
        m.Update(0);
        EXPECT_EQ(m.GetCurrentStateInfo().name, reset && count > 2 ? "Idle" : "Opened") << reset << count;
    }
    EXPECT_EQ(m.GetInteger("Count"), 3);
    // An unknown state name returns false and leaves the current state alone.
    EXPECT_FALSE(m.Play("Nowhere"));
    EXPECT_EQ(m.GetCurrentStateInfo().name, "Idle");
}

TEST(AnimatorStateMachine, LoopingStateRepeatsItsEventsEachPass) {
    AnimatorStateMachine m(Dialog());
    Recorder r;
    m.SetEventSink(r.Sink());
    m.Update(0.4f);
    EXPECT_TRUE(r.calls.empty());
    m.Update(2.2f);  // 0.4 -> 2.6 crosses 0.5, 1.5 and 2.5
    EXPECT_EQ(r.calls.size(), 3u);
    // Normalized time keeps counting whole passes in a looping state: 2.6 s of a 1 s state is 2.6,
    // not 0.6.
    EXPECT_FLOAT_EQ(m.GetCurrentStateInfo().normalizedTime, 2.6f);
}

TEST(AnimatorStateMachine, AHandlerThatPlaysAnotherStateStopsTheOldEvents) {
    auto c = Dialog();
    // OpenStart moves to 0.5 and "Never" is added at 1.0, so the 1.5 s step would cross both. The
    // handler leaves the state at the first one, which must cancel the second.
    c->states[1].events.push_back({1.0f, "Never", ""});
    c->states[1].events[0].time = 0.5f;
    AnimatorStateMachine m(c);
    std::vector<std::string> calls;
    m.SetEventSink([&](const AnimationEvent& e) {
        calls.push_back(e.functionName);
        if (e.functionName == "OpenStart") m.Play("Closed");
    });
    m.Play("Opening");
    m.Update(1.5f);
    EXPECT_EQ(calls, std::vector<std::string>{"OpenStart"});
    EXPECT_EQ(m.GetCurrentStateInfo().name, "Closed");
    // The rest of the step is not spent in the new state; Closed starts at zero.
    EXPECT_FLOAT_EQ(m.GetCurrentStateInfo().normalizedTime, 0);
}

}  // namespace
}  // namespace host
