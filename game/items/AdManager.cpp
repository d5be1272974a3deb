/*
 * Starts the advertising services and reports the game's events to the attribution service. The
 * calls build on one another: Init readies the main-thread dispatcher, through which the
 * advertising id and the attribution callbacks arrive, and InitAdSDK then starts mediation,
 * attribution and the network SDK. An earned reward comes in through the mediation handler and
 * goes out again as an attribution event. Callbacks hold a Ref to the manager or look up its
 * instance when they run, so a late one finds nothing instead of a destroyed object.
 */
#include "game/items/AdManager.h"

#include <exception>

#include "framework/core/Json.h"
#include "framework/core/Logger.h"
#include "framework/core/MainThreadDispatcher.h"
#include "game/items/AdSettings.h"
#include "host/ads/AdvertisingId.h"
#include "host/ads/AttributionService.h"
#include "host/ads/NetworkSdk.h"
#include "host/engine/Application.h"

namespace Wamelo {

namespace {

// The reward handler that InitAdSDK added; ids are unique per process, so one kept from
// before a reset of the service is simply no longer found there.
host::ads::HandlerId rewardHandlerId = 0;

// The members of a callback's JSON object as texts; anything else gives an empty map.
std::map<std::string, std::string> ReadKeyValues(const std::string& text) {
    // {"a": "x", "b": null, "c": 5} gives a = x, b = an empty text and c = 5. Texts are taken
    // directly, because Serialize would put JSON quotes around them.
    std::map<std::string, std::string> values;
    try {
        const Pallex::JsonValue parsed = Pallex::Json::Parse(text);
        if (const Pallex::JsonObject* object = parsed.AsObject()) {
            for (const auto& [key, value] : *object) {
                if (const std::string* s = value.AsString()) {
                    values[key] = *s;
                } else if (value.IsNull()) {
                    values[key] = "";
                } else {
                    values[key] = Pallex::Json::Serialize(value);
                }
            }
        }
    } catch (const std::exception&) {
        // Drops members already copied, so that a failure never yields a partial map.
        values.clear();
    }
    return values;
}

}  // namespace

// Receives the attribution service's callbacks on its thread and hands each to the main
// thread before any of AdManager's handlers runs; a handler whose instance is gone is dropped.
class AdManager::AttributionRelay : public host::ads::AttributionReceiver {
public:
    explicit AttributionRelay(host::Ref<AdManager> owner) : owner_(std::move(owner)) {}

    void OnConversionDataSuccess(const std::string& conversionData) override {
        Forward([](AdManager& m, const std::string& t) { m.OnConversionDataSuccess(t); }, conversionData);
    }
    void OnConversionDataFail(const std::string& error) override {
        Forward([](AdManager& m, const std::string& t) { m.OnConversionDataFail(t); }, error);
    }
    void OnAppOpenAttribution(const std::string& attributionData) override {
        Forward([](AdManager& m, const std::string& t) { m.OnAppOpenAttribution(t); }, attributionData);
    }
    void OnAppOpenAttributionFailure(const std::string& error) override {
        Forward([](AdManager& m, const std::string& t) { m.OnAppOpenAttributionFailure(t); }, error);
    }

private:
    // The closure keeps its own copies of the owner reference and the text: it runs after the
    // callback has returned, when the service's string may be gone, and it does not touch the
    // relay.
    void Forward(void (*handler)(AdManager&, const std::string&), const std::string& text) {
        Pallex::MainThreadDispatcher::Post([owner = owner_, handler, text] {
            if (AdManager* manager = owner.Get()) handler(*manager, text);
        });
    }

    host::Ref<AdManager> owner_;
};

AdManager::AdManager() : _logger(&Pallex::Logger::Get("AdManager")) {}
AdManager::~AdManager() = default;

void AdManager::OnWake() {
    // Set before the base class wakes, so that the setting is already in place when the base's
    // OnWake runs.
    SetIsDestroyOnLoad(false);
    SingletonComponent::OnWake();
    _logger = &Pallex::Logger::Get("AdManager");
}

// Must come before RequestIDFA and InitAdSDK, whose callbacks are posted to the dispatcher.
void AdManager::Init() {
    Pallex::MainThreadDispatcher::Initialize();
    _logger->Debug(">>>> AdManager Init");
}

void AdManager::GetIDFA() { RequestIDFA(); }

// Both an answer and a refusal end in SetIDFA, so a caller that waits for IDFA() gets the
// platform's id, or the dummy if the answer holds no id or the request is refused. An answer is
// handled only after the hop to the main thread, so IDFA() may still be empty when this returns.
void AdManager::RequestIDFA() {
    _logger->Debug(">>>> AdManager Request IDFA");
    host::Ref<AdManager> self(this);
    const bool taken = host::ads::AdvertisingId::Instance().Request(
        [self](const std::string& advertisingId, bool trackingEnabled, const std::string& error) {
            // Answered on the platform's thread; IDFA is read by the title every frame, so it is
            // only ever written on the main thread.
            Pallex::MainThreadDispatcher::Post([self, advertisingId, trackingEnabled, error] {
                AdManager* manager = self.Get();
                if (manager == nullptr) return;
                // The id itself is not written to the log.
                manager->_logger->Debug(std::string(">>>> AdManager IDFA answer: ") +
                                        (advertisingId.empty() ? "no id" : "id received") +
                                        ", tracking enabled " + (trackingEnabled ? "true" : "false") +
                                        ", error \"" + error + "\"");
                if (advertisingId.empty()) {
                    manager->SetDummyIDFA();
                } else {
                    manager->SetIDFA(advertisingId);
                }
            });
        });
    if (!taken) {
        _logger->Debug(">>>> AdManager Request IDFA refused by the platform");
        SetDummyIDFA();
    }
}

void AdManager::SetDummyIDFA() { SetIDFA(DummyIDFA); }

// Logs the dummy by name and a real id only as "advertising id", so the id itself stays out of the
// log.
void AdManager::SetIDFA(const std::string& idfa) {
    _logger->Debug(std::string(">>>> AdManager SetIDFA: ") + (idfa == DummyIDFA ? DummyIDFA : "advertising id"));
    _idfa = idfa;
}

// The parts are independent: a missing mediation setting does not keep attribution or the network
// SDK from starting. The method can run again in the same process, so the reward handler and the
// relay are made only when not yet there.
void AdManager::InitAdSDK() {
    _logger->Debug(">>>>> AdManager InitAdSDK");

    host::ads::MediationService& mediation = host::ads::MediationService::Instance();
    const std::optional<std::string> sdkKey = AdSettings::SdkKey(*_logger);
    const std::optional<std::string> adUnitId = AdSettings::RewardedAdUnitId(*_logger);
    if (sdkKey && adUnitId) {
        mediation.SetSdkKey(*sdkKey);
        mediation.SetUserId(*adUnitId);
        mediation.InitializeSdk();
    }
    // Adding the handler twice would send two "ad_watch_" events for one reward. It is added even
    // if mediation was not started, and an id no longer known to the service leads to a new one.
    if (!mediation.OnRewardedAdReceivedRewardEvent.Contains(rewardHandlerId)) {
        rewardHandlerId = mediation.OnRewardedAdReceivedRewardEvent.Add(
            [](const std::string& unit, const host::ads::Reward& reward, const host::ads::AdInfo& info) {
                // Finds the instance at the time of the reward and captures none, as the handler
                // stays with the service beyond a single manager.
                if (auto manager = AdManager::Instance()) manager->OnReceivedRewardEvent(unit, reward, info);
            });
    }
    if (sdkKey && adUnitId) {
        _logger->Debug(">>>>> AdManager Mediation SDK started");
    } else {
        _logger->Debug(">>>>> AdManager Mediation SDK not started");
    }

    if (const std::optional<std::string> devKey = AdSettings::AttributionDevKey(*_logger)) {
        const std::string appId = host::Application::Identifier();
        std::shared_ptr<host::ads::AttributionReceiver> receiver;
        // The receiver stays null when conversion data is not wanted; otherwise one relay serves
        // repeated calls.
        if (_getConversionData) {
            if (!_relay) _relay = std::make_shared<AttributionRelay>(host::Ref<AdManager>(this));
            receiver = _relay;
        }
        host::ads::AttributionService& attribution = host::ads::AttributionService::Instance();
        attribution.InitSdk(*devKey, appId, receiver);
        attribution.Start();
        _logger->Debug(">>>>> AdManager Attribution SDK started, app id " + appId);
    } else {
        _logger->Debug(">>>>> AdManager Attribution SDK not started");
    }

    host::ads::NetworkSdk::Initialize();
    host::ads::NetworkSdk::SetDataProcessingOptions({});

    _logger->Debug(">>>>> AdManager InitAdSDK End");
}

void AdManager::OnConversionDataSuccess(const std::string& conversionData) {
    _logger->Debug("OnConversionDataSuccess: " + conversionData);
    const auto values = ReadKeyValues(conversionData);
    (void)values;
}

void AdManager::OnConversionDataFail(const std::string& error) { _logger->Debug("OnConversionDataFail: " + error); }

void AdManager::OnAppOpenAttribution(const std::string& attributionData) {
    _logger->Debug("OnAppOpenAttribution: " + attributionData);
    const auto values = ReadKeyValues(attributionData);
    (void)values;
}

void AdManager::OnAppOpenAttributionFailure(const std::string& error) {
    _logger->Debug("OnAppOpenAttributionFailure: " + error);
}

// Only the network name and placement are used; the kind and amount of the reward play no part in
// the event.
void AdManager::OnReceivedRewardEvent(const std::string& adUnitId, const host::ads::Reward& reward,
                                      const host::ads::AdInfo& adInfo) {
    (void)adUnitId;
    (void)reward;
    _logger->Debug("AdManager OnReceivedRewardEvent NetworkName: " + adInfo.NetworkName);
    SendAttributionEventAdnetwork(adInfo.NetworkName, adInfo.NetworkPlacement);
}

// The whole name must match: "Unity Ads" gives "unityads", while "unity ads" or "UnityAds" gives
// "unknown".
std::string AdManager::ShortNetworkName(const std::string& networkName) {
    static const std::pair<const char*, const char*> kTable[] = {
        {"Google AdMob", "admob"},   {"Unity Ads", "unityads"}, {"ironSource", "ironsource"},
        {"Pangle", "pangle"},        {"Meta", "meta"},          {"Mintegral", "mintegral"},
    };
    for (const auto& [reported, shortName] : kTable) {
        if (networkName == reported) return shortName;
    }
    return "unknown";
}

void AdManager::SendAttributionEventTutorial() {
    const std::string name = "af_tutorial_completion";
    _logger->Debug("AdManager SendAttributionEvent " + name);
    host::ads::AttributionService::Instance().SendEvent(
        name, {{"af_success", "true"}, {"af_tutorial_id", "3"}, {"af_tutorial_content", "Getting started"}});
}

// "Meta" is sent as "ad_watch_meta". The reported name goes along unshortened, so networks that
// share "ad_watch_unknown" can still be told apart.
void AdManager::SendAttributionEventAdnetwork(const std::string& networkName, const std::string& placement) {
    const std::string shortName = ShortNetworkName(networkName);
    _logger->Debug("AdManager SendAttributionEventAdnetwork NetworkName: " + networkName + " ShortName: " + shortName);
    host::ads::AttributionService::Instance().SendEvent(
        "ad_watch_" + shortName, {{"NetworkName", networkName}, {"NetworkPlacement", placement}});
}

// The texts go out exactly as given: nothing here parses the revenue or checks the currency, so
// the caller must supply both in their final form.
void AdManager::SendAttributionEventPurchase(const std::string& revenue, const std::string& content_type,
                                             const std::string& content_id, const std::string& currency,
                                             const std::string& userId) {
    _logger->Debug("AdManager SendAttributionEventPurchase revenue: " + revenue + " content_type: " + content_type +
                   " content_id: " + content_id + " currency: " + currency + " customer_user_id: " + userId);
    host::ads::AttributionService::Instance().SendEvent(
        "af_purchase", {{"af_revenue", revenue},
                        {"af_content_type", content_type},
                        {"af_content_id", content_id},
                        {"af_currency", currency},
                        {"af_customer_user_id", userId}});
}

}  // namespace Wamelo
