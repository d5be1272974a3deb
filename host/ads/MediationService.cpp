/*
 * Simulates rewarded ads from scripts: a load takes a script, and both its outcome and a later
 * show are played from it. Each answer goes from the caller to the service's thread, which picks
 * the event, and then to the main loop, where Deliver raises it in a later frame than the call.
 * Shared state sits behind one mutex, released before events are raised so handlers can call the
 * service again. A generation number, raised by each reset, cancels older answers. A load succeeds
 * only after a well-formed key and then InitializeSdk.
 */
#include "host/ads/MediationService.h"

#include <algorithm>
#include <cctype>

#include "host/ads/AdsJournal.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"

namespace host::ads {

namespace {
constexpr const char* kService = "Mediation";
}

bool IsWellFormedSdkKey(const std::string& key) {
    // The length is checked first, so an empty key fails at once; beyond letters and digits only
    // '_' and '-' pass.
    return key.size() == 86 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
               return std::isalnum(c) != 0 || c == '_' || c == '-';
           });
}

bool IsWellFormedAdUnitId(const std::string& adUnitId) {
    return adUnitId.size() == 16 &&
           std::all_of(adUnitId.begin(), adUnitId.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

MediationService& MediationService::Instance() {
    static MediationService service;
    return service;
}

void MediationService::ResetForTests() {
    MediationService& service = Instance();
    // The hold is lifted before the wait so that queued work can drain; whatever it posts still
    // carries the old generation.
    service.thread_.Hold(false);
    service.thread_.WaitIdle();
    service.OnRewardedAdLoadedEvent.Clear();
    service.OnRewardedAdLoadFailedEvent.Clear();
    service.OnRewardedAdDisplayFailedEvent.Clear();
    service.OnRewardedAdReceivedRewardEvent.Clear();
    service.OnRewardedAdHiddenEvent.Clear();
    std::lock_guard lock(service.mutex_);
    service.keyWellFormed_ = false;
    service.started_ = false;
    service.queued_.clear();
    service.default_ = LoadScript();
    service.held_.clear();
    service.ready_.clear();
    // Answers already on their way to the main loop are dropped when they arrive.
    ++service.generation_;
}

void MediationService::SetSdkKey(const std::string& key) {
    const bool wellFormed = IsWellFormedSdkKey(key);
    Record({kService, "SetSdkKey", DescribeKey(key, wellFormed)});
    std::lock_guard lock(mutex_);
    keyWellFormed_ = wellFormed;
}

void MediationService::SetUserId(const std::string& userId) { Record({kService, "SetUserId", userId}); }

void MediationService::InitializeSdk() {
    Record({kService, "InitializeSdk", ""});
    std::lock_guard lock(mutex_);
    // Takes the verdict on the latest key, so a key set afterwards has no effect until the next
    // call.
    started_ = keyWellFormed_;
}

bool MediationService::IsStarted() const {
    std::lock_guard lock(mutex_);
    return started_;
}

void MediationService::LoadRewardedAd(const std::string& adUnitId) {
    Record({kService, "LoadRewardedAd", adUnitId});
    PendingLoad load;
    {
        std::lock_guard lock(mutex_);
        // Queued scripts are used up one per load, whatever the ad unit: with two queued, the
        // third load gets the default.
        if (queued_.empty()) {
            load.script = default_;
        } else {
            load.script = queued_.front();
            queued_.pop_front();
        }
        load.adUnitId = adUnitId;
        // Fixed at the time of the call: a load held before InitializeSdk still fails as not
        // started when released after it.
        load.started = started_;
        // A new load replaces the ad that was ready for the unit.
        ready_.erase(adUnitId);
        if (load.script.Held) {
            held_.push_back(std::move(load));
            return;
        }
    }
    Answer(std::move(load));
}

void MediationService::Answer(PendingLoad load) {
    std::uint64_t generation;
    {
        // A held load takes the generation and frame of its release, not of its request.
        std::lock_guard lock(mutex_);
        generation = generation_;
    }
    const std::int64_t frame = Clock::FrameCount();
    thread_.Post([this, load = std::move(load), generation, frame] {
        const std::string& unit = load.adUnitId;
        std::optional<ErrorInfo> failure;
        // The first failing check wins, so a script that would load still fails on a malformed ad
        // unit id.
        if (!load.started) {
            failure = ErrorInfo{kNotStartedCode, "The service was not started", "", 0, "", ""};
        } else if (!IsWellFormedAdUnitId(unit)) {
            failure = ErrorInfo{kUnknownAdUnitCode, "Unknown ad unit", "", 0, "", ""};
        } else if (!load.script.Loads) {
            failure = load.script.Error;
        }
        if (failure) {
            Deliver(generation, frame, [this, unit, error = *failure] { OnRewardedAdLoadFailedEvent.Raise(unit, error); });
            return;
        }
        AdInfo info = load.script.Info;
        info.AdUnitIdentifier = unit;
        Deliver(generation, frame, [this, unit, info, script = load.script] {
            // Stored before the event so a handler can show the ad at once; with Ready false the
            // loaded event still comes, yet a show reports no ad ready.
            if (script.Ready) {
                std::lock_guard lock(mutex_);
                ready_[unit] = script;
            }
            OnRewardedAdLoadedEvent.Raise(unit, info);
        });
    });
}

bool MediationService::IsRewardedAdReady(const std::string& adUnitId) {
    std::lock_guard lock(mutex_);
    const bool ready = ready_.count(adUnitId) != 0;
    // Record takes the journal's lock inside mutex_; the journal calls no service under its own
    // lock, so the two cannot deadlock.
    Record({kService, "IsRewardedAdReady", adUnitId + (ready ? " ready" : " not ready")});
    return ready;
}

void MediationService::ShowRewardedAd(const std::string& adUnitId) {
    Record({kService, "ShowRewardedAd", adUnitId});
    std::optional<LoadScript> script;
    std::uint64_t generation;
    {
        std::lock_guard lock(mutex_);
        generation = generation_;
        const auto found = ready_.find(adUnitId);
        if (found != ready_.end()) {
            // Taken at the call, so a second show without a new load finds no ad and gets a
            // display failure.
            script = found->second;
            ready_.erase(found);  // an ad is shown once
        }
    }
    const std::int64_t frame = Clock::FrameCount();
    thread_.Post([this, adUnitId, script, generation, frame] {
        AdInfo info;
        if (script) {
            info = script->Info;
            info.AdUnitIdentifier = adUnitId;
        }
        if (!script) {
            const ErrorInfo error{kNotReadyCode, "No ad ready", "", 0, "", ""};
            Deliver(generation, frame, [this, adUnitId, error, info] {
                OnRewardedAdDisplayFailedEvent.Raise(adUnitId, error, info);
            });
            return;
        }
        switch (script->Show) {
            case ShowOutcome::Reward:
                // A count of 2 raises two rewards and then hidden; 0 raises hidden alone.
                for (int i = 0; i < script->RewardCount; ++i) {
                    Deliver(generation, frame, [this, adUnitId, reward = script->Granted, info] {
                        OnRewardedAdReceivedRewardEvent.Raise(adUnitId, reward, info);
                    });
                }
                break;
            case ShowOutcome::DisplayFailure:
                Deliver(generation, frame, [this, adUnitId, error = script->Error, info] {
                    OnRewardedAdDisplayFailedEvent.Raise(adUnitId, error, info);
                });
                // A failed display ends here, without a hidden event.
                return;
            case ShowOutcome::ClosedWithoutReward:
                break;
        }
        Deliver(generation, frame, [this, adUnitId, info] { OnRewardedAdHiddenEvent.Raise(adUnitId, info); });
    });
}

void MediationService::Deliver(std::uint64_t generation, std::int64_t frame, std::function<void()> raise) {
    auto current = [this, generation] {
        std::lock_guard lock(mutex_);
        return generation == generation_;
    };
    Engine::Instance().PostToMainLoop([current, frame, raise = std::move(raise)] {
        // Checked on arrival and again during the wait, since a reset may fall between.
        if (!current()) return;
        // An answer to a call made in frame 10 that arrives in frame 10 waits until the count
        // reads 11, so no event is raised within the call's own frame.
        if (Clock::FrameCount() > frame) {
            raise();
            return;
        }
        Engine::Instance().AddWait([current, frame, raise](bool cancelAll) {
            if (cancelAll || !current()) return true;
            if (Clock::FrameCount() <= frame) return false;
            raise();
            return true;
        });
    });
}

void MediationService::QueueLoad(const LoadScript& script) {
    std::lock_guard lock(mutex_);
    queued_.push_back(script);
}

void MediationService::SetDefaultLoad(const LoadScript& script) {
    std::lock_guard lock(mutex_);
    default_ = script;
}

void MediationService::ReleaseHeldLoads() {
    std::vector<PendingLoad> held;
    {
        std::lock_guard lock(mutex_);
        // Emptied under the lock and answered outside it, because Answer locks mutex_ itself.
        held.swap(held_);
    }
    for (auto& load : held) Answer(std::move(load));
}

std::size_t MediationService::HeldLoadCount() const {
    std::lock_guard lock(mutex_);
    return held_.size();
}

}  // namespace host::ads
