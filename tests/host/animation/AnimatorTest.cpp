/*
 * Tests the Animator component inside the running engine, where frames advance its state machine
 * and events become messages. An event is sent by name to the object carrying the Animator, and a
 * sibling component receives it if it registered that name. The test steps whole frames of 0.1 s
 * and reads the state, the event log and the engine log.
 */
#include "host/animation/Animator.h"

#include <gtest/gtest.h>

#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "host/engine/Log.h"

namespace host {
namespace {

class AnimatorTest : public ::testing::Test {
protected:
    // The log lines are counted exactly below, so the test needs a fresh engine.
    void SetUp() override { Engine::ResetForTests(); }
    void TearDown() override { Engine::ResetForTests(); }
};

// Receives animation events through registered message names. It has no handler for "Nobody",
// which the test relies on.
class ResultAnim : public Component {
public:
    std::vector<std::string> calls;
    void OnWake() override {
        RegisterMessage("PlaySe", [this](const std::string& a) { calls.push_back("PlaySe:" + a); });
        RegisterMessage("OnEndedAnim", [this](const std::string&) { calls.push_back("End"); });
    }
};

TEST_F(AnimatorTest, AdvancesWithGameTimeAndCallsEventMethodsOnItsObject) {
    auto c = std::make_shared<AnimatorController>();
    using Mode = AnimatorCondition::Mode;
    c->states = {{"Wait", 1, true, {}, {{"Open", {{Mode::Trigger, "GachaStart", 0}}, false, 1}}},
                 {"Open", 0.5f, false, {{0.1f, "PlaySe", "BagOpen"}, {0.5f, "OnEndedAnim", ""}, {0.2f, "Nobody", ""}}, {}}};
    auto o = GameObject::Create("Anim");
    auto receiver = o->AddComponent<ResultAnim>();
    auto animator = o->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(c);
    Clock::SetFrameDelta(0.1);

    Engine::Instance().Run(3);
    EXPECT_TRUE(receiver->calls.empty());
    animator->SetTrigger("GachaStart");
    Engine::Instance().Run(1);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Open");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.5f);
    // Six frames make 0.6 s, enough to pass the last event at 0.5 even with rounding in the sums
    // of 0.1.
    Engine::Instance().Run(6);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"PlaySe:BagOpen", "End"}));
    EXPECT_EQ(animator->TriggerLog(), std::vector<std::string>{"GachaStart"});
    // The event without a receiver is logged as well: three events occurred, two were handled, and
    // the third gave one error naming it.
    EXPECT_EQ(animator->EventLog().size(), 3u);
    const auto errors = Log::Capture(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Nobody"), std::string::npos);

    // Play then advance by zero: the new state's length is readable at once.
    animator->Play("Wait");
    animator->AdvanceBy(0);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().length, 1);
    // Playing an unknown state does not throw; it leaves one warning.
    animator->Play("Missing");
    EXPECT_EQ(Log::Capture(LogLevel::Warning).size(), 1u);
}

}  // namespace
}  // namespace host
