#include "game/items/RewardAdManager.h"

#include "framework/core/BuildFlavor.h"
#include "framework/core/CompositeFormat.h"
#include "framework/core/Logger.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/items/AdSettings.h"
#include "game/items/TimeoutObserver.h"
#include "host/engine/Application.h"
#include "host/engine/Log.h"
#include "host/tasks/Task.h"

namespace Wamelo {

namespace {

host::ads::MediationService& Service() { return host::ads::MediationService::Instance(); }

// The handlers added to the service. Ids are unique per process, so one kept from before a
// reset of the service is simply no longer found there.
host::ads::HandlerId loadFailedHandlerId = 0;
host::ads::HandlerId displayFailedHandlerId = 0;
host::ads::HandlerId loadedHandlerId = 0;

std::string FailureLine(const host::ads::ErrorInfo& errorInfo) {
    return "Code:" + std::to_string(errorInfo.Code) + "AdLoadFailureInfo:" + errorInfo.AdLoadFailureInfo +
           "MediatedNetworkErrorCode:" + std::to_string(errorInfo.MediatedNetworkErrorCode) +
           "MediatedNetworkErrorMessage:" + errorInfo.MediatedNetworkErrorMessage +
           "WaterfallInfo:" + errorInfo.WaterfallInfo;
}

void SwitchOverlayOff() { LoadingScreen::Instance()->SwitchScreen(false, true); }

}  // namespace

// One per load request: the caller's reward callback, claimed by the first reward only.
struct RewardAdManager::RewardWrapper {
    RewardCallback callback;
    host::ads::HandlerId id = 0;
    bool claimed = false;

    void OnReward(const std::string& adUnitId, const host::ads::Reward& reward, const host::ads::AdInfo& adInfo) {
        if (claimed) {
            Logger().Warn("RewardAdManager: a further reward of the same ad claims nothing.");
            return;
        }
        claimed = true;
        TimeoutObserver::Clear();
        RemoveLoadedHandler();
        if (callback) callback(adUnitId, reward, adInfo);
    }
};

Pallex::ILogger& RewardAdManager::Logger() {
    static Pallex::ILogger& logger = Pallex::Logger::Get("RewardAdManager");
    return logger;
}

void RewardAdManager::Initialize() {
    host::ads::MediationService& service = Service();
    if (!service.OnRewardedAdLoadFailedEvent.Contains(loadFailedHandlerId)) {
        loadFailedHandlerId = service.OnRewardedAdLoadFailedEvent.Add(&RewardAdManager::OnAdLoadFailedEvent);
    }
    if (!service.OnRewardedAdDisplayFailedEvent.Contains(displayFailedHandlerId)) {
        displayFailedHandlerId = service.OnRewardedAdDisplayFailedEvent.Add(&RewardAdManager::OnAdDisplayFailedEvent);
    }
}

bool RewardAdManager::IsDevelopmentShortcut() {
    // A reward without an ad needs a debug build as well as the development identifier.
    const std::string identifier = host::Application::Identifier();
    const std::string suffix = ".dev";
    return Pallex::IsDebugBuild() && identifier.size() >= suffix.size() &&
           identifier.compare(identifier.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string RewardAdManager::AdUnitId() {
    // With no usable id the service answers the load with a failure, which ends the attempt.
    return AdSettings::RewardedAdUnitId(Logger()).value_or("");
}

void RewardAdManager::LoadRewardAd(RewardCallback onAdReceicedReward, LoadedCallback OnAdLoadedEvent) {
    auto wrapper = std::make_shared<RewardWrapper>();
    wrapper->callback = std::move(onAdReceicedReward);

    if (IsDevelopmentShortcut()) {
        Logger().Debug("RewardAdManager Skip LoadRewardAd.");
        SwitchOverlayOff();
        if (wrapper->callback) wrapper->callback(std::nullopt, host::ads::Reward{}, std::nullopt);
        return;
    }

    host::ads::MediationService& service = Service();
    if (_onAdReceicedReward) service.OnRewardedAdReceivedRewardEvent.Remove(_onAdReceicedReward->id);
    wrapper->id = service.OnRewardedAdReceivedRewardEvent.Add(
        [wrapper](const std::string& adUnitId, const host::ads::Reward& reward, const host::ads::AdInfo& adInfo) {
            wrapper->OnReward(adUnitId, reward, adInfo);
        });
    _onAdReceicedReward = wrapper;

    // One loaded handler: the latest request's. An earlier one may belong to a dialog that is
    // gone, and would show the ad a second time.
    RemoveLoadedHandler();
    if (OnAdLoadedEvent) loadedHandlerId = service.OnRewardedAdLoadedEvent.Add(std::move(OnAdLoadedEvent));

    service.LoadRewardedAd(AdUnitId());
    TimeoutObserver::Create(TimeoutSeconds, &RewardAdManager::OnTimeout);
}

bool RewardAdManager::ShowRewarded() {
    if (IsDevelopmentShortcut()) return true;
    host::ads::MediationService& service = Service();
    const std::string adUnitId = AdUnitId();
    if (!service.IsRewardedAdReady(adUnitId)) {
        // Nothing will come of this attempt: end it now rather than behind the overlay until
        // the time-out.
        host::Log::Error("RewardAdManager ShowRewarded: no rewarded ad is ready");
        EndWithFailure();
        return true;
    }
    service.ShowRewardedAd(adUnitId);
    return false;
}

void RewardAdManager::OnTimeout() {
    if (_onAdReceicedReward) Service().OnRewardedAdReceivedRewardEvent.Remove(_onAdReceicedReward->id);
    RemoveLoadedHandler();
    SwitchOverlayOff();
    host::Forget(DialogManager::CreateCommonDialogOk(FailureTitleId, FailureTextId));
    host::Log::Error("timeout >>> LoadRewardedAd");
}

void RewardAdManager::OnAdLoadFailedEvent(const std::string& massage, const host::ads::ErrorInfo& errorInfo) {
    (void)massage;
    EndWithFailure();
    host::Log::Error(FailureLine(errorInfo));
}

void RewardAdManager::OnAdDisplayFailedEvent(const std::string& massage, const host::ads::ErrorInfo& errorInfo,
                                             const host::ads::AdInfo& adInfo) {
    (void)massage;
    EndWithFailure();
    host::Log::Error(FailureLine(errorInfo));
    host::Log::Error("NetworkName:" + adInfo.NetworkName);
}

void RewardAdManager::EndWithFailure() {
    RemoveLoadedHandler();
    SwitchOverlayOff();
    TimeoutObserver::Clear();
    host::Forget(DialogManager::CreateCommonDialogOk(FailureTitleId, FailureTextId));
}

void RewardAdManager::ResetForTests() {
    _onAdReceicedReward.reset();
    loadedHandlerId = 0;
    TimeoutObserver::ResetForTests();
}

void RewardAdManager::RemoveLoadedHandler() {
    if (loadedHandlerId != 0) Service().OnRewardedAdLoadedEvent.Remove(loadedHandlerId);
    loadedHandlerId = 0;
}

}  // namespace Wamelo
