/*
 * Exercises the small widgets of the game's UI one by one, with each test building a control by
 * hand on a fake canvas, assigning its parts directly, and driving it by a queued tap or a direct
 * call. The base fixture first sets up the message texts, a fixed local clock, the sound manager
 * and the canvas, so labels, ages and played cues have exact expected values. The birthday tests
 * add a real dialog stack on top, because a refused entry is reported through a dialog. Clock,
 * input, master data, audio log and dialogs are static state shared between tests, which is why
 * set-up and tear-down reset them. A control's fields must be assigned before the first frame
 * runs, since that frame starts it.
 */
#include "game/foundation/widgets/SmallControls.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/foundation/dialogs/CommonDialog.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/dialogs/DialogTemplates.h"
#include "game/foundation/language/LanguageManager.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/home/HomeTemplates.h"
#include "game/home/editor/DecoDataRepository.h"
#include "game/items/ItemTemplates.h"
#include "game/journey/JourneyTemplates.h"
#include "game/journey/travel/TutorialManager.h"
#include "host/assets/Resources.h"
#include "host/audio/AudioSource.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "host/input/Input.h"
#include "host/screen/Screen.h"
#include "host/tasks/WorkerPool.h"
#include "host/ui/Canvas.h"
#include "host/ui/RectTransform.h"
#include "tests/game/foundation/widgets/WidgetFixture.h"

namespace Wamelo {
namespace {

using ::testing::ElementsAre;

// 2025-03-15 12:00 at nine hours east of UTC.
constexpr std::int64_t kMarch2025 = 1742007600;

// A screen with a canvas, a local clock in March 2025, the message texts the labels use and
// a sound manager whose played cues can be read back.
class SmallControlsTest : public testing::WidgetTest {
protected:
    // The sound manager gets its sources and clips before Initialize, and the audio log is cleared
    // last, so a cue logged during start-up can't show up in Cues().
    void SetUp() override {
        WidgetTest::SetUp();
        WameloMasterData::ResetForTests();
        WameloMasterData::Init({{UnixTimer::MSGDAYSID, "{0} days left"}}, true);
        // Nine hours is 32400 seconds. The local date decides the month used for ages, so the
        // offset has to be set for the results to hold on a machine in any time zone.
        host::Clock::SetLocalOffsetSeconds(9 * 3600);
        SetNow(kMarch2025);

        auto object = host::GameObject::Create("SoundManager");
        auto sound = object->AddComponent<SoundManager>();
        sound->audioSourceBGM = host::GameObject::Create("BGM")->AddComponent<host::AudioSource>();
        sound->audioSourceSE = host::GameObject::Create("SE")->AddComponent<host::AudioSource>();
        sound->_mainBgm = Clip("main");
        sound->_okButtonSe = Clip("ok");
        sound->_select = Clip("select");
        sound->_checkBoxOnSe = Clip("on");
        sound->_checkBoxOffSe = Clip("off");
        ASSERT_TRUE(sound->Initialize().IsCompletedSuccessfully());
        canvas = host::GameObject::Create("Canvas");
        canvas->AddComponent<host::Canvas>();
        host::AudioLog::Clear();
    }
    // The engine goes first, taking the objects with it, before the master data they draw their
    // texts from is reset.
    void TearDown() override {
        host::Engine::ResetForTests();
        host::Input::ResetForTests();
        WameloMasterData::ResetForTests();
        host::AudioLog::Clear();
        WidgetTest::TearDown();
    }
    // The name given here is the one Cues() reports, so a test compares against "ok" or "select"
    // and not against a clip object.
    static host::AudioClipPtr Clip(std::string name) { return std::make_shared<host::AudioClip>(std::move(name), 0.2f); }
    // Takes whole seconds, as the tests write their times, while the clock wants milliseconds.
    static void SetNow(std::int64_t unix) { host::Clock::SetUnixTimeMilliseconds(unix * 1000); }
    static std::vector<std::string> Cues() { return host::AudioLog::PlayedClips(); }
    host::Ref<host::GameObject> At(const std::string& name, host::Rect r) { return host::CreateAt(canvas, name, r); }
    // Queues press and release together; the frames after it let the input system deliver both and
    // the button react before the test looks at the result.
    static void TapAt(host::Vector2 p) {
        host::Input::QueueTouchDown(0, p);
        host::Input::QueueTouchUp(0);
        Frames(3);
    }

    host::Ref<host::GameObject> canvas;
};

// ---- birth year and month ----

class BirthdayTest : public SmallControlsTest {
protected:
    // The drop-downs and the listener are attached before the single frame at the end. The tests
    // read the lists straight after set-up, so the picker must have filled them by then.
    void SetUp() override {
        SmallControlsTest::SetUp();
        picker = At("Birthday", {0, 0, 400, 200})->AddComponent<BirthdayDropDown>();
        picker->_yearsDropdown = At("Years", {0, 0, 200, 50})->AddComponent<host::Dropdown>();
        picker->_monthDropdown = At("Month", {200, 0, 200, 50})->AddComponent<host::Dropdown>();
        picker->OnRegister.AddListener([this](int y, int m, int age) { registered.push_back({y, m, age}); });
        // The invalid-input notice is a real common dialog on the dialog stack.
        host::Resources::ResetForTests();
        DialogManager::ResetForTests();
        BaseSceneHeader::ResetForTests();
        RegisterDialogTemplates();
        RegisterItemTemplates();
        RegisterJourneyTemplates();
        RegisterHomeTemplates();
        TutorialManager::SetIsEndTutorial(true);
        // Texts 10108 and 10185 are the head and wording that Notices() is expected to return for
        // a refused registration.
        WameloMasterData::Init({{1000, "OK"}, {10108, "Invalid input"}, {10185, "Check the date"}}, false);
        LanguageManager::Instance()->Initialize();
        dialogRoot = At("DialogRoot", {0, 0, 400, 800});
        DialogManager::SetRoot(dialogRoot->GetComponent<host::RectTransform>());
        Frames(1);
    }
    // Dialogs and resources go before the base tear-down, which destroys the engine objects the
    // dialog stack is rooted in.
    void TearDown() override {
        DialogManager::ResetForTests();
        host::Resources::ResetForTests();
        SmallControlsTest::TearDown();
    }
    // The notices now on the stack, as (title, text), bottom first.
    std::vector<std::pair<std::string, std::string>> Notices() const {
        // A notice is opened asynchronously, so the pending work is finished and a few frames run
        // before the children are read. Without that, the newest dialog could be missing from the
        // result.
        host::WorkerPool::WaitIdle();
        Frames(3);
        std::vector<std::pair<std::string, std::string>> out;
        // Children without a CommonDialog are passed over, so anything else under the root doesn't
        // count as a notice.
        for (const auto& child : dialogRoot->Children())
            if (auto d = child->GetComponent<CommonDialog>()) out.push_back({d->_head->text(), d->_wording->text()});
        return out;
    }

    // Chooses the entry with this text as the player would: the drop-down's change runs.
    static void Choose(const host::Ref<host::Dropdown>& d, const std::string& text) {
        // Looks the entry up by text because its index depends on the list: with the blank at 0
        // and 2025 at 1, "1990" sits at index 36.
        auto& options = d->options();
        for (std::size_t i = 0; i < options.size(); ++i)
            if (options[i].text == text) {
                d->SetValue(static_cast<int>(i));
                return;
            }
        // FAIL leaves only this helper, so the calling test goes on after the failure is recorded.
        // It also requires the helper to return void.
        FAIL() << "no entry " << text;
    }
    static std::vector<std::string> Texts(const host::Ref<host::Dropdown>& d) {
        std::vector<std::string> out;
        for (const auto& o : d->options()) out.push_back(o.text);
        return out;
    }

    host::Ref<BirthdayDropDown> picker;
    host::Ref<host::GameObject> dialogRoot;
    std::vector<std::vector<int>> registered;
};

// The list is built from the clock's year. Entry k holds the year 2026 - k for k from 1 to 100, so
// 2025 comes first and 1926 last, and the blank makes it 101 entries.
TEST_F(BirthdayTest, ListsAHundredYearsNewestFirstAndTwelveMonthsEachAfterABlank) {
    const auto years = Texts(picker->_yearsDropdown);
    ASSERT_EQ(years.size(), 101u);
    EXPECT_EQ(years[0], "");
    EXPECT_EQ(years[1], "2025");
    EXPECT_EQ(years[2], "2024");
    EXPECT_EQ(years[100], "1926");
    EXPECT_THAT(Texts(picker->_monthDropdown),
                ElementsAre("", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"));
}

// The age is the difference in years, less one unless the current month is already past the birth
// month. In March 2025, 2000/2 gives 25, while 2000/3 and 2000/4 give 24. A birth in the current
// month of this year gives -1, and 1926/12 gives 99 - 1 = 98.
TEST_F(BirthdayTest, TheBirthMonthItselfCountsAsNotYetReached) {
    struct Case {
        int year, month, age;
    };
    for (const Case c : {Case{2000, 3, 24}, Case{2000, 2, 25}, Case{2000, 4, 24}, Case{2025, 3, -1},
                         Case{2025, 2, 0}, Case{2025, 1, 0}, Case{1926, 12, 98}})
        EXPECT_EQ(BirthdayDropDown::CalcAge(c.year, c.month), c.age) << c.year << "/" << c.month;
    // Early on the first of the month, local time, is already that month.
    SetNow(1740754800);  // 2025-03-01 00:00 local
    EXPECT_EQ(BirthdayDropDown::CalcAge(2000, 2), 25);
    SetNow(1740754799);  // one second earlier: still February, the birth month
    EXPECT_EQ(BirthdayDropDown::CalcAge(2000, 2), 24);
}

// Three refused taps and one accepted tap. Each refusal adds one notice and raises no event.
TEST_F(BirthdayTest, RegisterRaisesTheChoiceOnlyWithBothPartsAndAnAgeOfAtLeastZero) {
    picker->OnTapRegisterButton();  // nothing chosen
    Choose(picker->_yearsDropdown, "2025");
    picker->OnTapRegisterButton();  // no month
    Choose(picker->_monthDropdown, "3");
    picker->OnTapRegisterButton();  // this very month: -1
    EXPECT_TRUE(registered.empty());
    using Notice = std::pair<std::string, std::string>;
    EXPECT_EQ(Notices(), std::vector<Notice>(3, Notice{"Invalid input", "Check the date"}));
    // The notices stack up instead of replacing each other, and the accepted tap below leaves the
    // count at three.
    EXPECT_EQ(DialogManager::GetDialogCount(), 3);

    Choose(picker->_monthDropdown, "2");
    picker->OnTapRegisterButton();
    // February 2025 seen from March is age 0, the lowest age that passes.
    EXPECT_EQ(registered, (std::vector<std::vector<int>>{{2025, 2, 0}}));
    EXPECT_EQ(DialogManager::GetDialogCount(), 3);
    // Four "ok" cues belong to the four taps, refused ones included, and three "select" cues to
    // the three changes of a drop-down.
    EXPECT_THAT(Cues(), ElementsAre("ok", "select", "ok", "select", "ok", "select", "ok"));
}

// Going back to the blank doesn't clear the stored year or month, so a registration still goes
// through with the earlier choice. For 1990/11 the age is 35 - 1 = 34, as November lies ahead of
// March.
TEST_F(BirthdayTest, TheBlankEntryKeepsWhatWasChosen) {
    Choose(picker->_yearsDropdown, "");
    // Zero stands for no year chosen yet.
    EXPECT_EQ(picker->_years, 0);
    Choose(picker->_yearsDropdown, "1990");
    Choose(picker->_monthDropdown, "11");
    Choose(picker->_yearsDropdown, "");
    Choose(picker->_monthDropdown, "");
    EXPECT_EQ(picker->_years, 1990);
    EXPECT_EQ(picker->_month, 11);
    picker->OnTapRegisterButton();
    EXPECT_EQ(registered, (std::vector<std::vector<int>>{{1990, 11, 34}}));
}

// ---- countdown ----

TEST_F(SmallControlsTest, TheCountdownShowsDaysAboveOneDayElseHoursMinutesSeconds) {
    auto timer = At("Timer", {0, 0, 100, 20})->AddComponent<UnixTimer>();
    timer->_timer = timer->gameObject().AddComponent<host::Text>();
    struct Case {
        std::int64_t before;
        const char* text;
    };
    for (const Case c : {Case{90000, "1 days left"}, Case{86401, "1 days left"}, Case{86400 * 3 - 1, "2 days left"},
                         Case{86400, "24:00:00"}, Case{3725, "01:02:05"}, Case{59, "00:00:59"}, Case{0, "00:00:00"},
                         Case{-3600, "00:00:00"}}) {
        // SetTimer takes the moment the countdown ends, not a duration, and updates the label at
        // once without a frame.
        timer->SetTimer(kMarch2025 + c.before);
        EXPECT_EQ(timer->_timer->text(), c.text) << c.before;
        // An end that has already passed leaves the remaining time at 0, never below.
        EXPECT_EQ(timer->_currentTime, c.before < 0 ? 0 : c.before);
    }
}

// The remaining time is taken anew from the clock: one second on, 3 becomes 2. At ten seconds the
// end is seven seconds past, yet the label reads zero and the component stays enabled.
TEST_F(SmallControlsTest, TheCountdownFollowsTheClockEachFrameAndStaysAtZero) {
    auto timer = At("Timer", {0, 0, 100, 20})->AddComponent<UnixTimer>();
    timer->_timer = timer->gameObject().AddComponent<host::Text>();
    timer->SetTimer(kMarch2025 + 3);
    EXPECT_EQ(timer->_timer->text(), "00:00:03");
    SetNow(kMarch2025 + 1);
    Frames(1);
    EXPECT_EQ(timer->_timer->text(), "00:00:02");
    SetNow(kMarch2025 + 10);
    Frames(1);
    EXPECT_EQ(timer->_timer->text(), "00:00:00");
    EXPECT_TRUE(timer->IsActiveAndEnabled());
}

// ---- text switcher ----

TEST_F(SmallControlsTest, ATapMovesTheSwitcherToTheNextTextWrappingToTheFirst) {
    auto object = At("Switcher", {100, 100, 200, 60});
    object->AddComponent<host::Image>();
    auto switcher = object->AddComponent<TextSwitcher>();
    switcher->_text = At("Label", {100, 100, 10, 10})->AddComponent<host::Text>();
    switcher->_button = object->AddComponent<host::Button>();
    std::vector<int> reported;
    // The listener is attached before SetValue(2), yet only the keys 0 and 1 from the two taps are
    // reported. Setting a value from code therefore raises no event and plays no cue.
    switcher->OnTapButtonEvent.AddListener([&](int key) { reported.push_back(key); });
    switcher->AddText(0, "All");
    switcher->AddText(1, "Food");
    switcher->AddText(2, "Toys");
    switcher->SetValue(2);
    // The frame starts the switcher, and the entry selected before it must survive that start.
    Frames(1);
    EXPECT_EQ(switcher->_text->text(), "Toys");

    TapAt({200, 130});
    EXPECT_EQ(switcher->_currentIndex, 0);
    EXPECT_EQ(switcher->_text->text(), "All");
    TapAt({200, 130});
    EXPECT_EQ(switcher->_text->text(), "Food");
    EXPECT_THAT(reported, ElementsAre(0, 1));
    EXPECT_THAT(Cues(), ElementsAre("select", "select"));
}

// Keys must be unique: a second text for key 0 throws, and the first text stays, as Init then
// shows "a".
TEST_F(SmallControlsTest, TheSwitchersEntriesAreUniqueAndAClearKeepsTheLabel) {
    auto switcher = At("Switcher", {0, 0, 10, 10})->AddComponent<TextSwitcher>();
    switcher->_text = switcher->gameObject().AddComponent<host::Text>();
    switcher->AddText(0, "a");
    EXPECT_THROW(switcher->AddText(0, "b"), std::invalid_argument);
    switcher->AddText(1, "b");
    switcher->Init();
    EXPECT_EQ(switcher->_text->text(), "a");
    EXPECT_THROW(switcher->SetValue(7), std::out_of_range);
    EXPECT_EQ(switcher->_currentIndex, 0) << "an unknown key changes nothing";

    // Clear empties the entries but leaves the label's old text standing until the next switch.
    switcher->Clear();
    EXPECT_EQ(switcher->_text->text(), "a");
    switcher->Switch();  // no entries: nothing to move to
    EXPECT_EQ(switcher->_currentIndex, 0);
    EXPECT_EQ(switcher->_text->text(), "a");
    // Key 0 can be added again after Clear. With a single entry the next index is (0 + 1) mod 1 =
    // 0, so the index stays while the label is refreshed to "c".
    switcher->AddText(0, "c");
    switcher->Switch();
    EXPECT_EQ(switcher->_text->text(), "c") << "one entry wraps onto itself";
}

// ---- scroll bar arrows ----

TEST_F(SmallControlsTest, ScrollArrowsShowWhereThereIsMoreToScroll) {
    auto slider = At("Slider", {0, 0, 20, 400})->AddComponent<WameloSlider>();
    slider->_up = At("Up", {0, 380, 20, 20})->AddComponent<host::Image>();
    slider->_down = At("Down", {0, 0, 20, 20})->AddComponent<host::Image>();
    slider->_scrollbar = At("Bar", {0, 20, 20, 360})->AddComponent<host::Scrollbar>();
    struct Case {
        float size, value;
        bool up, down;
    };
    for (const Case c : {Case{1.0f, 0.0f, false, false}, Case{1.0f, 0.5f, false, false}, Case{1.0f, 1.0f, false, false},
                         Case{0.995f, 0.5f, false, false}, Case{0.5f, 0.0f, true, false}, Case{0.5f, 0.5f, true, true},
                         Case{0.5f, 0.99f, false, true}, Case{0.5f, 1.0f, false, true}, Case{0.99f, 0.5f, true, true}}) {
        // UpdateAllow receives only the value and reads the size from the bar, so the size has to
        // be set first.
        slider->_scrollbar->SetSize(c.size);
        slider->UpdateAllow(c.value);
        EXPECT_EQ(slider->_up->gameObject().ActiveSelf(), c.up) << c.size << " at " << c.value;
        EXPECT_EQ(slider->_down->gameObject().ActiveSelf(), c.down) << c.size << " at " << c.value;
    }
}

TEST_F(SmallControlsTest, ScrollArrowsFollowTheBarFromTheStart) {
    auto slider = At("Slider", {0, 0, 20, 400})->AddComponent<WameloSlider>();
    slider->_up = At("Up", {0, 380, 20, 20})->AddComponent<host::Image>();
    slider->_down = At("Down", {0, 0, 20, 20})->AddComponent<host::Image>();
    slider->_scrollbar = At("Bar", {0, 20, 20, 360})->AddComponent<host::Scrollbar>();
    slider->_scrollbar->SetSize(0.3f);
    // Setting the value without notification means no change event reaches the arrows. What they
    // show after the first frame must come from the slider reading the bar as it starts.
    slider->_scrollbar->SetValueWithoutNotify(1.0f);
    Frames(1);
    EXPECT_FALSE(slider->_up->gameObject().ActiveSelf());
    EXPECT_TRUE(slider->_down->gameObject().ActiveSelf());
    // No frame runs between this and the checks, so the arrows have to follow through the bar's
    // change event itself.
    slider->_scrollbar->SetValue(0.0f);
    EXPECT_TRUE(slider->_up->gameObject().ActiveSelf());
    EXPECT_FALSE(slider->_down->gameObject().ActiveSelf());
}

// ---- toggle, backdrop, pressed picture ----

TEST_F(SmallControlsTest, TheTogglePlaysTheCheckBoxSoundOfItsNewState) {
    auto object = At("Toggle", {0, 0, 50, 50});
    auto toggle = object->AddComponent<host::Toggle>();
    auto sounds = object->AddComponent<WameloToggle>();
    std::vector<bool> changes;
    sounds->OnChangeToggle.AddListener([&](bool on) { changes.push_back(on); });
    Frames(1);
    toggle->SetIsOn(true);
    toggle->SetIsOn(false);
    EXPECT_THAT(changes, ElementsAre(true, false));
    EXPECT_THAT(Cues(), ElementsAre("on", "off"));
}

// The size is checked without running a frame, so it is set while the component is being added.
// The Image therefore has to be on the object beforehand.
TEST_F(SmallControlsTest, TheBackdropCoversTheScreenOnlyWhenItIsAnImage) {
    auto image = At("Backdrop", {0, 0, 10, 10});
    image->AddComponent<host::Image>();
    image->AddComponent<FullScreenImage>();
    EXPECT_EQ(host::RectTransform::Of(image)->sizeDelta(), (host::Vector2{3000, 3000}));
    auto plain = At("Plain", {0, 0, 10, 10});
    plain->AddComponent<FullScreenImage>();
    EXPECT_EQ(host::RectTransform::Of(plain)->sizeDelta(), (host::Vector2{10, 10}));
}

// Pressing moves the picture by 5 to the right and 5 down from its resting place. The offset isn't
// added up: a second press stays at (5, -5), and one release is enough to return to the start.
TEST_F(SmallControlsTest, ThePressedPictureSinksAndReturnsAndCanBeHidden) {
    auto object = At("Flash", {40, 60, 20, 20});
    auto flashing = object->AddComponent<ImageFlashing>();
    flashing->_image = object->AddComponent<host::Image>();
    auto rect = host::RectTransform::Of(object);
    Frames(1);
    const auto start = rect->anchoredPosition();
    flashing->OnClickButtonDown();
    EXPECT_EQ(rect->anchoredPosition(), (start + host::Vector2{5, -5}));
    flashing->OnClickButtonDown();
    EXPECT_EQ(rect->anchoredPosition(), (start + host::Vector2{5, -5})) << "a second press does not sink further";
    flashing->OnClickButtonUp();
    EXPECT_EQ(rect->anchoredPosition(), start);
    // SwitchImage flips the Image's enabled flag and leaves the object itself active.
    flashing->SwitchImage();
    EXPECT_FALSE(flashing->_image->Enabled());
    flashing->SwitchImage();
    EXPECT_TRUE(flashing->_image->Enabled());
}

// The button doesn't change the room itself. It writes the type, the picture and a change flag to
// the shared repository, and moves the mode from Moving to View.
TEST_F(SmallControlsTest, AFurnitureButtonTapLeavesItsChangeForTheRoomEditor) {
    // The fixture doesn't reset this repository, so the test does so at both ends. The checks are
    // EXPECTs, which don't leave the function, so the last reset is reached even when one fails.
    DecoDataRepository::ResetForTests();
    DecoDataRepository::Instance().homeDecoMode = HomeDecoMode::Moving;
    auto object = At("Bed", {100, 100, 80, 40});
    object->AddComponent<host::Image>();
    object->AddComponent<host::Button>();
    auto button = object->AddComponent<FurnitureChangeButton>();
    button->m_type = FurnitureType::Bed2;
    button->m_imageId = 8005;
    Frames(1);
    TapAt({140, 120});
    const DecoDataRepository& board = DecoDataRepository::Instance();
    EXPECT_EQ(board.targetFurnitureType, FurnitureType::Bed2);
    EXPECT_EQ(board.furnitureImageId, 8005);
    EXPECT_TRUE(board.furnitureChangeFlg);
    EXPECT_EQ(board.homeDecoMode, HomeDecoMode::View);
    DecoDataRepository::ResetForTests();
}

}  // namespace
}  // namespace Wamelo
