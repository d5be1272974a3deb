/*
 * Runs the ad services on their real threads and checks what comes back, where and in which order.
 * A mediation request is answered on the service's thread, and the answer is then queued for the
 * main loop and raised as an event in a later frame. The fixture holds the steps for that path:
 * start, listen, make a request, settle, then compare the recorded events. Attribution and
 * advertising id callbacks run on their service's own thread, so those tests wait for the thread
 * and run no frames.
 */
#include <gtest/gtest.h>

#include <thread>

#include "host/ads/AdsJournal.h"
#include "host/ads/AdvertisingId.h"
#include "host/ads/AttributionService.h"
#include "host/ads/MediationService.h"
#include "host/ads/NetworkSdk.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"

namespace host::ads {
namespace {

// 86 characters: 80 times K, then six that bring in lower case, an underscore, a digit and a
// hyphen. Cutting off the first leaves 85, which serves below as a malformed key.
const std::string kGoodSdkKey = std::string(80, 'K') + "a_9-Zz";
// Serves both as the user id and as the ad unit.
const std::string kUnit = "0123456789abcdef";

// What the mediation service raised, with the frame and thread of each event.
struct Seen {
    std::string Event;
    std::string Detail;
    // Taken when the handler runs, not when the request was made.
    std::int64_t Frame;
    std::thread::id Thread;
};

class AdServicesTest : public ::testing::Test {
protected:
    // The services are process-wide instances, and this engine reset is the only one the fixture
    // runs for them.
    void SetUp() override { Engine::ResetForTests(); }
    void TearDown() override { Engine::ResetForTests(); }

    // The key has to be set before InitializeSdk, which leaves the service unstarted when the key
    // is malformed.
    void StartMediation() {
        mediation.SetSdkKey(kGoodSdkKey);
        mediation.SetUserId(kUnit);
        mediation.InitializeSdk();
    }

    // Call it once per test: handlers add up, so a second call would record each event twice. They
    // hold a pointer to the fixture and must not be raised after it is gone.
    void Listen() {
        auto note = [this](std::string event, std::string detail) {
            seen.push_back({std::move(event), std::move(detail), Clock::FrameCount(), std::this_thread::get_id()});
        };
        mediation.OnRewardedAdLoadedEvent.Add(
            [note](const std::string&, const AdInfo& info) { note("loaded", info.NetworkName); });
        mediation.OnRewardedAdLoadFailedEvent.Add(
            [note](const std::string&, const ErrorInfo& error) { note("load failed", std::to_string(error.Code)); });
        mediation.OnRewardedAdDisplayFailedEvent.Add([note](const std::string&, const ErrorInfo& error, const AdInfo&) {
            note("display failed", std::to_string(error.Code));
        });
        mediation.OnRewardedAdReceivedRewardEvent.Add([note](const std::string&, const Reward& reward, const AdInfo&) {
            note("reward", reward.Label + " " + std::to_string(reward.Amount));
        });
        mediation.OnRewardedAdHiddenEvent.Add([note](const std::string&, const AdInfo&) { note("hidden", ""); });
    }

    // Lets the service's thread answer, then runs frames so the answers are raised.
    void Settle(int frames = 2) {
        // The wait comes first, because frames run before the answer is queued would find nothing
        // to raise.
        mediation.WaitIdle();
        Engine::Instance().Run(frames);
    }

    // Joins event and detail for comparison: "reward" with "coin 1" gives "reward: coin 1", while
    // "hidden" with no detail stays "hidden".
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& s : seen) out.push_back(s.Event + (s.Detail.empty() ? "" : ": " + s.Detail));
        return out;
    }

    MediationService& mediation = MediationService::Instance();
    // Needs no lock, since mediation events are raised on the thread that runs the frames, which
    // is the test's own.
    std::vector<Seen> seen;
};

TEST_F(AdServicesTest, MediationEventsReachTheMainLoopInALaterFrameNeverWithinTheCall) {
    StartMediation();
    Listen();
    Engine& engine = Engine::Instance();
    // Stays at -1 until the hook has made its one request.
    std::int64_t loadFrame = -1;
    // Asked inside a frame, and answered on the service's thread before that frame drains
    // its main-loop queue: the event still waits for the next frame.
    const auto hook = engine.AddFrameHook(FramePhase::BeforeUpdate, [&] {
        // The hook is still registered during the second frame and would ask for another load
        // there without this check.
        if (loadFrame >= 0) return;
        loadFrame = Clock::FrameCount();
        mediation.LoadRewardedAd(kUnit);
        // Once this returns the answer exists, so an empty list shows that the event is being held
        // back and not merely late.
        mediation.WaitIdle();
        EXPECT_TRUE(seen.empty());
    });
    engine.RunFrame();
    EXPECT_TRUE(seen.empty());
    engine.RunFrame();
    engine.RemoveFrameHook(hook);
    ASSERT_EQ(Events(), (std::vector<std::string>{"loaded: Pangle"}));
    EXPECT_GT(seen[0].Frame, loadFrame);
    EXPECT_EQ(seen[0].Thread, std::this_thread::get_id());
    EXPECT_NE(mediation.ThreadId(), std::this_thread::get_id());
    EXPECT_TRUE(mediation.IsRewardedAdReady(kUnit));

    mediation.ShowRewardedAd(kUnit);
    // Still just the "loaded" event: showing also returns before anything is raised.
    EXPECT_EQ(seen.size(), 1u);
    Settle();
    EXPECT_EQ(Events(), (std::vector<std::string>{"loaded: Pangle", "reward: coin 1", "hidden"}));
    // An ad is shown once.
    EXPECT_FALSE(mediation.IsRewardedAdReady(kUnit));
}

// All cases share one started service and one unit. Each queues its script, loads, then shows, and
// the list is cleared between the halves so that each is compared alone. The show is tried even
// after a failed load, to see how it is refused.
TEST_F(AdServicesTest, EachScriptedRoadOfALoadAndItsShow) {
    using Show = MediationService::ShowOutcome;
    struct Case {
        const char* name;
        MediationService::LoadScript script;
        std::vector<std::string> afterLoad;
        std::vector<std::string> afterShow;
    };
    MediationService::LoadScript failing;
    failing.Loads = false;
    // The script has one error for both roads: here it is the load's code, and in the display
    // failure case the show's.
    failing.Error.Code = 300;
    MediationService::LoadScript notReady;
    // Such a load still raises "loaded", but the show that follows ends with kNotReadyCode.
    notReady.Ready = false;
    MediationService::LoadScript twice;
    twice.RewardCount = 2;
    twice.Info.NetworkName = "Meta";
    MediationService::LoadScript displayFails;
    displayFails.Show = Show::DisplayFailure;
    displayFails.Error.Code = 42;
    MediationService::LoadScript closes;
    closes.Show = Show::ClosedWithoutReward;
    const std::string notReadyCode = std::to_string(MediationService::kNotReadyCode);
    const Case cases[] = {
        {"failing", failing, {"load failed: 300"}, {"display failed: " + notReadyCode}},
        {"not ready", notReady, {"loaded: Pangle"}, {"display failed: " + notReadyCode}},
        {"two rewards", twice, {"loaded: Meta"}, {"reward: coin 1", "reward: coin 1", "hidden"}},
        {"display failure", displayFails, {"loaded: Pangle"}, {"display failed: 42"}},
        {"closed", closes, {"loaded: Pangle"}, {"hidden"}},
    };
    StartMediation();
    Listen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        // Queued before the load that is to use it.
        mediation.QueueLoad(c.script);
        mediation.LoadRewardedAd(kUnit);
        Settle();
        EXPECT_EQ(Events(), c.afterLoad);
        seen.clear();
        mediation.ShowRewardedAd(kUnit);
        Settle();
        EXPECT_EQ(Events(), c.afterShow);
    }
}

TEST_F(AdServicesTest, AHeldLoadAnswersOnlyOnceReleased) {
    StartMediation();
    Listen();
    MediationService::LoadScript held;
    held.Held = true;
    mediation.QueueLoad(held);
    mediation.LoadRewardedAd(kUnit);
    // More frames than an answer normally needs. The wait inside returns although the load is
    // still held, so a held load does not keep the service busy.
    Settle(5);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(mediation.HeldLoadCount(), 1u);
    mediation.ReleaseHeldLoads();
    // The count drops at the release itself, before the event has been raised.
    EXPECT_EQ(mediation.HeldLoadCount(), 0u);
    Settle();
    EXPECT_EQ(Events(), (std::vector<std::string>{"loaded: Pangle"}));
}

// Three roads to failure in turn: no initialisation, initialisation with a malformed key, and a
// started service asked for a malformed unit. The first two give the same code.
TEST_F(AdServicesTest, LoadsFailUnlessStartedWithAWellFormedKeyForAWellFormedUnit) {
    Listen();
    const std::string notStarted = "load failed: " + std::to_string(MediationService::kNotStartedCode);
    mediation.LoadRewardedAd(kUnit);
    Settle();
    EXPECT_EQ(Events(), (std::vector<std::string>{notStarted}));

    seen.clear();
    mediation.SetSdkKey(kGoodSdkKey.substr(1));
    mediation.InitializeSdk();
    EXPECT_FALSE(mediation.IsStarted());
    mediation.LoadRewardedAd(kUnit);
    Settle();
    EXPECT_EQ(Events(), (std::vector<std::string>{notStarted}));

    seen.clear();
    StartMediation();
    EXPECT_TRUE(mediation.IsStarted());
    // As long as kUnit, but ending in g instead of f.
    mediation.LoadRewardedAd("0123456789abcdeg");
    Settle();
    EXPECT_EQ(Events(), (std::vector<std::string>{"load failed: " + std::to_string(MediationService::kUnknownAdUnitCode)}));
}

TEST_F(AdServicesTest, HandlersAreRemovedByIdAlsoWhileTheEventIsRaised) {
    AdEvent<int> event;
    std::vector<std::string> calls;
    // Declared ahead of both handlers because the first captures it by reference. It gets its real
    // id only when the second is added, which is before anything is raised.
    HandlerId second = 0;
    const HandlerId first = event.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        // Takes effect within the same raise: "second 1" never appears, yet the third handler is
        // still reached.
        event.Remove(second);
    });
    second = event.Add([&](int v) { calls.push_back("second " + std::to_string(v)); });
    const HandlerId third = event.Add([&](int v) { calls.push_back("third " + std::to_string(v)); });
    // An empty function is not registered and gets id 0.
    EXPECT_EQ(event.Add(nullptr), 0u);
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "third 1"}));
    EXPECT_TRUE(event.Remove(first));
    EXPECT_FALSE(event.Remove(first));
    EXPECT_TRUE(event.Contains(third));
    calls.clear();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"third 2"}));
}

TEST_F(AdServicesTest, TheResetDropsAnswersAlreadyOnTheirWayAndForgetsHandlers) {
    StartMediation();
    Listen();
    mediation.LoadRewardedAd(kUnit);
    mediation.WaitIdle();  // the answer now waits in the main loop's queue
    ResetAdServicesForTests();
    // These handlers are added after the reset, so the count shows that the old answer does not
    // reach new listeners, while the empty list shows the same for the old ones.
    int raised = 0;
    mediation.OnRewardedAdLoadedEvent.Add([&](const std::string&, const AdInfo&) { ++raised; });
    mediation.OnRewardedAdLoadFailedEvent.Add([&](const std::string&, const ErrorInfo&) { ++raised; });
    Engine::Instance().Run(3);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(Calls().empty());
}

TEST_F(AdServicesTest, TheJournalKeepsTheOrderAcrossServicesAndDescribesKeysWithoutTheirValues) {
    const std::string devKey = "AbCdEfGhIjKlMnOpQrSt12";
    // A request without a callback is still taken.
    EXPECT_TRUE(AdvertisingId::Instance().Request(nullptr));
    mediation.SetSdkKey(kGoodSdkKey);
    mediation.SetUserId(kUnit);
    mediation.InitializeSdk();
    AttributionService::Instance().InitSdk(devKey, "com.example.app", nullptr);
    AttributionService::Instance().Start();
    NetworkSdk::Initialize();
    NetworkSdk::SetDataProcessingOptions({});
    mediation.SetSdkKey("short");
    mediation.SetSdkKey("");

    std::vector<std::string> lines;
    // The keys must not appear in any entry, whereas the user id is written out in full.
    for (const AdsCall& call : Calls()) {
        EXPECT_EQ(call.Detail.find(kGoodSdkKey), std::string::npos);
        EXPECT_EQ(call.Detail.find(devKey), std::string::npos);
        lines.push_back(call.Service + " " + call.Operation + (call.Detail.empty() ? "" : " (" + call.Detail + ")"));
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "AdvertisingId Request (taken)",
                         "Mediation SetSdkKey (given, well-formed)",
                         "Mediation SetUserId (0123456789abcdef)",
                         "Mediation InitializeSdk",
                         "Attribution InitSdk (key given, well-formed; app id com.example.app; no receiver)",
                         "Attribution Start",
                         "Network Initialize",
                         "Network SetDataProcessingOptions ([])",
                         "Mediation SetSdkKey (given, malformed)",
                         "Mediation SetSdkKey (missing)",
                     }));
    // Given a service's name, Calls returns that service's entries: here Initialize and
    // SetDataProcessingOptions.
    EXPECT_EQ(Calls("Network").size(), 2u);
    EXPECT_TRUE(NetworkSdk::IsInitialized());
    EXPECT_EQ(NetworkSdk::DataProcessingOptions(), std::vector<std::string>{});
}

// Records the attribution callbacks with the thread each came on.
class RecordingReceiver : public AttributionReceiver {
public:
    void OnConversionDataSuccess(const std::string& t) override { Note("conversion " + t); }
    void OnConversionDataFail(const std::string& t) override { Note("conversion failed " + t); }
    void OnAppOpenAttribution(const std::string& t) override { Note("app open " + t); }
    void OnAppOpenAttributionFailure(const std::string& t) override { Note("app open failed " + t); }

    std::vector<std::string> calls;
    std::vector<std::thread::id> threads;

private:
    // Runs on the service's thread without a lock, so the test reads the lists only after
    // WaitIdle.
    void Note(std::string call) {
        calls.push_back(std::move(call));
        threads.push_back(std::this_thread::get_id());
    }
};

TEST_F(AdServicesTest, AttributionCallsItsReceiverFromItsOwnThreadAsScriptedAfterTheBegin) {
    using Kind = AttributionService::CallbackKind;
    AttributionService& attribution = AttributionService::Instance();
    // The callbacks come in the order of this list.
    attribution.SetCallbacks({{Kind::ConversionDataSuccess, "{\"a\":\"1\"}"},
                              {Kind::ConversionDataFail, "e1"},
                              {Kind::AppOpenAttribution, "{}"},
                              {Kind::AppOpenAttributionFailure, "e2"}});
    auto receiver = std::make_shared<RecordingReceiver>();

    attribution.InitSdk("AbCdEfGhIjKlMnOpQrSt12", "com.example.app", receiver);
    attribution.WaitIdle();
    EXPECT_TRUE(receiver->calls.empty());  // nothing before the begin
    attribution.Start();
    attribution.WaitIdle();
    EXPECT_TRUE(attribution.IsStarted());
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"conversion {\"a\":\"1\"}", "conversion failed e1",
                                                         "app open {}", "app open failed e2"}));
    for (const auto& thread : receiver->threads) EXPECT_EQ(thread, attribution.ThreadId());
    EXPECT_NE(attribution.ThreadId(), std::this_thread::get_id());

    // A malformed key leaves it unstarted and silent.
    receiver->calls.clear();
    // The same length as the key above, with an exclamation mark at the end. Initialising again
    // with it also undoes the earlier start.
    attribution.InitSdk("AbCdEfGhIjKlMnOpQrSt1!", "com.example.app", receiver);
    attribution.Start();
    attribution.WaitIdle();
    EXPECT_FALSE(attribution.IsStarted());
    EXPECT_TRUE(receiver->calls.empty());

    // Events are recorded even while the service is unstarted.
    attribution.SendEvent("e", {{"k", "v"}});
    ASSERT_EQ(attribution.SentEvents().size(), 1u);
    EXPECT_EQ(attribution.SentEvents()[0].Values.at("k"), "v");
}

TEST_F(AdServicesTest, TheAdvertisingIdRequestIsRefusedOrAnsweredFromItsOwnThread) {
    using Outcome = AdvertisingId::Outcome;
    struct Case {
        Outcome kind;
        // What Request returns, and also whether the callback runs at all.
        bool taken;
        std::string id;
    };
    const Case cases[] = {
        {Outcome::Refused, false, ""},
        {Outcome::Answered, true, "id-1"},
        {Outcome::AnsweredWithoutId, true, ""},
    };
    AdvertisingId& service = AdvertisingId::Instance();
    for (const Case& c : cases) {
        // Every case offers "id-1"; only the outcome decides whether it reaches the callback.
        service.SetScript({c.kind, "id-1", false, "limited"});
        int answers = 0;
        // Tells a callback that brought an empty id from one that never ran.
        std::string id = "unset";
        std::thread::id thread;
        const bool taken = service.Request([&](const std::string& advertisingId, bool tracking, const std::string& error) {
            ++answers;
            id = advertisingId;
            thread = std::this_thread::get_id();
            EXPECT_FALSE(tracking);
            EXPECT_EQ(error, "limited");
        });
        // The callback writes to locals of this round by reference, so it has to be finished
        // before they are read or go out of scope.
        service.WaitIdle();
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(answers, c.taken ? 1 : 0);
        if (c.taken) {
            EXPECT_EQ(id, c.id);
            EXPECT_EQ(thread, service.ThreadId());
        }
    }
}

}  // namespace
}  // namespace host::ads
