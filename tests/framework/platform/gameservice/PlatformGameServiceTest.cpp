/*
 * Checks the game service from its error and value types up to whole sign-in, achievement,
 * leaderboard and saved-game rounds against a scripted client. PlatformGameService is a single
 * instance on a game object; Initialize picks a back end for the platform, and later calls go
 * through it to the client. The client answers on its own thread, so a test calls Settle to wait
 * for it and run frames before it looks at results. SetScript decides how the client answers,
 * while its recorded calls and the captured log lines show which way a request went.
 */
#include "framework/platform/gameservice/PlatformGameService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

#include "framework/core/Exceptions.h"
#include "framework/core/XmlSerializeSupport.h"
#include "framework/platform/gameservice/GameServiceAndroid.h"
#include "framework/platform/gameservice/InertGameServices.h"
#include "host/engine/Application.h"
#include "host/engine/GameObject.h"
#include "host/engine/Log.h"
#include "tests/framework/platform/gameservice/GameServiceFixture.h"

namespace Pallex::Social::GameService {
namespace {

using host::gameservice::RequestStatus;

// Outcome of one report: which callback ran, with what error, on which thread.
struct ReportOutcome {
    int successes = 0;
    std::vector<std::string> failures;
    // Stays true when no success arrives at all, so it means something only together with the
    // success count.
    bool onMainThread = true;
};

// Attaches both callbacks and returns the resulting context, which is the one to execute: the
// context passed in is left without them. The outcome is captured by reference and must outlive
// the report.
std::shared_ptr<ReportAchievementContext> Tracked(std::shared_ptr<ReportAchievementContext> context,
                                                  ReportOutcome& outcome) {
    return context
        ->OnSuccessReport([&outcome] {
            // Once one success has run on another thread the flag stays false, whatever follows.
            outcome.onMainThread = outcome.onMainThread && host::Engine::Instance().IsMainThread();
            ++outcome.successes;
        })
        ->OnFailureReport([&outcome](const GameServiceError& error) {
            EXPECT_TRUE(error.IsFailedReportAchievement());
            outcome.failures.push_back(error.Message());
        });
}

TEST(GameServiceErrorTest, TextsAndTestsOfEveryType) {
    struct Case {
        GameServiceError error;
        std::string text;
        std::vector<bool> tests;  // authentication, report, load, save, not implemented
    };
    // One row per error type. Two of the types put a prefix before the message in ToString, the
    // others give the bare message; a leaderboard error answers false to all five tests.
    const Case cases[] = {
        {GameServiceError::FailedAuthentication("m"),
         "FailedAuthentication: m",
         {true, false, false, false, false}},
        {GameServiceError::FailedReportAchievement("m"),
         "IsFailedReportAchievement: m",
         {false, true, false, false, false}},
        {GameServiceError::FailedReportLeaderboard("m"), "m", {false, false, false, false, false}},
        {GameServiceError::FailedLoadSharedData("m"), "m", {false, false, true, false, false}},
        {GameServiceError::FailedSaveSharedData("m"), "m", {false, false, false, true, false}},
        {GameServiceError::NotImplemented("m"), "m", {false, false, false, false, true}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.error.ToString(), c.text);
        EXPECT_EQ((std::vector<bool>{c.error.IsFailedAuthentication(), c.error.IsFailedReportAchievement(),
                                     c.error.IsFailedLoadSharedData(), c.error.IsFailedSaveSharedData(),
                                     c.error.IsNotImplemented()}),
                  c.tests)
            << c.text;
    }
    // None of the tests above recognises a leaderboard error, so its type is pinned by number.
    EXPECT_EQ(static_cast<int>(GameServiceError::FailedReportLeaderboard("").Type()), 2);
}

TEST(ReportAchievementContextTest, FactoriesAndCopiesWithCallbacks) {
    const auto unlock = ReportAchievementContext::CreateUnlockContext("ach.unlock");
    const auto steps = ReportAchievementContext::CreateStepReportContext("ach.steps", 3, 5);
    const auto reveal = ReportAchievementContext::CreateRevealContext("ach.reveal");
    EXPECT_TRUE(unlock->GetReportingAchievement()->UnlockFlag);
    EXPECT_FALSE(unlock->GetReportingAchievement()->RevealFlag);
    EXPECT_EQ(steps->GetReportingAchievement()->NumStepBefore, 3);
    EXPECT_EQ(steps->GetReportingAchievement()->NumStepAfter, 5);
    EXPECT_FALSE(steps->GetReportingAchievement()->UnlockFlag);
    EXPECT_TRUE(reveal->GetReportingAchievement()->RevealFlag);
    // Each factory call gives a new Id, which is also what the log uses to name a context.
    EXPECT_NE(unlock->Id(), steps->Id());
    EXPECT_NE(steps->Id(), reveal->Id());

    int successes = 0;
    int failures = 0;
    // Adding a callback gives another context with the same Id and the same achievement, and
    // leaves the source as it was. That is why unlock still has no success callback at the end and
    // withSuccess no failure callback.
    const auto withSuccess = unlock->OnSuccessReport([&] { ++successes; });
    const auto both = withSuccess->OnFailureReport([&](const GameServiceError&) { ++failures; });
    EXPECT_EQ(both->Id(), unlock->Id());
    EXPECT_EQ(both->GetReportingAchievement(), unlock->GetReportingAchievement());
    ASSERT_TRUE(both->SuccessReport());
    ASSERT_TRUE(both->FailureReport());
    both->SuccessReport()();
    both->FailureReport()(GameServiceError::FailedReportAchievement("x"));
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(unlock->SuccessReport());
    EXPECT_FALSE(withSuccess->FailureReport());
}

TEST(GameServiceSharedDataTest, EmptyContentGivesAnEmptyDictionaryAndContentRoundTrips) {
    // Empty content is a valid record without entries, not a parse error. MetaData stays null
    // because no client load took place.
    const auto empty = GameServiceSharedData::GetDataFromXml({}, "slot", {});
    EXPECT_EQ(empty->Name, "slot");
    EXPECT_EQ(empty->Dictionary.Count(), 0);
    EXPECT_EQ(empty->MetaData, nullptr);

    auto data = std::make_shared<GameServiceSharedData>(std::weak_ptr<AbstractGameService>(), "slot");
    // any_cast needs the exact stored type, so the checks below also prove that the XML keeps a
    // 32-bit integer as such.
    data->Dictionary.Set("level", std::any(std::int32_t{7}));
    data->Dictionary.Set("name", std::any(std::string("Tobimo")));
    // An entry without a value survives as a key: the count after the round trip is 3, and the
    // entry is still empty.
    data->Dictionary.Set("none", std::any());
    const auto bytes = data->GetXmlData();
    const auto back = GameServiceSharedData::GetDataFromXml({}, "slot", bytes);
    ASSERT_EQ(back->Dictionary.Count(), 3);
    EXPECT_EQ(std::any_cast<std::int32_t>(back->Dictionary["level"]), 7);
    EXPECT_EQ(std::any_cast<std::string>(back->Dictionary["name"]), "Tobimo");
    EXPECT_FALSE(back->Dictionary["none"].has_value());
    // Content that is present but is not well-formed XML throws, unlike empty content.
    EXPECT_THROW(GameServiceSharedData::GetDataFromXml({}, "slot", std::vector<std::uint8_t>{'<', 'x'}),
                 XmlException);

    std::vector<std::string> errors;
    // The record refers to its service weakly and was given none, so Save reports the failure at
    // once, with no frame in between.
    data->Save(nullptr, [&](const GameServiceError& error) { errors.push_back(error.Message()); });
    EXPECT_EQ(errors, (std::vector<std::string>{"failed to save : the game service has ended"}));
}

class PlatformGameServiceTest : public GameServiceTest {
protected:
    // The callbacks given here are the standing ones, which serve sign-ins that bring no one-shot
    // callback of their own. Initializing the same instance again changes nothing, so a test that
    // needs other callbacks needs a fresh engine.
    PlatformGameService& Initialized(SuccessAuthenticationDelegate success = nullptr,
                                     FailureAuthenticationDelegate failure = nullptr) {
        PlatformGameService& service = PlatformGameService::Instance();
        service.Initialize(std::move(success), std::move(failure), true, true, nullptr);
        return service;
    }
    // Needs an initialized service and a script that lets the sign-in succeed. It leaves one entry
    // in the client's call list, so what a test does next starts at index 1.
    void SignIn(PlatformGameService& service) {
        service.Authenticate();
        Settle();
        ASSERT_TRUE(service.IsSignedIn());
    }
};

TEST_F(PlatformGameServiceTest, CallsBeforeInitializeFailWithTheirMessage) {
    PlatformGameService& service = PlatformGameService::Instance();
    EXPECT_EQ(host::GameObject::Find("PlatformGameService").Get(), &service.gameObject());
    // These eight calls both throw and log: one exception and one error line each.
    const std::function<void()> raising[] = {
        [&] { service.Authenticate(); },     [&] { service.Authenticate(nullptr, nullptr); },
        [&] { service.PlayerIdentifier(); }, [&] { service.TeamPlayerIdentifier(); },
        [&] { service.ShowAchievements(); }, [&] { service.ShowAchievements([] {}); },
        [&] { service.ShowLeaderboards(); }, [&] { service.ShowLeaderboards([] {}); },
    };
    for (const auto& call : raising) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const InvalidOperationException& e) {
            EXPECT_STREQ(e.what(), "PlatformGameService has not been initialized yet.");
        }
    }
    EXPECT_EQ(Log().Messages(LogLevel::Error).size(), 8u);
    EXPECT_FALSE(service.IsSignedIn());

    // An achievement report does not throw when uninitialized. It gives the message to its failure
    // callback at once, before any frame runs.
    ReportOutcome outcome;
    Tracked(ReportAchievementContext::CreateUnlockContext("a"), outcome)->Execute();
    EXPECT_EQ(outcome.failures,
              (std::vector<std::string>{"PlatformGameService has not been initialized yet."}));

    // Scores and loads take a third way: no exception and neither callback, even after frames have
    // run. The log is the only trace, and by then it holds two error lines more than before.
    bool called = false;
    service.ReportLeaderboardScore(
        1, "board", [&](const ReportingLeaderboard&) { called = true; },
        [&](const GameServiceError&) { called = true; });
    service.LoadSharedData(
        "slot", [&](const auto&) { called = true; }, [&](const auto&) { called = true; });
    Settle();
    EXPECT_FALSE(called);
    EXPECT_EQ(Log().Messages(LogLevel::Error).size(), 10u);
    EXPECT_TRUE(Client().Calls().empty());
}

TEST_F(PlatformGameServiceTest, BackEndByPlatformChosenOnce) {
    // The platform has to be set before Initialize, which chooses the back end from it.
    host::Application::SetPlatform(host::RuntimePlatform::Android);
    SetDebugBuildForTests(true);
    PlatformGameService& service = Initialized();
    const auto first = service.GameService();
    // The cast tells which concrete back end was chosen; it gives null for any other type.
    EXPECT_NE(dynamic_cast<GameServiceAndroid*>(first.get()), nullptr);
    ASSERT_TRUE(Client().Configuration().has_value());
    EXPECT_TRUE(Client().Configuration()->EnableSavedGames);
    EXPECT_TRUE(Client().IsActivated());
    EXPECT_TRUE(Client().DebugLogging());
    EXPECT_TRUE(Log().Has(LogLevel::Debug, "Initialize PlatformGameService"));

    host::Application::SetPlatform(host::RuntimePlatform::IPhone);
    // A second Initialize keeps the existing back end, even though the platform has changed and
    // the flags differ, and just logs that it was already done.
    service.Initialize(nullptr, nullptr, false, false, nullptr);
    EXPECT_EQ(service.GameService(), first);
    EXPECT_TRUE(Log().Has(LogLevel::Debug, "Already initialized"));

    struct Case {
        host::RuntimePlatform platform;
        bool ios;
        bool editor;
    };
    // The last two rows share a back end: a Linux player gets GameServiceEditor just as the
    // Windows editor does.
    for (const Case c : {Case{host::RuntimePlatform::IPhone, true, false},
                         Case{host::RuntimePlatform::LinuxPlayer, false, true},
                         Case{host::RuntimePlatform::WindowsEditor, false, true}}) {
        // The reset discards the service instance, so the next one chooses again. Without it each
        // round would find the Android back end from above.
        host::Engine::ResetForTests();
        host::Application::SetPlatform(c.platform);
        auto& fresh = Initialized();
        EXPECT_EQ(dynamic_cast<GameServiceIos*>(fresh.GameService().get()) != nullptr, c.ios);
        EXPECT_EQ(dynamic_cast<GameServiceEditor*>(fresh.GameService().get()) != nullptr, c.editor);
    }
}

TEST_F(PlatformGameServiceTest, SignInRunsOneShotCallbacksElseTheStandingOnes) {
    int standingSuccess = 0;
    std::vector<std::string> standingFailures;
    auto& service = Initialized([&] { ++standingSuccess; },
                                [&](const GameServiceError& e) { standingFailures.push_back(e.ToString()); });
    int oneShotSuccess = 0;
    bool onMain = false;
    // One-shot callbacks take the place of the standing ones for this sign-in: afterwards the
    // counts are 1 and 0.
    service.Authenticate(
        [&] {
            ++oneShotSuccess;
            onMain = Engine().IsMainThread();
        },
        [&](const GameServiceError&) { ADD_FAILURE() << "failure ran"; });
    EXPECT_EQ(oneShotSuccess, 0);  // the client answers later, on its own thread
    Settle();
    EXPECT_EQ(oneShotSuccess, 1);
    EXPECT_EQ(standingSuccess, 0);
    EXPECT_TRUE(onMain);
    // Two outputs are checked: these two lines go to the host's console, the two after them to the
    // framework's logger.
    const auto console = host::Log::Capture(host::LogLevel::Info);
    EXPECT_NE(std::find(console.begin(), console.end(), "PlatformGameServiceAuthenticate"), console.end());
    EXPECT_NE(std::find(console.begin(), console.end(), "AuthenticationFinished"), console.end());
    EXPECT_TRUE(Log().Has(LogLevel::Debug, "GameServiceAndroidAuthenticate"));
    EXPECT_TRUE(Log().Has(LogLevel::Debug, "AuthenticationFinishedEvent : Succeeded"));

    // The one-shot callbacks went with the sign-in they were given for, so this one runs the
    // standing callback and the counts become 1 and 1.
    service.Authenticate();
    Settle();
    EXPECT_EQ(oneShotSuccess, 1);
    EXPECT_EQ(standingSuccess, 1);
    EXPECT_EQ(service.PlayerIdentifier(), "player-1");
    // Empty although the player is signed in: the Android back end has a player identifier here
    // but no team one.
    EXPECT_EQ(service.TeamPlayerIdentifier(), "");

    // A default script lets everything succeed, so a test changes just the fields it wants to
    // fail.
    host::gameservice::GameServicesClient::Script script;
    script.SignInSucceeds = false;
    Client().SetScript(script);
    service.Authenticate();
    Settle();
    // Recorded with ToString, so the type prefix is there; the one-shot list below records Message
    // and lacks it.
    EXPECT_EQ(standingFailures,
              (std::vector<std::string>{"FailedAuthentication: AuthenticationFinishedEvent : Failed"}));
    std::vector<std::string> oneShotFailures;
    // A failure callback alone, with null for success, is enough to keep the standing failure
    // callback from running: its list stays at one entry.
    service.Authenticate(nullptr, [&](const GameServiceError& e) { oneShotFailures.push_back(e.Message()); });
    Settle();
    EXPECT_EQ(oneShotFailures, (std::vector<std::string>{"AuthenticationFinishedEvent : Failed"}));
    EXPECT_EQ(standingFailures.size(), 1u);
    EXPECT_TRUE(Log().Has(LogLevel::Debug, "AuthenticationFinishedEvent : Failed"));

    // A failed attempt also takes away the signed-in state that the earlier success had set. The
    // identifiers then read as empty text with a warning, not as an error.
    EXPECT_FALSE(service.IsSignedIn());
    EXPECT_EQ(service.PlayerIdentifier(), "");
    EXPECT_EQ(service.TeamPlayerIdentifier(), "");
    EXPECT_TRUE(Log().Has(LogLevel::Warn, "PlayerIdentifier is empty: Not SignedIn"));
    EXPECT_TRUE(Log().Has(LogLevel::Warn, "TeamPlayerIdentifier is empty: Not SignedIn"));
}

TEST_F(PlatformGameServiceTest, SignInEventsTakeHandlersFromAnyThread) {
    std::atomic<int> standing{0};
    auto& service = Initialized([&] { ++standing; }, nullptr);
    // Handlers are added on the back end itself, since the facade's Authenticate would also start
    // a sign-in.
    AbstractGameService& backEnd = *service.GameService();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            std::vector<std::uint64_t> ids;
            // Each thread adds 100 handlers and then removes those at positions 0, 2, up to 98,
            // which leaves 50. With four threads and the callback from Initialize, 201 remain; a
            // lost or doubled change to the list would alter that sum.
            for (int i = 0; i < 100; ++i)
                ids.push_back(backEnd.AddSuccessAuthentication([&] { ++standing; }));
            for (int i = 0; i < 50; ++i)
                backEnd.RemoveSuccessAuthentication(ids[static_cast<std::size_t>(i) * 2]);
        });
    }
    for (auto& thread : threads) thread.join();
    service.Authenticate();
    Settle();
    EXPECT_EQ(standing.load(), 1 + 4 * 50);  // the constructor's callback and every handler left

    int oneShot = 0;
    service.Authenticate([&] { ++oneShot; }, nullptr);
    // Added after the sign-in has started but before its answer is handled in Settle, so it still
    // belongs to that sign-in and both handlers run.
    backEnd.AddCurrentSuccessAuthentication([&] { ++oneShot; });
    Settle();
    EXPECT_EQ(oneShot, 2);
    EXPECT_EQ(standing.load(), 1 + 4 * 50);  // one-shot handlers were there: the standing ones rest
    service.Authenticate();
    Settle();
    EXPECT_EQ(oneShot, 2);  // cleared when that sign-in ended
    // Standing handlers are not used up: a second full round brings 201 to 402.
    EXPECT_EQ(standing.load(), 2 * (1 + 4 * 50));
}

TEST_F(PlatformGameServiceTest, OneReportStartsPerFrameAndOnlyAfterTheOneBefore) {
    auto& service = Initialized();
    SignIn(service);
    ReportOutcome first;
    ReportOutcome second;
    Tracked(ReportAchievementContext::CreateUnlockContext("a1"), first)->Execute();
    Tracked(ReportAchievementContext::CreateUnlockContext("a2"), second)->Execute();
    // Execute only puts a report in the queue. The client sees nothing until a frame runs.
    EXPECT_EQ(service.QueuedReports(), 2u);
    const auto reports = [&] {
        // Counts the client calls that carry a report; the comparison adds 1 for a match and 0
        // otherwise.
        int n = 0;
        for (const auto& call : Client().Calls()) n += call.Operation == "ReportProgress";
        return n;
    };
    EXPECT_EQ(reports(), 0);
    // With its answer held back, three frames pass and the client still has one report. This shows
    // that the second waits for the end of the first and not merely for a new frame.
    Client().HoldCallbacks(true);  // the first report stays in flight
    Engine().Run(3);
    EXPECT_EQ(reports(), 1);
    EXPECT_EQ(first.successes, 0);
    Client().HoldCallbacks(false);
    Client().WaitIdle();  // ended on the client side; the end reaches the main loop in the next frame
    EXPECT_EQ(reports(), 1);
    Engine().RunFrame();
    EXPECT_EQ(first.successes, 1);
    // The second starts in the first queue step after that end: this frame's or the next.
    if (reports() == 1) Engine().RunFrame();
    EXPECT_EQ(reports(), 2);
    Settle();
    EXPECT_EQ(second.successes, 1);
    EXPECT_TRUE(first.onMainThread);
    EXPECT_TRUE(second.failures.empty());
    // No context stays current once the queue has drained; one left behind would hold up the
    // reports after it.
    EXPECT_EQ(service.GameService()->CurrentReportAchievementContext(), nullptr);
    EXPECT_TRUE(Log().Has(LogLevel::Debug, "ReportAchievementFinishedEvent : Succeeded"));
    EXPECT_TRUE(Log().Has(LogLevel::Debug, "OnSuccessReportAchievement"));
}

TEST_F(PlatformGameServiceTest, ReportsReachTheClientAsProgressOrIncrements) {
    auto& service = Initialized();
    SignIn(service);
    // Carries both flags, to show which one wins: the client gets progress 0.0, the value for a
    // reveal, and not the 100.0 of an unlock.
    const auto revealAndUnlock = ReportAchievementContext::CreateRevealContext("r");
    revealAndUnlock->GetReportingAchievement()->SetUnlockFlag(true);
    const std::shared_ptr<ReportAchievementContext> contexts[] = {
        revealAndUnlock,
        ReportAchievementContext::CreateUnlockContext("u"),
        ReportAchievementContext::CreateStepReportContext("s", 3, 5),
        ReportAchievementContext::CreateStepReportContext("s", 5, 3),
    };
    for (const auto& context : contexts) {
        // Each report is settled before the next one starts, so the client's list keeps the order
        // of the array.
        context->Execute();
        Settle();
    }
    const auto calls = Client().Calls();
    ASSERT_EQ(calls.size(), 5u);  // the sign-in and four reports
    EXPECT_EQ(calls[1].Operation, "ReportProgress");
    EXPECT_EQ(calls[1].Id, "r");
    EXPECT_EQ(calls[1].Value, 0.0);
    EXPECT_EQ(calls[2].Operation, "ReportProgress");
    EXPECT_EQ(calls[2].Value, 100.0);
    // A step report is sent as the difference after minus before: 3 to 5 gives 2.0, and 5 to 3
    // gives -2.0, which is passed on as it is.
    EXPECT_EQ(calls[3].Operation, "IncrementAchievement");
    EXPECT_EQ(calls[3].Value, 2.0);
    EXPECT_EQ(calls[4].Value, -2.0);
    // The line names the context by Id and shows both flags as set, although only the reveal was
    // acted on.
    EXPECT_TRUE(Log().Has(LogLevel::Debug, "Execute ReportContext:" + std::to_string(revealAndUnlock->Id()) +
                                               "; r: from:0, to:0, unlock:True, reveal:True"));
}

TEST_F(PlatformGameServiceTest, ReportFailures) {
    auto& service = Initialized();
    ReportOutcome notSignedIn;
    Tracked(ReportAchievementContext::CreateUnlockContext("a"), notSignedIn)->Execute();
    // One frame is enough: without a sign-in the report fails when the queue takes it up, and the
    // client is never asked.
    Engine().RunFrame();
    EXPECT_EQ(notSignedIn.failures, (std::vector<std::string>{"Is not SignedIn"}));
    EXPECT_TRUE(Log().Has(LogLevel::Debug, "OnFailureReportAchievement:Is not SignedIn"));
    EXPECT_TRUE(Client().Calls().empty());

    SignIn(service);
    host::gameservice::GameServicesClient::Script script;
    // Set after the sign-in, so that the failure comes from the report alone. The message then
    // differs from the one for a missing sign-in.
    script.ReportsSucceed = false;
    Client().SetScript(script);
    ReportOutcome rejected;
    Tracked(ReportAchievementContext::CreateStepReportContext("a", 1, 2), rejected)->Execute();
    Settle();
    EXPECT_EQ(rejected.failures, (std::vector<std::string>{"ReportAchievementFinishedEvent : Failed"}));
    EXPECT_EQ(rejected.successes, 0);

    // A report without callbacks just ends.
    ReportAchievementContext::CreateUnlockContext("quiet")->Execute();
    Settle();
    EXPECT_EQ(service.GameService()->CurrentReportAchievementContext(), nullptr);

    AbstractGameService& backEnd = *service.GameService();
    // Calling the back end directly with bad arguments throws, whereas a failed report goes to its
    // callback.
    EXPECT_THROW(backEnd.Execute(nullptr), ArgumentNullException);
    // A context without an achievement passes the null check on the context itself but is refused
    // for lacking an id.
    const auto empty = std::make_shared<ReportAchievementContext>(nullptr, nullptr, nullptr);
    try {
        backEnd.Execute(empty);
        ADD_FAILURE() << "no error";
    } catch (const ArgumentException& e) {
        EXPECT_NE(std::string(e.what()).find("Expected AchievementId was not null"), std::string::npos);
    }
}

TEST_F(PlatformGameServiceTest, LeaderboardScoresAndScreens) {
    auto& service = Initialized();
    SignIn(service);
    std::vector<std::pair<std::int64_t, std::string>> accepted;
    std::vector<std::string> errors;
    const auto report = [&] {
        service.ReportLeaderboardScore(
            9000000000LL, "board.main",
            [&](const ReportingLeaderboard& board) { accepted.emplace_back(board.Score, board.BoardId); },
            [&](const GameServiceError& error) { errors.push_back(error.Message()); });
        Settle();
    };
    report();
    EXPECT_EQ(accepted, (std::vector<std::pair<std::int64_t, std::string>>{{9000000000LL, "board.main"}}));
    host::gameservice::GameServicesClient::Script script;
    script.ScoresSucceed = false;
    // Affects the screens further down, not the scores; both are set in one script because
    // SetScript replaces the whole of it.
    script.ScreenStatus = RequestStatus::NotAuthorized;
    Client().SetScript(script);
    report();
    EXPECT_EQ(errors, (std::vector<std::string>{"failed to report score"}));

    // This way of reporting takes no callbacks, so the outcome shows in the log alone. It fails
    // because the script still rejects scores.
    ReportLeaderboardScore("board.main", 12).ReportScore();
    Settle();
    EXPECT_TRUE(Log().Has(LogLevel::Debug, "start to report store to leaderboard."));
    EXPECT_TRUE(Log().Has(LogLevel::Debug, "failed to report score"));

    // Signing out from a screen (status -3) runs the sign-out callback.
    int signedOut = 0;
    service.ShowAchievements([&] { ++signedOut; });
    service.ShowLeaderboards([&] { ++signedOut; });
    // The forms without a callback meet the same status and have nobody to tell, so signedOut ends
    // at 2 and not at 4.
    service.ShowAchievements();
    service.ShowLeaderboards();
    Settle();
    EXPECT_EQ(signedOut, 2);
    // A screen that closes normally must not count as a sign-out: the total stays at 2.
    script.ScreenStatus = RequestStatus::Success;
    Client().SetScript(script);
    service.ShowAchievements([&] { ++signedOut; });
    Settle();
    EXPECT_EQ(signedOut, 2);
    const auto operations = ClientOperations();
    // Two ShowLeaderboards calls were made, with and without a callback, but just one of them
    // reaches the client under this operation name.
    EXPECT_EQ(std::count(operations.begin(), operations.end(), "ShowSocialLeaderboardUI"), 1);
}

// Builds content that a load can parse, so that a test can plant a saved game without going
// through Save first.
std::vector<std::uint8_t> RecordBytes(const std::map<std::string, std::any>& entries) {
    return XmlSerializeSupport::ToXml(entries);
}

TEST_F(PlatformGameServiceTest, SavedGamesRoundTripAsDictionaryXml) {
    auto& service = Initialized();
    SignIn(service);
    Client().PutSavedGame(
        "slot1",
        RecordBytes({{"coins", std::any(std::int64_t{120})}, {"name", std::any(std::string("Mofuri"))}}),
        "first save");
    std::shared_ptr<GameServiceSharedData> loaded;
    bool onMain = false;
    service.LoadSharedData(
        "slot1",
        [&](const std::shared_ptr<GameServiceSharedData>& data) {
            loaded = data;
            onMain = Engine().IsMainThread();
        },
        [&](const GameServiceError& error) { ADD_FAILURE() << error.Message(); });
    Settle();
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(onMain);
    EXPECT_EQ(loaded->Name, "slot1");
    EXPECT_EQ(loaded->Description, "first save");
    // Metadata comes with a load from the client and is what a later Save needs to name the saved
    // game.
    ASSERT_NE(loaded->MetaData, nullptr);
    EXPECT_EQ(loaded->MetaData->Filename, "slot1");
    EXPECT_EQ(std::any_cast<std::int64_t>(loaded->Dictionary["coins"]), 120);
    EXPECT_EQ(std::any_cast<std::string>(loaded->Dictionary["name"]), "Mofuri");
    // Index 0 is the sign-in, so this is the call that opened the saved game. The text shows how
    // it was opened: read from the network only, with the unmerged version used in a conflict.
    EXPECT_EQ(Client().Calls()[1].Detail, "ReadNetworkOnly,UseUnmerged");
    EXPECT_TRUE(Log().Has(LogLevel::Debug, "loading snapshot succeed"));
    EXPECT_TRUE(Log().Has(LogLevel::Debug, "reading snapshot succeed"));

    // Stored as a 64-bit integer again, because the check after the next load casts to exactly
    // that type.
    loaded->Dictionary.Set("coins", std::any(std::int64_t{95}));
    loaded->Description = "second save";
    int saved = 0;
    loaded->Save([&] { ++saved; }, [&](const GameServiceError& error) { ADD_FAILURE() << error.Message(); });
    Settle();
    EXPECT_EQ(saved, 1);
    // The client must hold the very bytes that the record produces, with the changed coins in
    // them.
    EXPECT_EQ(Client().SavedGameContent("slot1"), loaded->GetXmlData());
    EXPECT_EQ(Client().SavedGameDescription("slot1"), "second save");
    EXPECT_TRUE(Log().Has(LogLevel::Debug, "save snapshot success"));

    std::shared_ptr<GameServiceSharedData> again;
    // Loads into a second record, so that the values checked come from the client and not from the
    // object just edited.
    service.LoadSharedData(
        "slot1", [&](const auto& data) { again = data; }, nullptr);
    Settle();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(std::any_cast<std::int64_t>(again->Dictionary["coins"]), 95);
    EXPECT_EQ(again->Description, "second save");

    // A name never saved opens as an empty record.
    std::shared_ptr<GameServiceSharedData> fresh;
    service.LoadSharedData(
        "new-slot", [&](const auto& data) { fresh = data; }, nullptr);
    Settle();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Dictionary.Count(), 0);
}

TEST_F(PlatformGameServiceTest, SavedGameErrorsCarryTheStatusName) {
    auto& service = Initialized();
    std::vector<std::string> errors;
    const auto onError = [&](const GameServiceError& error) {
        EXPECT_TRUE(error.IsFailedLoadSharedData() || error.IsFailedSaveSharedData()) << error.Message();
        errors.push_back(error.Message());
    };
    // Asked before the sign-in, so this load provides the first entry, NotAuthorized. Success is
    // null in the first three loads because none of them may get that far.
    service.LoadSharedData("slot", nullptr, onError);
    Settle();
    SignIn(service);
    Client().PutSavedGame("slot", RecordBytes({{"a", std::any(true)}}), "d");
    // These bytes can be opened and read without trouble; it is the parsing afterwards that fails.
    Client().PutSavedGame("broken", {'n', 'o', 't', ' ', 'x', 'm', 'l'}, "d");

    host::gameservice::GameServicesClient::Script script;
    // The script moves the failure one stage further with each load: first opening, then reading,
    // then parsing the content. The earlier stage is set back to success each time, as otherwise
    // the later one would not be reached.
    script.OpenStatus = RequestStatus::Timeout;
    Client().SetScript(script);
    service.LoadSharedData("slot", nullptr, onError);
    Settle();
    script.OpenStatus = RequestStatus::Success;
    script.ReadStatus = RequestStatus::InternalError;
    Client().SetScript(script);
    service.LoadSharedData("slot", nullptr, onError);
    Settle();
    script.ReadStatus = RequestStatus::Success;
    Client().SetScript(script);
    service.LoadSharedData(
        "broken", [&](const auto&) { ADD_FAILURE() << "not a record"; }, onError);
    Settle();
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], "failed to load : NotAuthorized");
    EXPECT_EQ(errors[1], "failed to load : Timeout");
    EXPECT_EQ(errors[2], "failed to read : InternalError");
    // Just the start is compared, since what follows the prefix is not a status name here.
    EXPECT_EQ(errors[3].rfind("failed to read : ", 0), 0u);
    EXPECT_TRUE(Log().Has(LogLevel::Debug, "loading snapshot failed : Timeout"));
    EXPECT_TRUE(Log().Has(LogLevel::Debug, "reading snapshot fail:InternalError"));

    std::shared_ptr<GameServiceSharedData> loaded;
    service.LoadSharedData(
        "slot", [&](const auto& data) { loaded = data; }, onError);
    Settle();
    ASSERT_NE(loaded, nullptr);
    // Changed after the load has succeeded, so the commit is the stage that fails.
    script.CommitStatus = RequestStatus::AuthenticationError;
    Client().SetScript(script);
    loaded->Save([] { ADD_FAILURE() << "saved"; }, onError);
    Settle();
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_EQ(errors[4], "failed to save : AuthenticationError");
    EXPECT_TRUE(Log().Has(LogLevel::Debug, "save snapshot error:AuthenticationError"));

    // A record that was never loaded names no saved game: it fails without asking the client.
    const auto callsBefore = Client().Calls().size();
    auto unloaded = GameServiceSharedData::GetDataFromXml(service.GameService(), "slot", {});
    unloaded->Save([] { ADD_FAILURE() << "saved"; }, onError);
    Settle();
    ASSERT_EQ(errors.size(), 6u);
    EXPECT_EQ(errors[5], "failed to save : not loaded");
    EXPECT_EQ(Client().Calls().size(), callsBefore);
    // With null for both callbacks the same failure ends silently; the call must not try to run
    // them.
    unloaded->Save(nullptr, nullptr);  // no callbacks: nothing to report to
}

TEST_F(PlatformGameServiceTest, InertBackEndNeverSignsInAndReportsFailAtOnce) {
    host::Application::SetPlatform(host::RuntimePlatform::LinuxPlayer);
    bool signInEnded = false;
    auto& service =
        Initialized([&] { signInEnded = true; }, [&](const GameServiceError&) { signInEnded = true; });
    // On this back end a sign-in ends neither in success nor in failure, so code that waits for a
    // callback would wait without end.
    service.Authenticate();
    Settle();
    EXPECT_FALSE(signInEnded);
    EXPECT_FALSE(service.IsSignedIn());
    // Each report ends at once here, yet only one starts per frame.
    ReportOutcome outcome;
    ReportOutcome next;
    Tracked(ReportAchievementContext::CreateUnlockContext("a"), outcome)->Execute();
    Tracked(ReportAchievementContext::CreateUnlockContext("b"), next)->Execute();
    // The first frame fails "a" and leaves "b" queued; the second frame fails "b". The limit of
    // one start per frame thus holds even when no report is in flight.
    Engine().RunFrame();
    EXPECT_EQ(outcome.failures, (std::vector<std::string>{"Is not SignedIn"}));
    EXPECT_TRUE(next.failures.empty());
    Engine().RunFrame();
    EXPECT_EQ(next.failures, (std::vector<std::string>{"Is not SignedIn"}));

    // Loading and saving fail before the call returns: no frame runs between these calls and the
    // check. The messages name the operation.
    std::vector<std::string> errors;
    service.LoadSharedData("slot", nullptr, [&](const GameServiceError& e) {
        EXPECT_TRUE(e.IsNotImplemented());
        errors.push_back(e.Message());
    });
    auto data = GameServiceSharedData::GetDataFromXml(service.GameService(), "slot", {});
    data->Save(nullptr, [&](const GameServiceError& e) { errors.push_back(e.Message()); });
    EXPECT_EQ(errors, (std::vector<std::string>{"LoadSharedData is not implemented",
                                                "SaveSharedData is not implemented"}));
    // Sign-in, reports, load and save all ended within the back end; none of them touched the
    // client.
    EXPECT_TRUE(Client().Calls().empty());
}

TEST_F(PlatformGameServiceTest, DestructionDisposesTheBackEndAndLateAnswersAreDropped) {
    auto& service = Initialized();
    bool ran = false;
    service.Authenticate([&] { ran = true; }, nullptr);
    // Destroys the service's object while the sign-in is still unanswered; Settle then lets the
    // answer arrive with its callback's owner gone.
    host::DestroyImmediate(service.GameObjectRef());
    Settle();
    EXPECT_FALSE(ran);
    auto& next = PlatformGameService::Instance();
    // Instance gives a new service after the destruction. It does not inherit the earlier setup
    // and has to be initialized again.
    EXPECT_FALSE(next.IsInitialized());
}

}  // namespace
}  // namespace Pallex::Social::GameService
