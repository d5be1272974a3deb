/*
 * Plays an attribution service from a script: InitSdk stores the setup, Start decides whether it
 * counts as started and replays the scripted callbacks, and SendEvent stores what it gets. State
 * sits behind one mutex, while the receiver is called from the service's thread without that mutex
 * held. InitSdk has to come before Start, which reads the key check and the receiver it left.
 */
#include "host/ads/AttributionService.h"

#include <algorithm>
#include <cctype>

#include "host/ads/AdsJournal.h"

namespace host::ads {

namespace {
constexpr const char* kService = "Attribution";
}

bool IsWellFormedDevKey(const std::string& key) {
    // isalnum is undefined for negative values other than EOF, hence the unsigned char parameter;
    // a 21-character key fails on size alone.
    return key.size() == 22 &&
           std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

AttributionService& AttributionService::Instance() {
    static AttributionService service;
    return service;
}

void AttributionService::ResetForTests() {
    AttributionService& service = Instance();
    service.thread_.Hold(false);
    // Waited for before the lock is taken, because a receiver still running may call back into the
    // service and need mutex_.
    service.thread_.WaitIdle();
    std::lock_guard lock(service.mutex_);
    service.keyWellFormed_ = false;
    service.started_ = false;
    service.appId_.clear();
    service.receiver_.reset();
    service.callbacks_.clear();
    service.sent_.clear();
}

void AttributionService::InitSdk(const std::string& devKey, const std::string& appId,
                                 std::shared_ptr<AttributionReceiver> receiver) {
    const bool wellFormed = IsWellFormedDevKey(devKey);
    Record({kService, "InitSdk",
            "key " + DescribeKey(devKey, wellFormed) + "; app id " + appId + "; " +
                (receiver ? "receiver" : "no receiver")});
    // started_ is left alone here, so a new key takes effect at the next Start.
    std::lock_guard lock(mutex_);
    keyWellFormed_ = wellFormed;
    appId_ = appId;
    receiver_ = std::move(receiver);
}

void AttributionService::Start() {
    Record({kService, "Start", ""});
    std::shared_ptr<AttributionReceiver> receiver;
    std::vector<Callback> callbacks;
    {
        std::lock_guard lock(mutex_);
        // Starting again with a malformed key turns started_ back to false.
        started_ = keyWellFormed_;
        if (!started_ || !receiver_) return;
        receiver = receiver_;
        callbacks = callbacks_;
    }
    for (const Callback& callback : callbacks) {
        // The captured shared_ptr keeps this receiver alive until its callbacks have run, even if
        // InitSdk replaces it meanwhile.
        thread_.Post([receiver, callback] {
            switch (callback.Kind) {
                case CallbackKind::ConversionDataSuccess:
                    receiver->OnConversionDataSuccess(callback.Text);
                    break;
                case CallbackKind::ConversionDataFail:
                    receiver->OnConversionDataFail(callback.Text);
                    break;
                case CallbackKind::AppOpenAttribution:
                    receiver->OnAppOpenAttribution(callback.Text);
                    break;
                case CallbackKind::AppOpenAttributionFailure:
                    receiver->OnAppOpenAttributionFailure(callback.Text);
                    break;
            }
        });
    }
}

void AttributionService::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    Record({kService, "SendEvent", name});
    // Events are kept even before Start; the journal gets the name only.
    std::lock_guard lock(mutex_);
    sent_.push_back({name, values});
}

void AttributionService::SetCallbacks(std::vector<Callback> callbacks) {
    std::lock_guard lock(mutex_);
    callbacks_ = std::move(callbacks);
}

std::vector<AttributionService::SentEvent> AttributionService::SentEvents() const {
    std::lock_guard lock(mutex_);
    return sent_;
}

std::string AttributionService::AppId() const {
    std::lock_guard lock(mutex_);
    return appId_;
}

bool AttributionService::IsStarted() const {
    std::lock_guard lock(mutex_);
    return started_;
}

}  // namespace host::ads
