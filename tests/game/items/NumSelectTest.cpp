/*
 * Exercises a count stepper through its setters, its two buttons and its label. Make builds one
 * with hand-wired children and records each reported count in heard. The first test follows one
 * stepper from before its first frame up to the maximum; the second tries crossed ranges, bounds
 * moved later and INT_MAX.
 */
#include "game/items/NumSelect.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "host/engine/Log.h"
#include "tests/game/support/GameFixture.h"

namespace Wamelo {
namespace {

using ::testing::ElementsAre;

class NumSelectTest : public testing::GameTest {
protected:
    // The label and both buttons are wired before any frame runs, so the component's start finds
    // them in place.
    host::Ref<NumSelect> Make() {
        auto object = host::GameObject::Create("NumSelect");
        auto stepper = object->AddComponent<NumSelect>();
        auto label = host::GameObject::Create("Count");
        label->SetParent(object);
        stepper->_text = label->AddComponent<host::Text>();
        for (auto* button : {&stepper->_add, &stepper->_sub}) {
            auto b = host::GameObject::Create("Button");
            b->SetParent(object);
            *button = b->AddComponent<host::Button>();
        }
        stepper->AddOnCounted([this](int count) { heard.push_back(count); });
        return stepper;
    }
    std::vector<int> heard;
};

TEST_F(NumSelectTest, StartingResetsToTheMinimumAndTheButtonsFollowTheRange) {
    auto s = Make();
    s->SetCountRange(1, 1, 5);
    EXPECT_TRUE(s->_sub->interactable()) << "buttons untouched before the start";
    host::Engine::Instance().RunFrame();
    EXPECT_THAT(host::Log::Capture(host::LogLevel::Info),
                ::testing::IsSupersetOf({"Start:", "ButtonReset: count=1, MaxCount=5, MinCount=1"}));
    EXPECT_EQ(s->_text->text(), "1");
    EXPECT_FALSE(s->_sub->interactable());
    EXPECT_TRUE(s->_add->interactable());
    // Four taps take 1 to 5, the maximum, where adding is switched off.
    for (int i = 0; i < 4; ++i) s->OnClickAddButton();
    EXPECT_EQ(s->_text->text(), "5");
    EXPECT_FALSE(s->_add->interactable());
    EXPECT_TRUE(s->_sub->interactable());
    s->SetCount(6);
    EXPECT_EQ(s->Count(), 5);
    // The first two 1s come from SetCountRange and the start, 2 to 5 from the taps, the last 5
    // from SetCount(6) cut to the maximum.
    EXPECT_THAT(heard, ElementsAre(1, 1, 2, 3, 4, 5, 5)) << "every assignment is reported, changed or not";
}

TEST_F(NumSelectTest, ClampingTakesTheLowerBoundFirstAndBoundsDoNotReclamp) {
    struct Case {
        int min, max, value, shown;
    };
    // In a crossed range the maximum wins because it is applied last: with 5..2, 3 is raised to 5,
    // then cut to 2.
    for (const Case c : {Case{1, 0, 1, 0}, Case{0, 10, -3, 0}, Case{0, 10, 11, 10}, Case{5, 2, 3, 2}}) {
        auto s = Make();
        s->SetCountRange(c.value, c.min, c.max);
        EXPECT_EQ(s->Count(), c.shown) << c.min << ".." << c.max << " <- " << c.value;
    }
    auto s = Make();
    host::Engine::Instance().RunFrame();
    // The count 0 is at the maximum and already below the minimum 1, so neither button has
    // anywhere to go.
    s->SetCountRange(1, 1, 0);
    EXPECT_EQ(s->_text->text(), "0");
    EXPECT_FALSE(s->_add->interactable());
    EXPECT_FALSE(s->_sub->interactable());

    s->SetCountRange(2, 0, 9);
    s->SetMinCount(4);
    EXPECT_EQ(s->Count(), 2);
    s->SetCount(s->Count());
    EXPECT_EQ(s->Count(), 4);
    s->SetMaxCount(INT_MAX);
    s->SetCount(INT_MAX);
    // One more would overflow a signed int, so the tap has to leave the count as it is.
    s->OnClickAddButton();
    EXPECT_EQ(s->Count(), INT_MAX);
}

}  // namespace
}  // namespace Wamelo
