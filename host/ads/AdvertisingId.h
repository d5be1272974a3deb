// The platform's advertising-identifier request as this host provides it: the request is
// refused, or answered from the service's own thread with an id (empty when there is none),
// the tracking-enabled flag and an error text, as scripted. Calls: any thread.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "host/ads/CallbackThread.h"

namespace host::ads {

class AdvertisingId {
public:
    using Answer = std::function<void(const std::string& advertisingId, bool trackingEnabled, const std::string& error)>;

    static AdvertisingId& Instance();
    static void ResetForTests();

    // False when the platform cannot take the request (the answer never comes); otherwise
    // the answer follows on the service's thread.
    bool Request(Answer answer);

    enum class Outcome { Refused, Answered, AnsweredWithoutId };
    struct Script {
        Outcome Kind = Outcome::Answered;
        std::string Id = "6f1d2c3b-4a59-4e7b-9c8d-0e1f2a3b4c5d";
        bool TrackingEnabled = true;
        std::string Error;
    };
    void SetScript(const Script& script);

    void WaitIdle() { thread_.WaitIdle(); }
    void HoldAnswers(bool hold) { thread_.Hold(hold); }
    std::thread::id ThreadId() const { return thread_.Id(); }

private:
    AdvertisingId() = default;

    std::mutex mutex_;
    Script script_;
    CallbackThread thread_;
};

}  // namespace host::ads
