// Start-up of the advertising services and the game's attribution events. The one instance
// survives scene loads; the title screen starts it (Init, GetIDFA, then InitAdSDK once IDFA
// is known) each time the game is started from there. The services' answers and callbacks
// reach it on the main thread. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/foundation/components/SingletonComponent.h"
#include "host/ads/MediationService.h"

namespace Pallex {
class ILogger;
}

namespace Wamelo {

class AdManager : public SingletonComponent<AdManager> {
public:
    // The id used when the platform gives none.
    static constexpr const char* DummyIDFA = "dummy-idfa";

    AdManager();
    ~AdManager() override;

    // Kept across scene loads.
    void OnWake() override;

    // Starts the main-thread dispatcher.
    void Init();
    // Asks the platform for the advertising id; IDFA is set once it answers.
    void GetIDFA();
    void RequestIDFA();
    void SetDummyIDFA();
    void SetIDFA(const std::string& idfa);
    // None until the advertising id (or the dummy) is known.
    const std::optional<std::string>& IDFA() const { return _idfa; }

    // Gives the mediation service its key and user id and starts it, starts the attribution
    // service and the "Meta" network's own SDK. The reward handler is added once per process.
    void InitAdSDK();

    void SendAttributionEventTutorial();
    void SendAttributionEventAdnetwork(const std::string& networkName, const std::string& placement);
    void SendAttributionEventPurchase(const std::string& revenue, const std::string& content_type,
                                      const std::string& content_id, const std::string& currency,
                                      const std::string& userId);

    // On every earned reward: the "ad_watch_" event of the network that served the ad.
    void OnReceivedRewardEvent(const std::string& adUnitId, const host::ads::Reward& reward,
                               const host::ads::AdInfo& adInfo);

    // The attribution service's callbacks, on the main thread.
    virtual void OnConversionDataSuccess(const std::string& conversionData);
    virtual void OnConversionDataFail(const std::string& error);
    virtual void OnAppOpenAttribution(const std::string& attributionData);
    virtual void OnAppOpenAttributionFailure(const std::string& error);

    // The short name of a reported network name in the "ad_watch_" event (exact,
    // case-sensitive; "unknown" for any other name).
    static std::string ShortNetworkName(const std::string& networkName);

private:
    class AttributionRelay;

    bool _getConversionData = true;
    std::optional<std::string> _idfa;
    Pallex::ILogger* _logger = nullptr;
    std::shared_ptr<AttributionRelay> _relay;
};

}  // namespace Wamelo
