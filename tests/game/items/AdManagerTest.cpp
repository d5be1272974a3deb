#include "game/items/AdManager.h"

#include <gtest/gtest.h>

#include "host/ads/AdvertisingId.h"
#include "host/ads/AttributionService.h"
#include "host/ads/NetworkSdk.h"
#include "host/engine/Application.h"
#include "host/engine/SceneManager.h"
#include "tests/game/items/AdFixture.h"

namespace Wamelo::testing {
namespace {

using host::ads::AdvertisingId;
using host::ads::AttributionService;
using host::ads::MediationService;

class AdManagerTest : public AdTest {
protected:
    // A test that resets the engine in a loop has to fetch this again afterwards, because the old
    // reference belongs to the engine state before the reset.
    host::Ref<AdManager> manager = nullptr;

    void SetUp() override {
        AdTest::SetUp();
        manager = AdManager::Instance();
    }

    // The title's start-up: Init, the id request, then the services once the id is known.
    void StartFromTitle() {
        manager->Init();
        manager->GetIDFA();
        AdvertisingId::Instance().WaitIdle();
        // The id is written from the main loop, so frames may have to run after WaitIdle before it
        // can be read. A failed ASSERT leaves only this helper: InitAdSDK is skipped and the
        // calling test carries on with its own checks.
        ASSERT_TRUE(host::Engine::Instance().RunUntil([&] { return manager->IDFA().has_value(); }, 5));
        manager->InitAdSDK();
    }

    // Reduces each sent event to its name and values in the order the service lists them, so one
    // comparison covers the number of events, their order and every key. The expected lists stand
    // in extra parentheses because the macro would otherwise split them at their commas.
    static std::vector<std::pair<std::string, std::map<std::string, std::string>>> Sent() {
        std::vector<std::pair<std::string, std::map<std::string, std::string>>> out;
        for (auto& e : AttributionService::Instance().SentEvents()) out.emplace_back(e.Name, e.Values);
        return out;
    }
};

TEST_F(AdManagerTest, StartsTheServicesInOrderWithTheSettingsAndNeverLogsKeysOrTheId) {
    const std::string id = "a1b2c3d4-0000-4000-8000-123456789abc";
    // The script has to be in place before GetIDFA asks. It answers with an id and tracking
    // enabled, and the log line checked below reports both facts without the id itself.
    AdvertisingId::Instance().SetScript({AdvertisingId::Outcome::Answered, id, true, ""});
    StartFromTitle();

    EXPECT_EQ(manager->IDFA(), id);
    // The whole journal is compared, so an extra, missing or reordered call fails. The id request
    // comes first, then mediation, attribution and network, and mediation gets its key and user id
    // before InitializeSdk. For the two keys the journal says only that they were given and
    // well-formed.
    EXPECT_EQ(JournalLines(), (std::vector<std::string>{
                                  "AdvertisingId Request (taken)",
                                  "Mediation SetSdkKey (given, well-formed)",
                                  "Mediation SetUserId (" + kAdUnitId + ")",
                                  "Mediation InitializeSdk",
                                  "Attribution InitSdk (key given, well-formed; app id " +
                                      host::Application::Identifier() + "; receiver)",
                                  "Attribution Start",
                                  "Network Initialize",
                                  "Network SetDataProcessingOptions ([])",
                              }));
    EXPECT_TRUE(MediationService::Instance().IsStarted());
    EXPECT_TRUE(AttributionService::Instance().IsStarted());
    EXPECT_EQ(AttributionService::Instance().AppId(), host::Application::Identifier());

    // The first two lines come from Init and GetIDFA, the last from the end of InitAdSDK. Those
    // between are looked up without a fixed place, so further debug lines there do not break the
    // test.
    const auto lines = DebugLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), ">>>> AdManager Init");
    EXPECT_EQ(lines[1], ">>>> AdManager Request IDFA");
    EXPECT_EQ(lines.back(), ">>>>> AdManager InitAdSDK End");
    EXPECT_NE(std::find(lines.begin(), lines.end(), ">>>>> AdManager InitAdSDK"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        ">>>>> AdManager Attribution SDK started, app id " + host::Application::Identifier()),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        ">>>> AdManager IDFA answer: id received, tracking enabled true, error \"\""),
              lines.end());
    // Logged searches the engine's own log as well as the logger's lines, so a key or id written
    // past the logger is found too.
    EXPECT_FALSE(Logged(id));
    EXPECT_FALSE(Logged(kSdkKey));
    EXPECT_FALSE(Logged(kDevKey));
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(AdManagerTest, TheIdIsSetOnTheMainThreadAndADummyStandsInWhenThereIsNone) {
    using Outcome = AdvertisingId::Outcome;
    struct Case {
        const char* name;
        Outcome outcome;
        // False for the refusal, whose dummy id is already there without a frame. The two answered
        // cases come from another thread and stay unset until the main loop runs.
        bool needsAFrame;
        std::string expected;
    };
    const Case cases[] = {
        {"refused", Outcome::Refused, false, "dummy-idfa"},
        {"answered", Outcome::Answered, true, "id-42"},
        {"answered without an id", Outcome::AnsweredWithoutId, true, "dummy-idfa"},
    };
    manager->Init();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::Engine::ResetForTests();  // a fresh process for each
        Pallex::MainThreadDispatcher::ResetForTests();
        manager = AdManager::Instance();
        manager->Init();
        // Each case scripts the same "id-42", so the outcome alone decides: an answer without an
        // id gives "dummy-idfa" although the script holds one. The plain answer keeps its id even
        // with tracking reported as off and an error text beside it.
        AdvertisingId::Instance().SetScript({c.outcome, "id-42", false, "not allowed"});
        manager->GetIDFA();
        AdvertisingId::Instance().WaitIdle();
        // The answer has come on the platform's thread, but the title reads the id every
        // frame: it is written only when the main loop runs.
        if (c.needsAFrame) {
            EXPECT_FALSE(manager->IDFA().has_value());
            host::Engine::Instance().RunFrame();
        }
        EXPECT_EQ(manager->IDFA(), c.expected);
    }
}

TEST_F(AdManagerTest, AMissingOrMalformedSettingLeavesItsServiceUnstartedWithAnErrorNamingIt) {
    struct Case {
        const char* setting;
        std::string value;  // empty: not set
        // Expected state after InitAdSDK. The ad unit id counts towards mediation: a malformed one
        // keeps mediation from starting although its key is fine, while attribution goes ahead.
        bool mediationStarts;
        bool attributionStarts;
    };
    // The well-formed SDK key has 86 characters, 80 plus 6. The second case is one too long at 87,
    // and the third has the right length but ends in "!". The unit id ends in "g", which is no
    // hexadecimal digit. The dev key has 22 characters, and the last case keeps that length but
    // swaps the final one for "_".
    const Case cases[] = {
        {AdSettings::SdkKeySetting, "", false, true},
        {AdSettings::SdkKeySetting, kSdkKey + "A", false, true},
        {AdSettings::SdkKeySetting, kSdkKey.substr(0, 85) + "!", false, true},
        {AdSettings::RewardedAdUnitIdSetting, "00ff00ff00ff00fg", false, true},
        {AdSettings::AttributionDevKeySetting, "", true, false},
        {AdSettings::AttributionDevKeySetting, kDevKey.substr(0, 21) + "_", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + "=" + c.value);
        host::Engine::ResetForTests();
        // ErrorLines reads this recorder, and exactly one error is expected below, so each case
        // needs a new one. With the old one the errors of earlier cases would be counted too.
        recorder = std::make_shared<Pallex::testing::RecordingHandler>();
        Pallex::Logger::RemoveAllHandlers();
        Pallex::Logger::AddHandler(recorder);
        // All three settings are put back first, so the one changed next is the only difference
        // from a good configuration.
        host::Settings::Override(AdSettings::SdkKeySetting, kSdkKey);
        host::Settings::Override(AdSettings::RewardedAdUnitIdSetting, kAdUnitId);
        host::Settings::Override(AdSettings::AttributionDevKeySetting, kDevKey);
        if (c.value.empty()) {
            host::Settings::ClearOverride(c.setting);
        } else {
            host::Settings::Override(c.setting, c.value);
        }
        manager = AdManager::Instance();
        manager->InitAdSDK();
        EXPECT_EQ(MediationService::Instance().IsStarted(), c.mediationStarts);
        EXPECT_EQ(AttributionService::Instance().IsStarted(), c.attributionStarts);
        // Goes further than IsStarted: a service whose setting is refused gets no call at all, not
        // even the one that would hand over its key.
        EXPECT_EQ(host::ads::Calls("Mediation").empty(), !c.mediationStarts);
        EXPECT_EQ(host::ads::Calls("Attribution").empty(), !c.attributionStarts);
        // The network SDK is initialised in every case, so a refused service does not cut
        // InitAdSDK short. The closing debug line checked at the end shows the same.
        EXPECT_TRUE(host::ads::NetworkSdk::IsInitialized());
        const auto errors = ErrorLines();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.setting), std::string::npos) << errors[0];
        // The error names the setting but must not quote its value. Unset cases are left out
        // because an empty text is found in any line.
        if (!c.value.empty()) {
            EXPECT_FALSE(Logged(c.value));
        }
        EXPECT_EQ(DebugLines().back(), ">>>>> AdManager InitAdSDK End");
    }
}

TEST_F(AdManagerTest, ASecondStartFromTheTitleAddsNoSecondRewardHandler) {
    StartFromTitle();
    StartFromTitle();
    MediationService& mediation = MediationService::Instance();
    // InitAdSDK has run twice on the same manager. A handler added on each run would make this 2,
    // and a single reward would then be sent as two events.
    EXPECT_EQ(mediation.OnRewardedAdReceivedRewardEvent.Count(), 1u);

    MediationService::LoadScript script;
    script.Info.NetworkName = "Pangle";
    script.Info.NetworkPlacement = "980088188";
    // Queued before the load that uses it. The reported name "Pangle" becomes the short name
    // "pangle" in "ad_watch_pangle", while the event's values keep the name and placement as given
    // here.
    mediation.QueueLoad(script);
    mediation.LoadRewardedAd(kAdUnitId);
    Settle();
    mediation.ShowRewardedAd(kAdUnitId);
    Settle();
    EXPECT_EQ(Sent(), (decltype(Sent()){{"ad_watch_pangle", {{"NetworkName", "Pangle"},
                                                             {"NetworkPlacement", "980088188"}}}}));
}

TEST_F(AdManagerTest, AttributionCallbacksRunOnTheMainThreadAfterTheyArrive) {
    using Kind = AttributionService::CallbackKind;
    AttributionService::Instance().SetCallbacks({{Kind::ConversionDataSuccess, "{\"af_status\":\"Organic\"}"},
                                                 {Kind::ConversionDataFail, "no data"},
                                                 {Kind::AppOpenAttribution, "not json"},
                                                 {Kind::AppOpenAttributionFailure, "failed"}});
    manager->Init();
    manager->InitAdSDK();
    // Without this wait the empty list below could just mean that the callbacks had not arrived
    // yet.
    AttributionService::Instance().WaitIdle();
    auto callbackLines = [&] {
        std::vector<std::string> out;
        for (const auto& line : DebugLines()) {
            // rfind with position 0 matches only at the start of a line, which keeps the handlers'
            // lines and drops those starting with ">>>>".
            if (line.rfind("On", 0) == 0) out.push_back(line);
        }
        return out;
    };
    // Every callback has run on the service's thread; none of the handlers yet.
    EXPECT_TRUE(callbackLines().empty());
    host::Engine::Instance().RunFrame();
    // One frame delivers all four, in the order they were scripted. The payload that is not JSON
    // is logged as it stands.
    EXPECT_EQ(callbackLines(), (std::vector<std::string>{"OnConversionDataSuccess: {\"af_status\":\"Organic\"}",
                                                         "OnConversionDataFail: no data",
                                                         "OnAppOpenAttribution: not json",
                                                         "OnAppOpenAttributionFailure: failed"}));
}

TEST_F(AdManagerTest, TheAdWatchEventNamesTheNetworkByExactCaseSensitiveName) {
    // Names must match character for character: "pangle" and "IronSource" differ from a known name
    // only in case, "Google AdMob " only by its trailing space, and all three give "unknown".
    const std::pair<const char*, const char*> cases[] = {
        {"Google AdMob", "admob"},   {"Unity Ads", "unityads"}, {"ironSource", "ironsource"},
        {"Pangle", "pangle"},        {"Meta", "meta"},          {"Mintegral", "mintegral"},
        {"pangle", "unknown"},       {"IronSource", "unknown"}, {"Google AdMob ", "unknown"},
        {"", "unknown"},
    };
    for (const auto& [reported, shortName] : cases) {
        SCOPED_TRACE(reported);
        EXPECT_EQ(AdManager::ShortNetworkName(reported), shortName);
    }
    manager->SendAttributionEventAdnetwork("pangle", "p-1");
    // An unlisted network is still reported. Only the event's name falls back to "unknown";
    // NetworkName keeps "pangle" as passed in.
    EXPECT_EQ(Sent(), (decltype(Sent()){{"ad_watch_unknown", {{"NetworkName", "pangle"}, {"NetworkPlacement", "p-1"}}}}));
    EXPECT_EQ(DebugLines().back(), "AdManager SendAttributionEventAdnetwork NetworkName: pangle ShortName: unknown");
}

TEST_F(AdManagerTest, TheTutorialAndPurchaseEventsCarryExactlyTheirValues) {
    manager->SendAttributionEventTutorial();
    manager->SendAttributionEventPurchase("120", "consumable", "jp.coin.100", "JPY", "P-0001");
    EXPECT_EQ(Sent(), (decltype(Sent()){
                          {"af_tutorial_completion",
                           {{"af_success", "true"}, {"af_tutorial_id", "3"}, {"af_tutorial_content", "Getting started"}}},
                          {"af_purchase",
                           {{"af_revenue", "120"},
                            {"af_content_type", "consumable"},
                            {"af_content_id", "jp.coin.100"},
                            {"af_currency", "JPY"},
                            {"af_customer_user_id", "P-0001"}}},
                      }));
    const auto lines = DebugLines();
    // Init was not called in this test, so the events' own lines are the first two debug lines.
    EXPECT_EQ(lines[0], "AdManager SendAttributionEvent af_tutorial_completion");
    EXPECT_EQ(lines[1],
              "AdManager SendAttributionEventPurchase revenue: 120 content_type: consumable content_id: jp.coin.100 "
              "currency: JPY customer_user_id: P-0001");
}

TEST_F(AdManagerTest, TheInstanceSurvivesSceneLoads) {
    EXPECT_FALSE(manager->IsDestroyOnLoad());
    manager->SetIDFA("id-7");
    host::SceneManager::Register("Scene/Empty", [](host::Scene&) {});
    auto load = host::SceneManager::LoadScene("Scene/Empty");
    host::Engine::Instance().RunFrame();
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    // A reference to a destroyed object reads as false. The comparison with Instance() then shows
    // that the same object is handed out, not a new one, and the id shows that its state came
    // along.
    ASSERT_TRUE(manager);
    EXPECT_TRUE(AdManager::Instance() == manager);
    EXPECT_EQ(AdManager::Instance()->IDFA(), "id-7");
}

}  // namespace
}  // namespace Wamelo::testing
