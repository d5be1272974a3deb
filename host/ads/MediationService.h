// The advertising mediation service as this host provides it: a deterministic stand-in that
// serves rewarded videos for ad units. The game gives it an SDK key and a user id and starts
// it; it loads an ad on its own thread, answers whether one is ready and shows it. Its events
// reach the main loop in a later frame than the call that caused them, never within it.
//
// Tests script each load (loaded or failed, ready or not, then what the show does, or held
// until released) and read back what was asked (AdsJournal). Calls and events: main thread.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/ads/AdEvent.h"
#include "host/ads/CallbackThread.h"

namespace host::ads {

// What the service tells about the ad it served.
struct AdInfo {
    std::string AdUnitIdentifier;
    std::string NetworkName;       // as the network reports itself, e.g. "Pangle"
    std::string NetworkPlacement;  // the network's own placement id
    std::string Placement;         // the placement given to show (none here)
};

struct Reward {
    std::string Label;
    int Amount = 0;
};

struct ErrorInfo {
    int Code = 0;
    std::string Message;
    std::string AdLoadFailureInfo;
    int MediatedNetworkErrorCode = 0;
    std::string MediatedNetworkErrorMessage;
    std::string WaterfallInfo;  // the waterfall's text form
};

// SDK key: 86 characters of A-Z, a-z, 0-9, '_' and '-'. Ad unit id: 16 hexadecimal digits.
bool IsWellFormedSdkKey(const std::string& key);
bool IsWellFormedAdUnitId(const std::string& adUnitId);

class MediationService {
public:
    // Codes of the failures the service makes itself (a script's own failure has its own).
    static constexpr int kNotStartedCode = -5001;    // loaded before a start with a good key
    static constexpr int kUnknownAdUnitCode = -5002;  // not a well-formed ad unit id
    static constexpr int kNotReadyCode = -5003;      // shown with no ad ready

    static MediationService& Instance();
    static void ResetForTests();

    // --- what the game side calls --------------------------------------------------
    void SetSdkKey(const std::string& key);
    void SetUserId(const std::string& userId);
    // Starts the service; nothing answers when it is done.
    void InitializeSdk();
    // Started, with a well-formed key.
    bool IsStarted() const;

    void LoadRewardedAd(const std::string& adUnitId);
    bool IsRewardedAdReady(const std::string& adUnitId);
    // No placement and no custom data.
    void ShowRewardedAd(const std::string& adUnitId);

    AdEvent<const std::string&, const AdInfo&> OnRewardedAdLoadedEvent;
    AdEvent<const std::string&, const ErrorInfo&> OnRewardedAdLoadFailedEvent;
    AdEvent<const std::string&, const ErrorInfo&, const AdInfo&> OnRewardedAdDisplayFailedEvent;
    AdEvent<const std::string&, const Reward&, const AdInfo&> OnRewardedAdReceivedRewardEvent;
    AdEvent<const std::string&, const AdInfo&> OnRewardedAdHiddenEvent;

    // --- scripting for tests ------------------------------------------------------------
    enum class ShowOutcome {
        Reward,               // the reward (RewardCount times), then the close
        DisplayFailure,       // the display failure with the script's error
        ClosedWithoutReward,  // the close alone
    };
    struct LoadScript {
        bool Loads = true;  // else the load fails with Error
        bool Ready = true;  // after loading, whether an ad is ready to show
        bool Held = false;  // the load answers only once released
        ShowOutcome Show = ShowOutcome::Reward;
        int RewardCount = 1;
        AdInfo Info{"", "Pangle", "pangle-placement", ""};
        Reward Granted{"coin", 1};
        ErrorInfo Error{204, "No Fill", "no ad from any network", 0, "", "waterfall: 0 networks"};
    };
    // Loads take the queued scripts in order; with none queued, the default one.
    void QueueLoad(const LoadScript& script);
    void SetDefaultLoad(const LoadScript& script);
    // Held loads answer now, in the order they were asked.
    void ReleaseHeldLoads();
    std::size_t HeldLoadCount() const;

    // Blocks until the service's thread has handed every answer so far to the main loop.
    void WaitIdle() { thread_.WaitIdle(); }
    // Held answers wait on the service's thread until released.
    void HoldAnswers(bool hold) { thread_.Hold(hold); }
    std::thread::id ThreadId() const { return thread_.Id(); }

private:
    MediationService() = default;

    struct PendingLoad {
        std::string adUnitId;
        LoadScript script;
        bool started;
    };
    void Answer(PendingLoad load);
    // Hands an event to the main loop, to be raised in a frame after `frame`, unless a reset
    // came in between.
    void Deliver(std::uint64_t generation, std::int64_t frame, std::function<void()> raise);

    mutable std::mutex mutex_;
    bool keyWellFormed_ = false;
    bool started_ = false;
    std::deque<LoadScript> queued_;
    LoadScript default_;
    std::vector<PendingLoad> held_;
    std::map<std::string, LoadScript> ready_;  // ad units with an ad ready, and its script
    std::uint64_t generation_ = 0;

    CallbackThread thread_;
};

}  // namespace host::ads
