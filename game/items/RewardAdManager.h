// The game's one road to a rewarded video: a screen asks for an ad, shows it once it has
// loaded, and is called back when the player has earned the reward (the screen then claims
// the reward from the server). A load failure, a display failure, no ad to show, or no reward
// within 900 seconds on the local wall clock ends the attempt with one common error dialog.
// Static only; main thread only (the mediation service raises its events there).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/ads/MediationService.h"

namespace Pallex {
class ILogger;
}

namespace Wamelo {

class RewardAdManager {
public:
    // The ad unit id and ad information are none in the development shortcut.
    using RewardCallback = std::function<void(const std::optional<std::string>& adUnitId,
                                              const host::ads::Reward& reward,
                                              const std::optional<host::ads::AdInfo>& adInfo)>;
    using LoadedCallback = std::function<void(const std::string& adUnitId, const host::ads::AdInfo& adInfo)>;

    static constexpr int TimeoutSeconds = 900;
    // The failure dialog's messages.
    static constexpr int FailureTitleId = 10092;
    static constexpr int FailureTextId = 10094;

    RewardAdManager() = delete;

    // Adds the two failure handlers to the service, once however often it is called.
    static void Initialize();
    // Starts one attempt and returns at once. In a debug build whose application identifier
    // ends with ".dev" no ad is loaded: the overlay goes off and the reward comes at once.
    static void LoadRewardAd(RewardCallback onAdReceicedReward, LoadedCallback OnAdLoadedEvent);
    // False when the service was asked to show the ad; true when nothing was shown (the
    // development shortcut, or no ad ready, which ends the attempt as a display failure).
    static bool ShowRewarded();

    static void OnAdLoadFailedEvent(const std::string& massage, const host::ads::ErrorInfo& errorInfo);
    static void OnAdDisplayFailedEvent(const std::string& massage, const host::ads::ErrorInfo& errorInfo,
                                       const host::ads::AdInfo& adInfo);

    static Pallex::ILogger& Logger();

    // Forgets the current attempt and the time-out observers (after an engine reset).
    static void ResetForTests();

private:
    struct RewardWrapper;

    static bool IsDevelopmentShortcut();
    static std::string AdUnitId();
    static void OnTimeout();
    // Overlay off, observers cleared, the error dialog: the end of a failed attempt.
    static void EndWithFailure();
    static void RemoveLoadedHandler();

    static inline std::shared_ptr<RewardWrapper> _onAdReceicedReward;
};

}  // namespace Wamelo
