/*
 * Checks how an OkButton looks and reacts when it is turned off and on through its two entry
 * points. SetButtonActive() greys the picture and label by colour scheme and later restores the
 * colours the button had when it woke, while SwitchActive() tints the picture alone and ends on
 * white. Each test builds its own button through Make(), flips it, and reads back the colours, the
 * interactable flag, the tap counter or the logged errors.
 */
#include "game/foundation/dialogs/OkButton.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/engine/GameObject.h"
#include "host/ui/EventSystem.h"
#include "tests/game/support/GameFixture.h"

namespace Wamelo {
namespace {

using ::testing::ElementsAre;
using Scheme = OkButton::ButtonColor;

constexpr host::Color kTemplateImage{0.9f, 0.6f, 0.1f, 1.0f};
constexpr host::Color kTemplateText{0.2f, 0.3f, 0.4f, 0.8f};

// A button as its template builds it: picture, control and label set before it wakes.
class OkButtonTest : public testing::GameTest {
protected:
    // The object stays inactive until its fields are assigned, because a component added to an
    // active object wakes at once, before picture and label are there to take the original colours
    // from. Leaving out a part leaves its field null.
    host::Ref<OkButton> Make(Scheme scheme, bool withImage = true, bool withText = true) {
        auto object = host::GameObject::Create("OkButton");
        object->SetActive(false);
        auto button = object->AddComponent<OkButton>();
        button->_buttonColor = scheme;
        button->_button = object->AddComponent<host::Button>();
        button->_button->onClick().AddListener([this] { ++taps; });
        if (withImage) {
            button->_image = object->AddComponent<host::Image>();
            button->_image->SetColor(kTemplateImage);
        }
        if (withText) {
            auto label = host::GameObject::Create("Label");
            label->SetParent(object);
            button->_text = label->AddComponent<host::Text>();
            button->_text->SetColor(kTemplateText);
        }
        object->SetActive(true);
        return button;
    }
    // Goes through the pointer handler instead of invoking onClick() directly, so that a disabled
    // control can swallow the tap.
    void Tap(const host::Ref<OkButton>& b) {
        host::PointerEventData e;
        b->_button->OnPointerClick(e);
    }
    std::vector<std::string> Errors() {
        std::vector<std::string> out;
        for (const auto& e : recorder->Entries())
            if (e.level == Pallex::LogLevel::Error) out.push_back(e.message);
        return out;
    }
    int taps = 0;
};

TEST_F(OkButtonTest, GreyedLooksFollowTheSchemeAndTheTemplateColoursComeBack) {
    struct Case {
        Scheme scheme;
        host::Color32 text;
    };
    for (const auto& c :
         {Case{Scheme::Yellow, {160, 71, 29, 130}}, Case{Scheme::Brown, {255, 255, 255, 130}}}) {
        SCOPED_TRACE(static_cast<int>(c.scheme));
        auto b = Make(c.scheme);
        b->SetButtonActive(false);
        EXPECT_FALSE(b->_button->interactable());
        // The grey replaces the template colour instead of darkening it: 168 of 255 is about 0.66
        // in all three channels, while the label's alpha of 130 is about 0.51.
        EXPECT_EQ(b->_image->color(), host::Color(host::Color32{168, 168, 168, 255}));
        EXPECT_EQ(b->_text->color(), host::Color(c.text));
        b->SetButtonActive(true);
        EXPECT_TRUE(b->_button->interactable());
        EXPECT_EQ(b->_image->color(), kTemplateImage);
        EXPECT_EQ(b->_text->color(), kTemplateText);
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(OkButtonTest, AnUnknownSchemeIsLoggedAndOnlyTheControlChanges) {
    // The value 2 matches neither scheme, so the control is switched off while both colours keep
    // their template values.
    auto b = Make(static_cast<Scheme>(2));
    b->SetButtonActive(false);
    EXPECT_FALSE(b->_button->interactable());
    EXPECT_EQ(b->_image->color(), kTemplateImage);
    EXPECT_EQ(b->_text->color(), kTemplateText);
    EXPECT_THAT(Errors(), ElementsAre("Unknown ButtonColor: 2"));
}

TEST_F(OkButtonTest, WithoutPictureOrLabelTheEnabledLookIsWhite) {
    auto b = Make(Scheme::Yellow, false, false);
    EXPECT_EQ(b->originalImageColor, host::Color::White());
    EXPECT_EQ(b->originalTextColor, host::Color::White());
    b->SetButtonActive(false);
    b->SetButtonActive(true);
    EXPECT_TRUE(b->_button->interactable());
}

TEST_F(OkButtonTest, SwitchActiveGreysThePictureAndStopsTapsButKeepsTheLabel) {
    auto b = Make(Scheme::Yellow);
    b->SwitchActive(false);
    EXPECT_EQ(b->_image->color(), host::Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(b->_text->color(), kTemplateText);
    Tap(b);
    EXPECT_EQ(taps, 0);
    b->SwitchActive(true);
    // White, not kTemplateImage: this path does not bring back the 0.9, 0.6, 0.1 set in Make().
    EXPECT_EQ(b->_image->color(), host::Color::White());
    Tap(b);
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace Wamelo
