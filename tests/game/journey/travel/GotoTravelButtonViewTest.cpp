// The go button as a player meets it: the storage notices and their precedence, the result
// loop's retries, the pause after a tap, the countdown label and the guard held and freed.
#include <memory>

#include "game/journey/travel/TravelConfimDialog.h"
#include "tests/game/journey/travel/JourneyFixture.h"

namespace devtest {
namespace {

// Adds control over the storage totals, a way to wait for the notice and two counters for the
// button's callbacks. GoogleTest builds a new fixture object for each test, so both counters start
// at 0.
class GotoTravelButtonViewTest : public JourneyFixture {
protected:
    // The client copy's player row with these totals.
    void Totals(int itemTotal, int itemCapacity, int albumTotal, int albumCapacity) {
        // Changes the row the client already holds, without a request to the server. The row
        // exists only after the login done in SetUp.
        auto set = Wamelo::APIItemManager::UserData();
        ASSERT_TRUE(set && set->User() && !set->User()->empty());
        auto user = set->User()->front();
        user->SetItemTotal(itemTotal);
        user->SetItemCapacity(itemCapacity);
        user->SetAlbumTotal(albumTotal);
        user->SetAlbumCapacity(albumCapacity);
    }
    host::Ref<Wamelo::TravelConfimDialog> Notice() {
        // The notice arrives some frames after the tap, and one more frame lets it start before
        // its texts are read. An empty reference comes back if none appeared, so the caller
        // asserts it.
        RunFramesUntil([] { return static_cast<bool>(Find<Wamelo::TravelConfimDialog>()); });
        host::Engine::Instance().Run(1);
        return Find<Wamelo::TravelConfimDialog>();
    }
    int departs = 0;
    int skips = 0;
};

TEST_F(GotoTravelButtonViewTest, AFullStorageOrAlbumShowsItsNoticeAndItsOkOrTheBackKeyFreesTheButton) {
    struct Case {
        const char* name;
        int items, album;
        int text;
        bool backKey;
    };
    // Storage counts as full when its total reaches the capacity, 100 in each case. With both
    // full, the item notice 10124 wins over the album notice 10246.
    const Case cases[] = {
        {"both full: the item notice", 100, 100, 10124, false},
        {"album full", 10, 100, 10246, false},
        {"item storage full, closed by the back key", 100, 0, 10124, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Totals(c.items, 100, c.album, 100);
        button->Init(TravelState::Athome, [this] { ++departs; }, [this] { ++skips; });
        button->OnClickTravelButton();
        auto notice = Notice();
        ASSERT_TRUE(notice);
        EXPECT_EQ(TitleOf(host::Ref<CommonDialog>(notice.Get())), 10252);
        EXPECT_EQ(TextOf(host::Ref<CommonDialog>(notice.Get())), "m" + std::to_string(c.text));
        EXPECT_TRUE(button->IsProc()) << "held until the notice is answered";
        EXPECT_FALSE(button->Button()->IsInteractable());
        // Two locks are at work. The static _isOnClick is shared beyond this button and is let go
        // once the notice is up, while IsProc keeps this button held until the notice is answered.
        RunFramesUntil([] { return !Wamelo::BaseScene::_isOnClick; });
        EXPECT_FALSE(Wamelo::BaseScene::_isOnClick) << "the guard is free once the notice shows";
        if (c.backKey)
            ASSERT_TRUE(DialogManager::BackKeyClose(host::Ref<Wamelo::DialogParent>()));
        else
            notice->OnClickOK();
        RunFramesUntil([] { return !Find<Wamelo::TravelConfimDialog>(); });
        EXPECT_FALSE(button->IsProc());
        EXPECT_TRUE(button->Button()->IsInteractable());
        EXPECT_EQ(departs, 0);
    }
    // The button is not initialised again, so this tap still runs the departure action from the
    // last round's Init.
    Totals(1, 100, 1, 100);
    button->OnClickTravelButton();
    EXPECT_EQ(departs, 1) << "room everywhere: the departure dialog is asked for";
}

TEST_F(GotoTravelButtonViewTest, AResultAnswered2ThreeTimesThen1RunsTheResultOnceAfterTheRetries) {
    ASSERT_EQ(Value(APIServer::ZellGo(Ints({}), Ints({}), true, 120)), 1);
    // Each request uses up one queued answer, so the fourth gets the server's own. That makes 4
    // requests with 3 pauses of 0.5 s between them, hence the 1.5 s checked below.
    for (int i = 0; i < 3; ++i) server_->Control().QueueResultCode("/zell/result", 2);
    int results = 0;
    button->Init(TravelState::Return, nullptr, nullptr);
    button->OnResultClick = [&] { ++results; };
    const double started = host::Clock::Time();
    button->OnClickTravelButton();
    ASSERT_TRUE(RunFramesUntil([&] { return results > 0; }));
    EXPECT_EQ(Requests("/zell/result"), 4);
    EXPECT_GE(host::Clock::Time() - started, 1.5) << "three pauses of 500 ms";
    // A tap in the pause after the handling is dropped.
    button->OnClickTravelButton();
    // Waits until both locks are open, so that a second round started by the extra tap would show
    // in the counts.
    ASSERT_TRUE(RunFramesUntil([&] { return !button->IsProc() && !Wamelo::BaseScene::_isOnClick; }));
    EXPECT_EQ(results, 1);
    EXPECT_EQ(Requests("/zell/result"), 4);
}

TEST_F(GotoTravelButtonViewTest, AResultLoopThatNeverEndsGivesUpAfterAMinuteAndFreesTheGuard) {
    // No journey ever comes back: the server answers 2 each time.
    server_->Control().SetJourneySeconds(100000);
    ASSERT_EQ(Value(APIServer::ZellGo(Ints({}), Ints({}), false, 120)), 1);
    int results = 0;
    button->Init(TravelState::Return, nullptr, nullptr);
    button->OnResultClick = [&] { ++results; };
    button->OnClickTravelButton();
    ASSERT_TRUE(RunFramesUntil([] { return !Wamelo::BaseScene::_isOnClick; }));
    // 120 requests, 500 ms apart, make up the 60 s after which the loop gives up. The result
    // action must not run then, and both locks must still open.
    EXPECT_EQ(Requests("/zell/result"), 120);
    EXPECT_EQ(results, 0);
    EXPECT_TRUE(Logged(Pallex::LogLevel::Warn, "OnClickTravelButton: ZellResult is something wrong."));
    EXPECT_FALSE(button->IsProc());
}

TEST_F(GotoTravelButtonViewTest, TheTravellingFaceOffersTheSkipAtOnceAndShowsTotalHoursEverySixteenthFrame) {
    button->Init(TravelState::Traveling, [this] { ++departs; }, [this] { ++skips; });
    // With a delta of 0 frames pass but time does not, so the clock moves only through Advance,
    // and the rewriting of the label can be tested by frame count alone.
    host::Clock::SetFrameDelta(0.0);
    // 26 h 3 min 4 s ahead.
    button->TargetTime().SetValue(TravelTimeManager::ToLocal(host::Clock::UnixTimeSeconds() + 26 * 3600 + 3 * 60 + 4));
    Frames(15);
    EXPECT_EQ(button->timerText->text(), "") << "not before the 16th frame";
    Frames(1);
    EXPECT_EQ(button->timerText->text(), "26:03:04");
    host::Clock::Advance(60);
    Frames(15);
    EXPECT_EQ(button->timerText->text(), "26:03:04") << "the text stays between rewrites";
    // This is the 16th frame since the last rewrite. The 60 s advanced before it show only now,
    // taking 26:03:04 to 26:02:04.
    Frames(1);
    EXPECT_EQ(button->timerText->text(), "26:02:04");
    // Past a hundred hours the hours take three digits.
    button->TargetTime().SetValue(TravelTimeManager::ToLocal(host::Clock::UnixTimeSeconds() + 123 * 3600 + 9));
    Frames(16);
    EXPECT_EQ(button->timerText->text(), "123:00:09");
    button->TargetTime().SetValue(TravelTimeManager::ToLocal(host::Clock::UnixTimeSeconds() + 26 * 3600 + 2 * 60 + 4));
    // Advances by exactly the time left, so the remainder is 0. A countdown that is due is written
    // on the very next frame instead of waiting for the 16th.
    host::Clock::Advance(26 * 3600 + 2 * 60 + 4);
    Frames(1);
    EXPECT_EQ(button->timerText->text(), "00:00:00") << "due: every frame";

    button->OnClickTravelButton();
    EXPECT_EQ(skips, 1);
    EXPECT_FALSE(button->IsProc()) << "the skip offer frees the button at once";
    EXPECT_TRUE(button->Button()->IsInteractable());

    // The comeback cleared: the go face and an empty label.
    button->TargetTime().SetValue(TravelTimeManager::MinDate());
    // MinDate means that no comeback is set. Writing it changes the state at once, while the label
    // is emptied by the next frame.
    EXPECT_EQ(button->State().Value(), TravelState::Athome);
    Frames(1);
    EXPECT_EQ(button->timerText->text(), "");
}

TEST_F(GotoTravelButtonViewTest, TheSeasonPicksThePictureSetAndAnUnknownSeasonKeepsThePreviousOne) {
    EXPECT_EQ(button->CurrentSprite(), nullptr) << "no set before a season";
    button->Init(TravelState::Athome, nullptr, nullptr);
    auto image = button->Button()->gameObject().GetComponent<host::Image>();
    button->SeasonId().SetValue(4);  // the player's record says winter
    // The state's value has not changed, so ForceUpdate is used to have the sprite chosen again
    // from the set the season picked. Index 0 is the Athome picture and index 1 the Traveling one.
    button->State().ForceUpdate();
    EXPECT_EQ(image->sprite(), button->buttonSpriteWinterJA[0]);

    auto zell = Wamelo::APIItemManager::UserData()->UserZell()->front();
    zell->SetSeason(0);
    // The 7 only triggers the choice: the warning names 0, the season in the player's record, so
    // the record decides which set is used.
    button->SeasonId().SetValue(7);
    EXPECT_TRUE(Logged(Pallex::LogLevel::Warn, "SeasonID is not found. value:0"));
    button->State().SetValue(TravelState::Traveling);
    EXPECT_EQ(image->sprite(), button->buttonSpriteWinterJA[1]) << "the winter set stays";
}

}  // namespace
}  // namespace devtest
