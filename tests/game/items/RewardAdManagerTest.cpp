/*
 * Tests the rewarded-ad flow over a scripted mediation service. Request asks for an ad as a screen
 * would, the loaded handler shows it, and the attempt ends by a reward, a failure or a time-out
 * after 900 seconds. A test queues a LoadScript to choose what the service does, then calls Answer
 * to let the answers arrive. A TimeoutObserver lives while an attempt is open, so an empty
 * observer list is the sign that it has ended. The manager, the settings and the service are
 * shared by the whole process, hence the resets around each test.
 */
#include "game/items/RewardAdManager.h"

#include <gtest/gtest.h>

#include "game/foundation/loading/LoadingScreen.h"
#include "game/items/AdManager.h"
#include "game/items/TimeoutObserver.h"
#include "host/ads/AttributionService.h"
#include "host/engine/Application.h"
#include "host/engine/Clock.h"
#include "host/engine/Log.h"
#include "host/engine/SceneManager.h"
#include "tests/game/foundation/dialogs/CommonDialogFixture.h"
#include "tests/game/items/AdFixture.h"

namespace Wamelo::testing {
namespace {

using host::ads::MediationService;

// A screen asking for an ad as the game's screens do: the overlay on, a reward callback that
// counts, and a loaded handler that only shows the ad.
class RewardAdManagerTest : public CommonDialogTest {
protected:
    // The keys, the two dialog texts and the overlay are in place before the SDK starts and before
    // Initialize adds the failure handlers, so an attempt finds all of them.
    void SetUp() override {
        CommonDialogTest::SetUp();
        RewardAdManager::ResetForTests();
        host::Settings::ResetForTests();
        host::Settings::Override(AdSettings::SdkKeySetting, kSdkKey);
        host::Settings::Override(AdSettings::RewardedAdUnitIdSetting, kAdUnitId);
        host::Settings::Override(AdSettings::AttributionDevKeySetting, kDevKey);
        WameloMasterData::Init({{1000, "OK"}, {10092, "Ad failed"}, {10094, "Please try again later."}}, true);
        overlay = LoadingScreen::Instance();
        AdManager::Instance()->Init();
        AdManager::Instance()->InitAdSDK();
        RewardAdManager::Initialize();
    }
    void TearDown() override {
        host::Settings::ResetForTests();
        CommonDialogTest::TearDown();
        RewardAdManager::ResetForTests();
    }

    // Records what the callbacks of a request were given. The ad unit starts as "unset" so that a
    // reward without a unit, which passes nullopt, differs from a callback that never ran.
    struct Attempt {
        int rewards = 0;
        int loaded = 0;
        std::optional<std::string> adUnitId = "unset";
        std::optional<host::ads::AdInfo> info;
    };

    // The callbacks keep a reference to the attempt, so it has to live as long as either of them
    // can still be called.
    void Request(Attempt& attempt) {
        // The overlay goes on before the load because the development shortcut ends the attempt
        // inside LoadRewardAd. Switched on afterwards, it would stay on.
        overlay->SwitchScreen(true, false);
        RewardAdManager::LoadRewardAd(
            [&attempt](const std::optional<std::string>& unit, const host::ads::Reward&,
                       const std::optional<host::ads::AdInfo>& info) {
                ++attempt.rewards;
                attempt.adUnitId = unit;
                attempt.info = info;
            },
            [&attempt](const std::string&, const host::ads::AdInfo&) {
                ++attempt.loaded;
                RewardAdManager::ShowRewarded();
            });
    }

    // The service's next ad load waits until the test releases it.
    void QueueHeldLoad() {
        MediationService::LoadScript held;
        held.Held = true;
        service.QueueLoad(held);
    }
    // The service's answers, then frames for them and what they cause.
    void Answer(int frames = 3) {
        // One round is not enough because an answer causes the next call: the load leads to the
        // showing, and the showing to the reward.
        for (int i = 0; i < frames; ++i) {
            service.WaitIdle();
            Frame();
        }
    }

    // Compares with the texts SetUp gives to messages 10092 and 10094. No dialog, or a dialog of
    // another kind, counts as not shown.
    bool FailureDialogShown() {
        auto top = host::Ref<CommonDialog>(dynamic_cast<CommonDialog*>(DialogManager::TopDialog().Get()));
        return top && top->_head->text() == "Ad failed" && top->_wording->text() == "Please try again later.";
    }

    static std::vector<std::string> EngineErrors() { return host::Log::Capture(host::LogLevel::Error); }

    MediationService& service = MediationService::Instance();
    host::Ref<LoadingScreen> overlay;
};

TEST_F(RewardAdManagerTest, ALoadedAdIsShownAndItsRewardCallsTheCallerOnce) {
    Attempt attempt;
    Request(attempt);
    // The observer exists as soon as the request is made, before the service has answered.
    EXPECT_EQ(TimeoutObserver::Observers().size(), 1u);
    Answer();
    EXPECT_EQ(attempt.loaded, 1);
    EXPECT_EQ(attempt.rewards, 1);
    EXPECT_EQ(attempt.adUnitId, kAdUnitId);
    ASSERT_TRUE(attempt.info.has_value());
    EXPECT_EQ(attempt.info->NetworkName, "Pangle");
    EXPECT_TRUE(TimeoutObserver::Observers().empty());
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
    // The caller's callback switches the overlay off on success, not the manager.
    EXPECT_TRUE(overlay->IsActive());
    // Beside the claim, the attribution event of the network.
    const auto sent = host::ads::AttributionService::Instance().SentEvents();
    // The event's name ends in the network's name in lower case: Pangle gives ad_watch_pangle.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Name, "ad_watch_pangle");
    EXPECT_TRUE(EngineErrors().empty());
}

TEST_F(RewardAdManagerTest, TheDevelopmentShortcutNeedsADebugBuildAndTheDevelopmentIdentifier) {
    struct Case {
        bool debug;
        const char* identifier;
        bool shortcut;
    };
    // The identifier has to match as a whole: the one ending in dev2 begins with the right text
    // and still gets a real ad.
    const Case cases[] = {
        {true, "com.drovik.wamelo.dev", true},
        {false, "com.drovik.wamelo.dev", false},
        {true, "com.drovik.wamelo", false},
        {true, "com.drovik.wamelo.dev2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.identifier) + (c.debug ? " debug" : " release"));
        // The cases share the journal of service calls and the observer list. Calls left by a case
        // without the shortcut would make the next one look as if it had asked the service.
        host::ads::detail::ClearJournal();
        TimeoutObserver::Clear();
        Pallex::SetDebugBuildForTests(c.debug);
        host::Application::SetIdentifier(c.identifier);
        Attempt attempt;
        Request(attempt);
        // Checked before any frame runs: the shortcut grants its reward within the request, while
        // a real ad has granted nothing yet.
        EXPECT_EQ(attempt.rewards, c.shortcut ? 1 : 0);
        EXPECT_EQ(overlay->IsActive(), !c.shortcut);
        EXPECT_EQ(host::ads::Calls("Mediation").empty(), c.shortcut);
        EXPECT_EQ(TimeoutObserver::Observers().empty(), c.shortcut);
        if (c.shortcut) {
            EXPECT_EQ(attempt.adUnitId, std::nullopt);
            EXPECT_FALSE(attempt.info.has_value());
            // Showing still reports success after the shortcut, though the service is not called.
            EXPECT_TRUE(RewardAdManager::ShowRewarded());
            EXPECT_TRUE(host::ads::Calls("Mediation").empty());
        }
        Answer();
        // By now both ways have granted exactly one reward; the shortcut adds no second one.
        EXPECT_EQ(attempt.rewards, 1);
    }
}

TEST_F(RewardAdManagerTest, OfTwoRequestsOnlyTheLatestLoadedHandlerAndRewardCallbackRun) {
    // The first request gets the held load and the second the service's ordinary one, so the
    // answers come in reverse order.
    QueueHeldLoad();
    Attempt first;
    Attempt second;
    Request(first);
    Request(second);
    Answer();
    // The older load answers after the newer attempt is over, and must reach neither attempt.
    service.ReleaseHeldLoads();
    Answer();
    EXPECT_EQ(first.loaded, 0);
    EXPECT_EQ(first.rewards, 0);
    EXPECT_EQ(second.loaded, 1);
    EXPECT_EQ(second.rewards, 1);
    // A handler left on the event would run for the next ad that loads.
    EXPECT_EQ(service.OnRewardedAdLoadedEvent.Count(), 0u);
    EXPECT_TRUE(TimeoutObserver::Observers().empty());
}

TEST_F(RewardAdManagerTest, ARewardAt899SecondsClaimsAndNoDialogFollows) {
    QueueHeldLoad();
    Attempt attempt;
    Request(attempt);
    // One second short of the limit, so the attempt is still open when the ad arrives.
    host::Clock::Advance(899);
    Frame();
    service.ReleaseHeldLoads();
    Answer();
    EXPECT_EQ(attempt.rewards, 1);
    // This moves the clock to more than 909 seconds, past the limit; the reward has already
    // removed the observer, so nothing fires.
    host::Clock::Advance(10);
    Frames(3);
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
}

TEST_F(RewardAdManagerTest, WithoutARewardTheDialogShowsOnTheFirstFrameAt900SecondsOnTheLocalWallClock) {
    QueueHeldLoad();
    Attempt attempt;
    Request(attempt);
    // The observer keeps its own object, kept across loads.
    ASSERT_EQ(TimeoutObserver::Observers().size(), 1u);
    auto observer = TimeoutObserver::Observers()[0];
    EXPECT_EQ(observer->gameObject().Name(), "TimeoutObserver");
    host::SceneManager::Register("Scene/Other", [](host::Scene&) {});
    // Loading another scene destroys ordinary objects. Were the observer among them, an attempt
    // running across a scene change would never time out.
    auto load = host::SceneManager::LoadScene("Scene/Other");
    Frame();
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    ASSERT_TRUE(observer);

    // The frame before 900 s, then the frame at 900 s.
    host::Clock::Advance(900 - 3 * kFrame);
    Frame();
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
    EXPECT_EQ(TimeoutObserver::Observers().size(), 1u);
    Frame();
    EXPECT_TRUE(TimeoutObserver::Observers().empty());
    EXPECT_TRUE(WaitForTop());
    EXPECT_TRUE(FailureDialogShown());
    EXPECT_FALSE(overlay->IsActive());
    EXPECT_TRUE(TimeoutObserver::Observers().empty());
    // The time-out logs a single line, which names the step that took too long.
    EXPECT_EQ(EngineErrors(), (std::vector<std::string>{"timeout >>> LoadRewardedAd"}));

    // The ad that loads and is watched after the time-out grants nothing: its wrapper is gone
    // and so is the loaded handler, so it is shown by hand here.
    service.ReleaseHeldLoads();
    Answer();
    EXPECT_EQ(attempt.loaded, 0);
    service.ShowRewardedAd(kAdUnitId);
    Answer();
    EXPECT_EQ(attempt.rewards, 0);
    EXPECT_EQ(DialogManager::GetDialogCount(), 1);
}

TEST_F(RewardAdManagerTest, SettingTheDeviceClockOrTimeZoneMovesTheTimeOut) {
    QueueHeldLoad();
    Attempt attempt;
    Request(attempt);
    // Set back an hour and then advanced by 900 seconds, the clock stands 2700 seconds before the
    // request's start, so nothing is due.
    host::Clock::SetUnixTime(host::Clock::UnixTimeSeconds() - 3600);
    host::Clock::Advance(900);
    Frames(2);
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
    // Putting the hour back makes the full 900 seconds count at once, and the next frame ends the
    // attempt.
    host::Clock::SetUnixTime(host::Clock::UnixTimeSeconds() + 3600);
    Frame();
    EXPECT_TRUE(WaitForTop());
    EXPECT_TRUE(FailureDialogShown());

    DialogManager::CloseAll();
    Frames(30);
    Request(attempt);
    host::Clock::Advance(600);
    Frame();
    EXPECT_EQ(TimeoutObserver::Observers().size(), 1u);
    // The 600 seconds alone are under the limit; the hour added by the time zone makes 4200, which
    // is over it.
    host::Clock::SetLocalOffsetSeconds(3600);  // the local clock is now an hour ahead
    Frame();
    EXPECT_TRUE(TimeoutObserver::Observers().empty());
    EXPECT_EQ(attempt.rewards, 0);
}

TEST_F(RewardAdManagerTest, ALoadFailureClearsEveryLiveObserverAndLogsTheErrorInformation) {
    // The first request's load stays held and the second's fails, so a single failure has to end
    // both attempts.
    QueueHeldLoad();
    MediationService::LoadScript failing;
    failing.Loads = false;
    failing.Error = {204, "No Fill", "no fill from 3 networks", 7, "nofill", "{waterfall:3}"};
    service.QueueLoad(failing);
    RewardAdManager::Initialize();  // a second start from the title adds nothing
    Attempt first;
    Attempt second;
    Request(first);
    Request(second);
    ASSERT_EQ(TimeoutObserver::Observers().size(), 2u);
    Answer();
    EXPECT_TRUE(TimeoutObserver::Observers().empty());
    EXPECT_TRUE(WaitForTop());
    EXPECT_TRUE(FailureDialogShown());
    EXPECT_EQ(DialogManager::GetDialogCount(), 1);  // the failure handlers were added once
    EXPECT_FALSE(overlay->IsActive());
    // The parts follow one another without separators: the code 204, the message, the network's
    // own code 7 and its text, then the waterfall. The short text "No Fill" is not logged.
    EXPECT_EQ(EngineErrors(), (std::vector<std::string>{
                                  "Code:204AdLoadFailureInfo:no fill from 3 networks"
                                  "MediatedNetworkErrorCode:7MediatedNetworkErrorMessage:nofillWaterfallInfo:{waterfall:3}"}));
    // Neither the time-out nor the held load's answer comes later.
    service.ReleaseHeldLoads();
    // Goes past the 900 seconds of both requests, so an observer still alive would open a second
    // dialog.
    host::Clock::Advance(1000);
    Answer();
    EXPECT_EQ(first.rewards + second.rewards, 0);
    EXPECT_EQ(DialogManager::GetDialogCount(), 1);
}

TEST_F(RewardAdManagerTest, ADisplayFailureAlsoNamesTheNetwork) {
    MediationService::LoadScript failing;
    // The load succeeds and only the showing fails, so the loaded handler has run once before the
    // dialog comes.
    failing.Show = MediationService::ShowOutcome::DisplayFailure;
    failing.Info.NetworkName = "Meta";
    failing.Error = {-23, "", "", 0, "", ""};
    service.QueueLoad(failing);
    Attempt attempt;
    Request(attempt);
    Answer();
    EXPECT_EQ(attempt.loaded, 1);
    EXPECT_TRUE(WaitForTop());
    EXPECT_TRUE(FailureDialogShown());
    EXPECT_TRUE(TimeoutObserver::Observers().empty());
    // The error line has the same form as for a failed load, with its empty parts kept; the
    // network follows as an entry of its own.
    EXPECT_EQ(EngineErrors(), (std::vector<std::string>{
                                  "Code:-23AdLoadFailureInfo:MediatedNetworkErrorCode:0MediatedNetworkErrorMessage:"
                                  "WaterfallInfo:",
                                  "NetworkName:Meta"}));
}

TEST_F(RewardAdManagerTest, WithNoAdReadyShowingEndsTheAttemptAtOnce) {
    MediationService::LoadScript notReady;
    // The service reports the ad as loaded but not ready, so the attempt gets as far as
    // ShowRewarded and ends there.
    notReady.Ready = false;
    service.QueueLoad(notReady);
    Attempt attempt;
    Request(attempt);
    Answer();
    EXPECT_EQ(attempt.loaded, 1);
    EXPECT_TRUE(WaitForTop());
    EXPECT_TRUE(FailureDialogShown());
    EXPECT_FALSE(overlay->IsActive());
    EXPECT_TRUE(TimeoutObserver::Observers().empty());
    // The missing ad is noticed before the service is asked to show anything.
    for (const auto& call : host::ads::Calls("Mediation")) EXPECT_NE(call.Operation, "ShowRewardedAd");
    EXPECT_EQ(EngineErrors().size(), 1u);
}

TEST_F(RewardAdManagerTest, ARepeatedRewardClaimsNothing) {
    MediationService::LoadScript twice;
    // The service grants this ad's reward twice. The caller hears of the first, and the second
    // leaves only a warning in the log.
    twice.RewardCount = 2;
    service.QueueLoad(twice);
    Attempt attempt;
    Request(attempt);
    Answer();
    EXPECT_EQ(attempt.rewards, 1);
    EXPECT_EQ(Logged(Pallex::LogLevel::Warn),
              (std::vector<std::string>{"RewardAdManager: a further reward of the same ad claims nothing."}));
}

TEST_F(RewardAdManagerTest, WithoutAUsableAdUnitIdTheAttemptEndsByTheLoadFailure) {
    // Without the override SetUp made there is no usable unit id; the player sees the same dialog
    // as for a failed load.
    host::Settings::ClearOverride(AdSettings::RewardedAdUnitIdSetting);
    Attempt attempt;
    Request(attempt);
    Answer();
    EXPECT_TRUE(WaitForTop());
    EXPECT_TRUE(FailureDialogShown());
    EXPECT_EQ(attempt.rewards, 0);
    // The log has to name the setting, since the dialog does not tell a missing id from any other
    // failure.
    bool named = false;
    for (const auto& line : Logged(Pallex::LogLevel::Error))
        named = named || line.find(AdSettings::RewardedAdUnitIdSetting) != std::string::npos;
    EXPECT_TRUE(named);
}

}  // namespace
}  // namespace Wamelo::testing
