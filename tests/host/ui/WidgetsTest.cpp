/*
 * Drives the widgets as a user would, with queued touches or typed text, and compares their
 * values, callbacks and places on screen. Touches take effect when frames run, so each gesture is
 * followed by enough frames for its events. Setters such as SetValue are checked at once, mostly
 * for clamping. The capture test reads pixels back to see what was drawn and at which point of the
 * frame.
 */
#include "UiFixture.h"
#include "host/graphics/Graphics.h"
#include "host/ui/ScreenCapture.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Selectable.h"

namespace host::testing {
namespace {

class WidgetsTest : public UiTest {};

TEST_F(WidgetsTest, ToggleGroupKeepsOneOnAndSliderFollowsThePointer) {
    auto canvas = MakeCanvas();
    auto group = canvas->AddComponent<ToggleGroup>();
    std::vector<Ref<Toggle>> toggles;
    for (int i = 0; i < 3; ++i) {
        // The toggles stand side by side, 100 px each, so a tap at x = 150 lands on T1.
        auto o = MakeAt(canvas, "T" + std::to_string(i), Rect(static_cast<float>(i) * 100, 0, 100, 100));
        o->AddComponent<Image>();
        auto t = o->AddComponent<Toggle>();
        t->SetGroup(group);
        toggles.push_back(t);
    }
    toggles[0]->SetIsOn(true);
    std::vector<bool> changes;
    // The listener is on T1 alone and is added after T0 was switched on, so the list holds T1's
    // own changes. Its single entry after two taps shows that the second tap raised no event.
    toggles[1]->onValueChanged().AddListener([&](bool on) { changes.push_back(on); });
    TapAt({150, 50});
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    TapAt({150, 50});
    EXPECT_TRUE(toggles[1]->isOn()) << "the one that is on stays on";
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_EQ(group->ActiveToggles().size(), 1u);

    auto so = MakeAt(canvas, "Slider", Rect(0, 200, 200, 20));
    so->AddComponent<Image>();
    auto slider = so->AddComponent<Slider>();
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    Input::QueueTouchDown(0, {50, 210});
    Input::QueueTouchMove(0, {71, 210});
    Input::QueueTouchMove(0, {151, 210});
    Input::QueueTouchUp(0);
    // Four touch events are queued, and the fifth frame is one to spare. The last move gives 151 /
    // 200 × 10 = 7.55, which whole numbers round to 8.
    Frames(5);
    EXPECT_FLOAT_EQ(slider->value(), 8);  // 151 of 200, rounded
    // A value above the maximum is clamped to it, here from 42 to 10.
    slider->SetValue(42);
    EXPECT_FLOAT_EQ(slider->value(), 10);
}

TEST_F(WidgetsTest, InputFieldTakesWhatItsTypeAndLimitAllow) {
    auto canvas = MakeCanvas();
    auto o = MakeAt(canvas, "Field", Rect(0, 0, 200, 50));
    o->AddComponent<Image>();
    auto field = o->AddComponent<InputField>();
    auto label = MakeAt(o, "Text", Rect(0, 0, 200, 50))->AddComponent<Text>();
    field->SetTextComponent(label);
    std::vector<std::string> ends;
    field->onEndEdit().AddListener([&](const std::string& s) { ends.push_back(s); });

    struct Case {
        InputField::ContentType type;
        int limit;
        std::string typed, kept;
    };
    // A limit of 0 means no limit. A minus is kept at the front but dropped later on, and a second
    // decimal point is dropped while the digits after it stay.
    const Case cases[] = {
        {InputField::ContentType::Standard, 0, "Hello there", "Hello there"},
        {InputField::ContentType::Standard, 5, "Hello there", "Hello"},
        {InputField::ContentType::IntegerNumber, 0, "-12a3-4", "-1234"},
        {InputField::ContentType::DecimalNumber, 0, "1.2.3", "1.23"},
        {InputField::ContentType::Alphanumeric, 0, "a b_c9", "abc9"},
        {InputField::ContentType::Pin, 4, "12345", "1234"},
    };
    for (const auto& c : cases) {
        // Typing adds to the text already there, so each case has to start from an empty field.
        field->SetTextWithoutNotify("");
        field->SetContentType(c.type);
        field->SetCharacterLimit(c.limit);
        field->ActivateInputField();
        field->Type(c.typed);
        EXPECT_EQ(field->text(), c.kept) << c.typed;
    }
    // This depends on the Pin case being last in the table. The stars are in the label alone: the
    // field still holds 1234, which is what Submit hands to the listener.
    EXPECT_EQ(label->text(), "****") << "a pin shows stars";
    field->Submit();
    EXPECT_EQ(ends, std::vector<std::string>{"1234"});
    field->SetInteractable(false);
    EXPECT_EQ(field->Type("5"), 0);
}

TEST_F(WidgetsTest, GridLayoutPlacesCellsRowByRow) {
    auto canvas = MakeCanvas();
    auto grid = MakeAt(canvas, "Grid", Rect(0, 0, 250, 400));
    auto layout = grid->AddComponent<GridLayoutGroup>();
    layout->SetCellSize({100, 50});
    layout->SetSpacing({10, 5});
    // The expected places show 20 to be the left padding and 30 the top one.
    layout->SetPadding({20, 0, 30, 0});
    for (int i = 0; i < 3; ++i) MakeAt(grid, "C" + std::to_string(i), Rect(0, 0, 1, 1));
    EXPECT_EQ(layout->ColumnCount(), 2);  // (250 - 20 + 10) / 110
    // The cells were made 1 × 1 at the corner; their places are read after a frame, once the
    // layout has set them.
    Frames(1);
    const auto cells = grid->Children();
    EXPECT_EQ(RectTransform::Of(cells[0])->ScreenRect(), Rect(20, 400 - 30 - 50, 100, 50));
    // Rows fill from the top. The second column starts at 20 + 100 + 10 = 130, and the second row
    // at 320 - 50 - 5 = 265.
    EXPECT_EQ(RectTransform::Of(cells[1])->ScreenRect(), Rect(130, 320, 100, 50));
    EXPECT_EQ(RectTransform::Of(cells[2])->ScreenRect(), Rect(20, 265, 100, 50));
    EXPECT_EQ(layout->PreferredSize(), Vector2(20 + 210, 30 + 105));
}

TEST_F(WidgetsTest, ScreenCaptureDrawsVisibleImagesAtScreenSize) {
    auto canvas = MakeCanvas();
    auto tex = std::make_shared<Texture2D>(2, 2, Color32{255, 0, 0, 255});
    tex->SetFilterMode(FilterMode::Point);
    auto red = MakeImage(canvas, "Red", Rect(10, 20, 30, 40));
    red->SetSprite(Sprite::FromTexture(tex));
    auto faded = MakeAt(canvas, "Faded", Rect(100, 100, 10, 10));
    faded->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    faded->AddComponent<Image>()->SetColor(Color(0, 0, 1, 1));
    MakeImage(canvas, "Hidden", Rect(200, 200, 10, 10))->gameObject().SetActive(false);

    const auto shot = ScreenCapture::CaptureScreenshotAsTexture();
    EXPECT_EQ(shot->width(), 400);
    EXPECT_EQ(shot->height(), 800);
    // Pixels count from the lower left, as rectangles do. (10, 20) and (39, 59) are the image's
    // first and last pixels, and (40, 60) is just past its corner.
    EXPECT_EQ(shot->GetPixel32(10, 20), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(shot->GetPixel32(39, 59), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(shot->GetPixel32(40, 60), (Color32{0, 0, 0, 255}));
    const Color32 half = shot->GetPixel32(105, 105);
    // Half of 255 over black is 127.5, so the tolerance of 1 accepts rounding either way.
    EXPECT_NEAR(half.b, 128, 1);
    EXPECT_EQ(shot->GetPixel32(205, 205), (Color32{0, 0, 0, 255}));

    // At the end of the frame the capture sees what the frame's updates changed.
    struct Mover : Component {
        Ref<Image> target;
        void Update() override { target->SetColor(Color(0, 1, 0, 1)); }
    };
    // The target is set before any frame runs, since Update uses it without a check.
    canvas->AddComponent<Mover>()->target = red;
    TexturePtr later;
    // The callback writes to a local by reference, so the frame that runs it has to come before
    // this test returns.
    ScreenCapture::CaptureAtEndOfFrame([&](TexturePtr t) { later = std::move(t); });
    EXPECT_FALSE(later);
    Frames(1);
    ASSERT_TRUE(later);
    // The tint multiplies the texture channel by channel, and red times green leaves 0 in each. A
    // capture taken before Update would still be red.
    EXPECT_EQ(later->GetPixel32(10, 20), (Color32{0, 0, 0, 255})) << "red tinted green is black";
}

TEST_F(WidgetsTest, ImageNativeSizeAndFill) {
    auto canvas = MakeCanvas();
    auto img = MakeImage(canvas, "I", Rect(0, 0, 1, 1));
    // With 200 given here, the native size is half the texture's pixels: 64 × 32 becomes 32 × 16.
    img->SetSprite(Sprite::FromTexture(std::make_shared<Texture2D>(64, 32), 200));
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->sizeDelta(), Vector2(32, 16));
    img->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 1);
}

}  // namespace
}  // namespace host::testing

namespace host::testing {
namespace {

class ChoiceWidgetsTest : public UiTest {};

TEST_F(ChoiceWidgetsTest, DropdownOpensAListOfItemsAndTheTappedOneIsChosen) {
    auto canvas = MakeCanvas();
    auto o = MakeAt(canvas, "Year", Rect(0, 600, 300, 60));
    o->AddComponent<Image>();
    auto dd = o->AddComponent<Dropdown>();
    auto caption = MakeAt(o, "Label", Rect(0, 600, 300, 60))->AddComponent<Text>();
    // This keeps the caption out of raycasts, so it can't take a tap meant for the field.
    caption->SetRaycastTarget(false);
    dd->SetCaptionText(caption);
    dd->AddOptions({"", "2026", "2025"});
    std::vector<int> chosen;
    dd->onValueChanged().AddListener([&](int v) { chosen.push_back(v); });

    TapAt({150, 630});
    ASSERT_TRUE(dd->IsExpanded());
    auto list = o->FindChild("Dropdown List");
    // The list is a child of the field, found by name. The test stops here if it is absent, as the
    // next lines use it.
    ASSERT_TRUE(list);
    ASSERT_EQ(list->ChildCount(), 3);
    EXPECT_EQ(list->GetChild(2)->Name(), "Item 2: 2025");
    // Items hang below the field, 60 px each: item 2 spans 420..480.
    TapAt({150, 450});
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(dd->value(), 2);
    EXPECT_EQ(caption->text(), "2025");
    // One entry shows that opening the list raised no change, just the choice did.
    EXPECT_EQ(chosen, std::vector<int>{2});
    // Three options give indexes 0 to 2, so 7 ends up as 2.
    dd->SetValue(7);
    EXPECT_EQ(dd->value(), 2) << "clamped to the options";
    dd->SetInteractable(false);
    TapAt({150, 630});
    EXPECT_FALSE(dd->IsExpanded());
}

TEST_F(ChoiceWidgetsTest, ScrollbarMovesByTheDragOverItsFreeTravelInSteps) {
    auto canvas = MakeCanvas();
    auto o = MakeAt(canvas, "Bar", Rect(0, 0, 20, 200));
    o->AddComponent<Image>();
    auto bar = o->AddComponent<Scrollbar>();
    // The handle takes half of the 200 px bar and the other half is left to move in.
    bar->SetSize(0.5f);  // 100 px of travel
    Input::QueueTouchDown(0, {10, 50});
    Input::QueueTouchMove(0, {10, 75});
    Input::QueueTouchUp(0);
    Frames(4);
    // The value follows the distance dragged, not the pointer's place on the bar: 25 px of 100 is
    // 0.25.
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    // Setting the steps snaps the present value too. 0.25 is halfway between 0 and 0.5 and goes
    // up.
    bar->SetNumberOfSteps(3);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f) << "steps of 0, 0.5 and 1";
    bar->SetValue(-3);
    EXPECT_FLOAT_EQ(bar->value(), 0);
}

}  // namespace
}  // namespace host::testing
