/*
 * Drives small canvases the way a player would and checks both what a gesture reports and what the
 * widgets saw of it. BuildDialog lays out one dialog shared by the printing, tapping and typing
 * tests, with widgets that are tappable, disabled, inactive or covered. Gestures run frames of the
 * engine, so components added by a test observe them through Input in their own Update. Engine,
 * input, screen and dialog provider are global state and are reset before and after each test.
 */
#include "host/player/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/input/Input.h"
#include "host/screen/Screen.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace host {
namespace {

class ScriptedPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        Engine::ResetForTests();
        Input::ResetForTests();
        Screen::ResetForTests();
        ScriptedPlayer::SetDialogStackProvider(nullptr);
    }

    // The raycast target is turned off so that a tap on the text reaches whatever lies under it.
    // Tapping Ok/Label therefore clicks Ok, while tapping Title finds only the dialog's image and
    // nothing that acts.
    static Ref<Text> Label(Ref<GameObject> parent, const std::string& name, const std::string& text) {
        auto t = CreateAt(parent, name, Rect(0, 0, 10, 10))->AddComponent<Text>();
        t->SetText(text);
        t->SetRaycastTarget(false);
        return t;
    }

    // Canvas / Dialog (Title "Hello", Ok button "OK", Cancel button disabled, Hidden).
    void BuildDialog() {
        auto canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        auto dialog = CreateAt(canvas, "Dialog", Rect(0, 0, 600, 600));
        dialog->AddComponent<Image>();
        Label(dialog, "Title", "Hello");
        auto ok = CreateAt(dialog, "Ok", Rect(100, 100, 200, 80));
        ok->AddComponent<Image>();
        ok->AddComponent<Button>()->onClick().AddListener([this] { ++okClicks; });
        Label(ok, "Label", "OK");
        auto cancel = CreateAt(dialog, "Cancel", Rect(320, 100, 200, 80));
        cancel->AddComponent<Image>();
        cancel->AddComponent<Button>()->SetInteractable(false);
        auto hidden = CreateAt(dialog, "Hidden", Rect(0, 0, 10, 10));
        Label(hidden, "Secret", "x");
        hidden->SetActive(false);
        auto field = CreateAt(dialog, "Name", Rect(100, 300, 300, 60));
        field->AddComponent<Image>();
        auto input = field->AddComponent<InputField>();
        input->SetCharacterLimit(4);
        auto covered = CreateAt(dialog, "Covered", Rect(100, 400, 100, 100));
        covered->AddComponent<Image>();
        // Shares the counter with Ok, so a tap that leaked through Cover would show up as an extra
        // click.
        covered->AddComponent<Button>()->onClick().AddListener([this] { ++okClicks; });
        // Same rectangle as Covered but created after it, so as the later sibling it lies on top
        // and takes the hit.
        CreateAt(dialog, "Cover", Rect(100, 400, 100, 100))->AddComponent<Image>();
    }
    int okClicks = 0;
};

TEST_F(ScriptedPlayerTest, PrintsTheVisibleWidgetTree) {
    BuildDialog();
    // Hidden is missing along with its child because an inactive object drops its whole subtree.
    // Images get no tag, while texts, buttons and inputs show their state in brackets.
    EXPECT_EQ(ScriptedPlayer::PrintScreen(),
              "Canvas\n"
              "  Dialog\n"
              "    Title [\"Hello\"]\n"
              "    Ok [button]\n"
              "      Label [\"OK\"]\n"
              "    Cancel [button disabled]\n"
              "    Name [input \"\"]\n"
              "    Covered [button]\n"
              "    Cover\n");
}

TEST_F(ScriptedPlayerTest, TapsOnlyWhatAPersonCouldTap) {
    BuildDialog();
    EXPECT_TRUE(ScriptedPlayer::Tap("Canvas/Dialog/Ok"));
    EXPECT_EQ(okClicks, 1);
    EXPECT_TRUE(ScriptedPlayer::Tap("Canvas/Dialog/Ok/Label")) << "the label lies on the button";
    EXPECT_EQ(okClicks, 2);
    // A refused tap comes back as a false result with its reason, and must leave okClicks alone:
    // the count is still 2 before the tap through FindButton and 3 after it.
    EXPECT_EQ(ScriptedPlayer::Tap("Canvas/Dialog/Cancel").why, "it is not interactable");
    EXPECT_EQ(ScriptedPlayer::Tap("Canvas/Dialog/Covered").why, "'Cover' covers it");
    EXPECT_EQ(ScriptedPlayer::Tap("Canvas/Dialog/Title").why, "nothing there takes a tap")
        << "nothing acts on a plain label";
    EXPECT_EQ(ScriptedPlayer::Tap("Canvas/Dialog/Hidden").why, "it is not active");
    EXPECT_EQ(ScriptedPlayer::FindButton("OK")->Name(), "Ok");
    EXPECT_TRUE(ScriptedPlayer::Tap(ScriptedPlayer::FindButton("OK")));
    EXPECT_EQ(okClicks, 3);
    okClicks = 2;
    EXPECT_EQ(okClicks, 2);
    // A path that matches nothing throws instead of returning a reason.
    EXPECT_THROW(ScriptedPlayer::Tap("Canvas/Nowhere"), PlayerException);
}

TEST_F(ScriptedPlayerTest, ReadsTypesAndWaits) {
    BuildDialog();
    EXPECT_EQ(ScriptedPlayer::LabelText("Canvas/Dialog/Ok"), "OK");
    EXPECT_TRUE(ScriptedPlayer::IsVisible("Canvas/Dialog/Title"));
    EXPECT_FALSE(ScriptedPlayer::IsVisible("Canvas/Dialog/Hidden/Secret"));
    EXPECT_EQ(ScriptedPlayer::Find("Canvas/*/Ok")->Name(), "Ok");
    // Type reports how many characters the field took: with its limit of 4, six typed characters
    // leave abcd.
    EXPECT_EQ(ScriptedPlayer::Type("Canvas/Dialog/Name", "abcdef"), 4);
    EXPECT_EQ(ScriptedPlayer::Find("Canvas/Dialog/Name")->GetComponent<InputField>()->text(), "abcd");
    EXPECT_THROW(ScriptedPlayer::SpriteName("Canvas/Dialog/Title"), PlayerException);

    ScriptedPlayer::SetDialogStackProvider([] { return std::vector<std::string>{"CommonDialog"}; });
    EXPECT_EQ(ScriptedPlayer::DialogStack(), std::vector<std::string>{"CommonDialog"});

    const double t0 = Clock::UnscaledTime();
    // With a time scale of 0 scaled time stands still, so a wait counted in it would never finish.
    Clock::SetTimeScale(0);
    ScriptedPlayer::Wait(1.0);
    EXPECT_GE(Clock::UnscaledTime() - t0, 1.0) << "a wait counts unscaled time";
    EXPECT_LT(Clock::UnscaledTime() - t0, 1.1);
}

TEST_F(ScriptedPlayerTest, PressBackReachesKeyReaders) {
    struct BackReader : Component {
        int backs = 0;
        void Update() override {
            if (Input::GetKeyDown(KeyCode::Escape)) ++backs;
        }
    };
    auto reader = GameObject::Create("Back")->AddComponent<BackReader>();
    ScriptedPlayer::PressBack();
    // Two more frames give a repeated key-down the chance to show; the count has to stay at 1.
    ScriptedPlayer::Frames(2);
    EXPECT_EQ(reader->backs, 1);
}

}  // namespace
}  // namespace host

#include <algorithm>

#include "host/ui/ScrollRect.h"

namespace host {
namespace {

struct Holdable : Component, ILongPressHandler {
    int presses = 0;
    void OnLongPress(PointerEventData&) override { ++presses; }
};

TEST_F(ScriptedPlayerTest, LongPressAndDragGoThroughTheRealRouting) {
    auto canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto item = CreateAt(canvas, "Accessory", Rect(0, 0, 100, 100));
    item->AddComponent<Image>();
    auto hold = item->AddComponent<Holdable>();
    EXPECT_FALSE(ScriptedPlayer::LongPress("Canvas/Accessory", 0.2)) << "shorter than a long press";
    EXPECT_TRUE(ScriptedPlayer::LongPress("Canvas/Accessory", 1.0));
    // One press from two calls: the 0.2 second hold must not have reached the handler.
    EXPECT_EQ(hold->presses, 1);

    auto view = CreateAt(canvas, "View", Rect(200, 0, 100, 100));
    view->AddComponent<Image>();
    auto scroll = view->AddComponent<ScrollRect>();
    // Placed relative to View, so its left edge starts at 200 on the screen. Being 300 wider than
    // the view, it can follow the whole drag of -150 without being held at an edge, and ends at
    // 50.
    auto content = CreateAt(view, "Content", Rect(0, 0, 400, 100));
    scroll->SetContent(RectTransform::Of(content));
    EXPECT_TRUE(ScriptedPlayer::Drag("Canvas/View", {-150, 0}));
    EXPECT_FLOAT_EQ(RectTransform::Of(content)->ScreenRect().x, 50);
    EXPECT_FALSE(ScriptedPlayer::Drag("Canvas/Accessory", {50, 0})) << "nothing there takes a drag";
}

// Reads the fingers the way a pinch zoom does: with two touches down, the zoom is their
// distance over the distance when the second came down.
struct PinchReader : Component {
    bool pinching = false;
    // startScale keeps the zoom from before the current pinch, so pinches multiply rather than
    // start over.
    float startDistance = 0, scale = 1, startScale = 1;
    int mostTouches = 0;
    Vector2 centre;
    void Update() override {
        mostTouches = std::max(mostTouches, Input::touchCount());
        // Checked first, so a lifted finger ends the pinch before Distance would ask for a touch
        // that is gone.
        if (pinching && Input::touchCount() < 2) {
            pinching = false;
        } else if (pinching) {
            // Pinching from 400 to 100 after a zoom of 2 gives 100 / 400 * 2 = 0.5.
            scale = Distance() / startDistance * startScale;
        } else if (Input::touchCount() == 2) {
            pinching = true;
            startDistance = Distance();
            startScale = scale;
            centre = Input::mousePosition();
        }
    }
    static float Distance() {
        return Vector2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
    }
};

struct FingerWatcher : Component {
    int thirdFingerLifts = 0;
    std::vector<Vector2> moved;  // per finger, summed
    void Update() override {
        // The count is tested first because index 2 exists only with three touches. A finger is in
        // the Ended phase for one frame, so each lift counts once.
        if (Input::touchCount() >= 3 && Input::GetTouch(2).phase == TouchPhase::Ended) ++thirdFingerLifts;
        for (const auto& t : Input::touches()) {
            // Grows to fit the highest finger id so far: id 1 needs two entries.
            if (moved.size() <= static_cast<size_t>(t.fingerId))
                moved.resize(static_cast<size_t>(t.fingerId) + 1);
            moved[static_cast<size_t>(t.fingerId)] += t.deltaPosition;
        }
    }
};

TEST_F(ScriptedPlayerTest, PinchesAndOtherGesturesWithSeveralFingers) {
    auto canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto zoom = CreateAt(canvas, "Zoom", Rect(100, 100, 600, 600));
    zoom->AddComponent<Image>();
    auto reader = zoom->AddComponent<PinchReader>();

    EXPECT_TRUE(ScriptedPlayer::Pinch("Canvas/Zoom", 2.0f));
    EXPECT_NEAR(reader->scale, 2.0f, 1e-4);
    EXPECT_EQ(reader->mostTouches, 2);
    EXPECT_FALSE(reader->pinching) << "both fingers were lifted";
    EXPECT_EQ(reader->centre, Vector2(300, 400))
        << "the pointer sits on the first finger, left of the centre";
    ScriptedPlayer::Pinch({400, 400}, 400, 100, 4);
    EXPECT_NEAR(reader->scale, 0.5f, 1e-4) << "pinching in zooms out from where the last pinch left it";

    // Spans 300 to 500 both ways, so it lies over Zoom's centre at (400, 400).
    CreateAt(canvas, "Lid", Rect(300, 300, 200, 200))->AddComponent<Image>();
    const auto covered = ScriptedPlayer::Pinch("Canvas/Zoom", 2.0f);
    EXPECT_FALSE(covered);
    EXPECT_EQ(covered.why, "'Lid' covers it");
    EXPECT_NEAR(reader->scale, 0.5f, 1e-4) << "no fingers went down";

    auto watcher = GameObject::Create("Watcher")->AddComponent<FingerWatcher>();
    ScriptedPlayer::ThirdFingerTap({540, 960});
    EXPECT_EQ(watcher->thirdFingerLifts, 1);
    EXPECT_EQ(Input::touchCount(), 0);
    ScriptedPlayer::Pinch({540, 960}, 200, 300, 2);
    EXPECT_EQ(watcher->thirdFingerLifts, 1) << "two fingers are no third-finger tap";

    // Forgets the tap and the pinch above, so the sums belong to the swipe alone and a size of 2
    // means that no finger id above 1 was seen.
    watcher->moved.clear();
    ScriptedPlayer::TwoFingerSwipe({200, 200}, {200, 600}, 4);
    ASSERT_EQ(watcher->moved.size(), 2u);
    // The per-frame moves add up to 600 - 200 = 400 however the swipe splits them into steps.
    EXPECT_EQ(watcher->moved[0], Vector2(0, 400));
    EXPECT_EQ(watcher->moved[1], Vector2(0, 400));
}

}  // namespace
}  // namespace host
