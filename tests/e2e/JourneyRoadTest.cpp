// A journey as a returning player makes it, played in this process against the local game
// server on the manual clock: the go button, the departure dialog with a baggage item and two
// features, the departure, the countdown and its checks with the server, the result face, the
// result's animation and dialog, and a second journey on the skip ticket.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/wamelo/Road.h"
#include "devserver/Controls.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/home/room/HomeSubscene.h"
#include "game/journey/travel/GotoTravelButtonView.h"
#include "game/journey/travel/TravelAnimations.h"
#include "game/journey/travel/TravelController.h"
#include "game/journey/travel/TravelDepartDialog.h"
#include "game/journey/travel/TravelResultDialog.h"
#include "game/journey/travel/TravelTimeManager.h"
#include "game/journey/travel/TutorialManager.h"
#include "game/session/APIServer.h"
#include "host/engine/Clock.h"
#include "host/engine/GameObject.h"
#include "host/engine/Log.h"
#include "host/prefs/Preferences.h"
#include "host/ui/Graphic.h"
#include "tests/e2e/RoadFixture.h"

namespace Wamelo {
namespace {

using Status = TravelTimeManager::Status;

constexpr const char* kGo = "BaseScene/SafeArea/GotoTravelButton";
constexpr const char* kDepart = "BaseScene/PlaceHolder/TravelDepartDialog/Window/";
constexpr const char* kPicker = "BaseScene/PlaceHolder/ToolStorageDialog/Window/";

class JourneyRoadTest : public testing::RoadFixture {
protected:
    void SetUp() override {
        RoadFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartReturningPlayer());
        // The journey controller is bound once the home has entered.
        ASSERT_NO_FATAL_FAILURE(UntilHomeEntered());
        session->Server().Control().SetJourneySeconds(1800);
        ASSERT_TRUE(CloseHomePopups()) << output.str();
        button = GotoTravelButtonView::Instance();
        ASSERT_TRUE(button);
    }

    // Plays the script and expects the road still on the base scene.
    void Step(const std::string& script) { ASSERT_EQ(Play(script), Road::kOnBaseScene) << output.str(); }

    // Single frames until the condition holds, the manual clock standing still meanwhile: an
    // answer takes real time, during which hundreds of frames may run, and the countdown's
    // checks are timed in frames, not seconds.
    bool StillFramesUntil(const std::function<bool()>& condition) {
        host::Clock::SetFrameDelta(0);
        const bool held = FramesUntil(condition);
        host::Clock::SetFrameDelta(host::Clock::kDefaultFrameDelta);
        return held;
    }
    // Until the countdown is no longer waiting for the server's answer.
    bool SettleCheck() { return StillFramesUntil([] { return TravelTimeManager::TravelStatus != Status::Checking; }); }
    // The body of the last request to the path.
    std::string LastBody(const std::string& path) {
        std::string body;
        for (const auto& r : session->Server().Control().Requests())
            if (r.Path == path) body = r.Body;
        return body;
    }
    // The server's comeback of the journey under way, as the last answer had it.
    static std::int64_t Comeback() {
        const auto& diff = APIServer::UserDataDiff();
        if (diff)
            for (const auto& set : {diff->Updated(), diff->Created()})
                if (set && set->UserZell() && !set->UserZell()->empty()) return set->UserZell()->front()->ComebackTime();
        return 0;
    }
    // The go button's picture now, and the English picture of the face in the player's
    // season as the server last sent it.
    const host::Sprite* Face() const {
        const auto image = button->gameObject().GetComponent<host::Image>();
        return image ? image->sprite().get() : nullptr;
    }
    const host::Sprite* FaceOf(TravelState state) const {
        const auto& set = APIServer::UserDataSet();
        if (!set || !set->UserZell() || set->UserZell()->empty()) return nullptr;
        const GotoTravelButtonView::SpriteSet* sets[] = {&button->buttonSpriteSpringEN, &button->buttonSpriteSummerEN,
                                                          &button->buttonSpriteAutumEN, &button->buttonSpriteWinterEN};
        const int season = set->UserZell()->front()->Season();
        if (season < 1 || season > 4) return nullptr;
        return (*sets[season - 1])[static_cast<std::size_t>(state)].get();
    }

    // Through the result's animation to the result dialog, then closed.
    void TakeResult() {
        Step("# step: the result\n" + ResultScript() +
             "expect dialogs TravelResultDialog\n"
             "screen\n");
        ASSERT_TRUE(Requested("/zell/result"));
        EXPECT_FALSE(host::GameObject::FindObjectOfType<TravelResultAnim>()) << "the animation has ended";
        EXPECT_EQ(TravelController::TravelState(), TravelState::Athome);
        ASSERT_TRUE(host::GameObject::FindObjectOfType<TravelResultDialog>());
        Step("tap BaseScene/PlaceHolder/TravelResultDialog/Window/CloseButton\n"
             "waitfor BaseScene/PlaceHolder/TravelResultDialog gone 10\n"
             "expect dialogs\n");
    }

    host::Ref<GotoTravelButtonView> button;
};

TEST_F(JourneyRoadTest, AJourneyFromTheGoButtonToTheResultThenASecondOnTheSkipTicket) {
    ASSERT_EQ(button->State().Value(), TravelState::Athome);
    ASSERT_TRUE(FaceOf(TravelState::Athome));
    EXPECT_EQ(Face(), FaceOf(TravelState::Athome)) << "the go face";

    // Packing: a baggage item, then two features; the slots show them by descending id.
    Step("# step: departure dialog\n"
         "tap " + std::string(kGo) + "\n"
         "waitfor dialog TravelDepartDialog 10\n"
         "screen\n"
         "tap " + kDepart + "BaggageButton\n"
         "waitfor dialog ToolStorageDialog 10\n"
         "tap " + kPicker + "Scroll/Content/ToolPanel[0]/Icon\n"
         "tap " + kPicker + "CloseButton\n"
         "waitfor dialog TravelDepartDialog 10\n"
         "tap " + kDepart + "FeatureButton\n"
         "waitfor dialog ToolStorageDialog 10\n"
         "tap " + kPicker + "Scroll/Content/ToolPanel[0]/Icon\n"
         "tap " + kPicker + "Scroll/Content/ToolPanel[1]/Icon\n"
         "tap " + kPicker + "CloseButton\n"
         "waitfor dialog TravelDepartDialog 10\n"
         "expect visible " + kDepart + "BaggageSlot\n"
         "expect visible " + kDepart + "FeatureSlot0\n"
         "expect visible " + kDepart + "FeatureSlot1\n"
         "expect hidden " + kDepart + "FeatureSlot2\n");
    const auto depart = host::GameObject::FindObjectOfType<TravelDepartController>();
    ASSERT_TRUE(depart);
    EXPECT_EQ(depart->FeatureItem(), (std::vector<std::int32_t>{2, 1, 0}));
    EXPECT_EQ(depart->Baggageitem(), 1);

    // OK: the departure with the client's own length on the wire, the record saved.
    session->Server().Control().ClearRequests();
    Step("# step: departure\n"
         "tap " + std::string(kDepart) + "OkButton\n"
         "waitfor BaseScene/SafeArea/AnimParent/GotoTravelAnim visible 30\n");
    const std::string body = LastBody("/zell/go");
    EXPECT_THAT(body, ::testing::HasSubstr("\"zell_time\":120"));
    EXPECT_THAT(body, ::testing::HasSubstr("\"baggage_items\":[1]"));
    EXPECT_THAT(body, ::testing::HasSubstr("\"feature_items\":[2,1]"));
    EXPECT_THAT(body, ::testing::HasSubstr("\"use_skip_ticket\":false"));
    const auto saved = SaveDataManager::Load<std::shared_ptr<TravelDepartItem>>(
        SaveDataManager::SaveId::CLS_TRAVEL_DEPART_ITEM_DATA, nullptr);
    ASSERT_TRUE(saved);
    ASSERT_TRUE(saved->FeatureItem());
    EXPECT_EQ(*saved->FeatureItem(), (std::vector<std::int32_t>{2, 1, 0}));
    EXPECT_EQ(saved->BaggageItem(), 1);

    // The departure's animation ends by itself; then the travelling face and the countdown.
    Step("waitfor BaseScene/SafeArea/AnimParent/GotoTravelAnim gone 10\n"
         "expect dialogs\n");
    EXPECT_EQ(button->State().Value(), TravelState::Traveling);
    EXPECT_EQ(Face(), FaceOf(TravelState::Traveling)) << "the travelling face";
    EXPECT_EQ(TravelTimeManager::TravelStatus, Status::Zell);
    const std::int64_t comeback = Comeback();
    ASSERT_GT(comeback, host::Clock::UnixTimeSeconds());
    Step("wait 1\n");
    EXPECT_NE(button->timerText->text(), "") << "the label counts down";

    // The device reaches the comeback while the server's clock is 5 s behind: a check in
    // that frame, then one per 30 frames until the server's clock has passed it too.
    session->Server().Control().SetClockOffset(-5);
    // Frames run while the server answers; the clock moves only when the script says.
    Step("timescale 0\n");
    const int before = Requests("/home/status");
    Step("settime " + std::to_string(comeback) + "\nframes 1\n");
    // The check starts in that frame: still awaited, or already answered within it.
    EXPECT_TRUE(TravelTimeManager::TravelStatus == Status::Checking || Requests("/home/status") == before + 1)
        << "the check starts in that frame";
    ASSERT_TRUE(SettleCheck());
    EXPECT_EQ(Requests("/home/status"), before + 1);
    EXPECT_EQ(TravelTimeManager::TravelStatus, Status::CheckStart) << "the server says not yet";
    EXPECT_EQ(button->timerText->text(), "00:00:00");
    Step("frames 29\n");
    EXPECT_EQ(Requests("/home/status"), before + 1) << "no check before the 30th frame";
    Step("frames 1\n");
    ASSERT_TRUE(SettleCheck());
    EXPECT_EQ(Requests("/home/status"), before + 2) << "the 30th frame's check";
    // Once the server's clock has passed it too, the next check (30 frames on) ends the
    // countdown, however long the answer takes to come.
    session->Server().Control().SetClockOffset(0);
    ASSERT_TRUE(StillFramesUntil([] { return TravelTimeManager::TravelStatus == Status::Wait; }));
    EXPECT_GE(Requests("/home/status"), before + 3) << "one more check asked the server";
    Step("timescale 1\n");
    ASSERT_TRUE(Until([&] { return button->State().Value() == TravelState::Return; }));
    EXPECT_EQ(TravelTimeManager::TravelStatus, Status::Wait);
    EXPECT_EQ(Face(), FaceOf(TravelState::Return)) << "the result face";

    // The result: through its animation to the dialog on top; closed, the go face again in
    // the season the result gave.
    TakeResult();
    ASSERT_TRUE(Until([&] { return button->State().Value() == TravelState::Athome; }));
    EXPECT_EQ(Face(), FaceOf(TravelState::Athome)) << "the go face in the season the result gave";

    // A second journey on the skip ticket: no countdown, the result face straight away.
    session->Server().Control().ClearRequests();
    Step("# step: second journey\n"
         "tap " + std::string(kGo) + "\n"
         "waitfor dialog TravelDepartDialog 10\n"
         "tap " + kDepart + "SkipTicketToggle\n"
         "tap " + kDepart + "OkButton\n"
         "waitfor BaseScene/SafeArea/AnimParent/SkipticketUseAnim visible 30\n"
         "waitfor BaseScene/SafeArea/AnimParent/SkipticketUseAnim gone 10\n");
    EXPECT_THAT(LastBody("/zell/go"), ::testing::HasSubstr("\"use_skip_ticket\":true"));
    EXPECT_EQ(Requests("/home/status"), 0) << "no countdown to check";
    ASSERT_TRUE(Until([&] { return button->State().Value() == TravelState::Return; }));
    TakeResult();
}

// What `make play` plays: a fresh device's road, then a first journey to its closed result,
// on whatever day and at whatever hour it starts. The server dates its sample from the clock
// as it starts, so each start sees the same things open; a start just before midnight also
// crosses into a new day on the way.
struct PlayStart {
    const char* name;
    // Unix milliseconds; 0: the real time now.
    std::int64_t unixMilliseconds;
    int zoneSeconds;
};

std::int64_t RealNowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// One minute before the next midnight of the zone, from the real day.
std::int64_t TodayBeforeMidnight(int zoneSeconds) {
    const std::int64_t local = RealNowMilliseconds() / 1000 + zoneSeconds;
    return ((local / 86400 + 1) * 86400 - 60 - zoneSeconds) * 1000;
}

void PrintTo(const PlayStart& start, std::ostream* out) { *out << start.name; }

// What the road must not meet besides a missing asset: a message id without a text; a setting
// the run does not give; a movie that cannot be played. Other warnings the game gives on
// purpose (a data link token not saved yet, for one) stay allowed.
std::vector<std::string> RefusedWarnings() {
    std::vector<std::string> refused = testing::MissingAssetWarnings();
    for (const char* more : {"GetMessage Not Found", "no support address is set", "names no movie host",
                             "no media description", "StreamingMovie Error", "MovieTimeOut"})
        refused.push_back(more);
    return refused;
}

class PlayRoadTest : public testing::RoadFixture, public ::testing::WithParamInterface<PlayStart> {
protected:
    void Configure(Road::Options& options) override {
        options.startUnixMilliseconds =
            GetParam().unixMilliseconds ? GetParam().unixMilliseconds : RealNowMilliseconds();
        host::Clock::SetLocalOffsetSeconds(GetParam().zoneSeconds);
    }
};

TEST_P(PlayRoadTest, TheRoadGoesOnThroughAWholeJourneyWithoutAWarningOfSomethingMissing) {
    ASSERT_EQ(session->Start(), "");
    ASSERT_EQ(Play(RoadScript() + JourneyScript()), Road::kOnBaseScene) << output.str();
    EXPECT_EQ(Requests("/zell/go"), 1);
    EXPECT_EQ(Requests("/zell/result"), 1);
    EXPECT_EQ(TravelController::TravelState(), TravelState::Athome);
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
    EXPECT_TRUE(host::Preferences::GetBool("BOOL_OPENING_MOVIE")) << "the movie was watched";
    EXPECT_THAT(warnings->Matching(RefusedWarnings()), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Starts, PlayRoadTest,
                         ::testing::Values(PlayStart{"RealNow", 0, 0},
                                           PlayStart{"February28of2027", 1803816000000, 0},
                                           PlayStart{"LeapDay2028", 1835438400000, 0},
                                           PlayStart{"LeapDay2028InTokyo", 1835438400000, 9 * 3600},
                                           PlayStart{"BeforeMidnight", 1803859140000, 0},
                                           PlayStart{"BeforeMidnightInTokyo", 1835449140000, 9 * 3600},
                                           PlayStart{"TodayBeforeMidnight", TodayBeforeMidnight(0), 0}),
                         [](const ::testing::TestParamInfo<PlayStart>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace Wamelo
