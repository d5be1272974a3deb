// The install-attribution service as this host provides it: started with a developer key, an
// app id and, optionally, a receiver of its four attribution callbacks; told to begin; handed
// events (a name and a map of strings) that it keeps without answering. After the begin it
// calls the receiver from its own thread, as scripted. Calls: any thread.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/ads/CallbackThread.h"

namespace host::ads {

// Called on the service's own thread; a receiver hands the work to its main loop itself.
class AttributionReceiver {
public:
    virtual ~AttributionReceiver() = default;
    virtual void OnConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void OnConversionDataFail(const std::string& error) = 0;
    virtual void OnAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void OnAppOpenAttributionFailure(const std::string& error) = 0;
};

// 22 letters and digits.
bool IsWellFormedDevKey(const std::string& key);

class AttributionService {
public:
    static AttributionService& Instance();
    static void ResetForTests();

    // --- what the game side calls --------------------------------------------------
    // A later call replaces the key, app id and receiver.
    void InitSdk(const std::string& devKey, const std::string& appId, std::shared_ptr<AttributionReceiver> receiver);
    // Begins; the scripted callbacks follow on the service's thread (none without a good key
    // or a receiver).
    void Start();
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values);

    // --- scripting and records for tests --------------------------------------------------
    enum class CallbackKind { ConversionDataSuccess, ConversionDataFail, AppOpenAttribution, AppOpenAttributionFailure };
    struct Callback {
        CallbackKind Kind;
        std::string Text;
    };
    // What follows each Start, in order (none by default).
    void SetCallbacks(std::vector<Callback> callbacks);

    struct SentEvent {
        std::string Name;
        std::map<std::string, std::string> Values;
    };
    std::vector<SentEvent> SentEvents() const;
    std::string AppId() const;
    bool IsStarted() const;

    void WaitIdle() { thread_.WaitIdle(); }
    void HoldCallbacks(bool hold) { thread_.Hold(hold); }
    std::thread::id ThreadId() const { return thread_.Id(); }

private:
    AttributionService() = default;

    mutable std::mutex mutex_;
    bool keyWellFormed_ = false;
    bool started_ = false;
    std::string appId_;
    std::shared_ptr<AttributionReceiver> receiver_;
    std::vector<Callback> callbacks_;
    std::vector<SentEvent> sent_;

    CallbackThread thread_;
};

}  // namespace host::ads
