/*
 * Decides each identifier request from a script copied under the lock, then posts any answer to
 * the service's own thread.
 */
#include "host/ads/AdvertisingId.h"

#include "host/ads/AdsJournal.h"

namespace host::ads {

AdvertisingId& AdvertisingId::Instance() {
    static AdvertisingId service;
    return service;
}

void AdvertisingId::ResetForTests() {
    AdvertisingId& service = Instance();
    // WaitIdle cannot return while held work is queued, so the hold is lifted first.
    service.thread_.Hold(false);
    service.thread_.WaitIdle();
    std::lock_guard lock(service.mutex_);
    service.script_ = Script();
}

bool AdvertisingId::Request(Answer answer) {
    Script script;
    {
        std::lock_guard lock(mutex_);
        script = script_;
    }
    const bool refused = script.Kind == Outcome::Refused;
    Record({"AdvertisingId", "Request", refused ? "refused" : "taken"});
    if (refused) return false;
    // Only the local copy loses its id; the stored script keeps it for later requests.
    if (script.Kind == Outcome::AnsweredWithoutId) script.Id.clear();
    thread_.Post([answer = std::move(answer), script] {
        if (answer) answer(script.Id, script.TrackingEnabled, script.Error);
    });
    return true;
}

void AdvertisingId::SetScript(const Script& script) {
    std::lock_guard lock(mutex_);
    script_ = script;
}

}  // namespace host::ads
