// The HTTP client's settings, read by new requests, the service and its workers. Every
// setting is readable and writable without checks; FillDefault() puts the defaults back.
#pragma once

#include <functional>
#include <memory>

namespace Pallex::Network {

class HTTPRequest;
class StubRequestResult;

// Asked first for a request whose Stub flag is set.
using StubRequestProvider = std::function<std::shared_ptr<const StubRequestResult>(HTTPRequest&)>;

class Config {
public:
    static constexpr int DefaultWebConnectionPoolSize = 5;
    static constexpr float DefaultTimeout = 10.0f;
    static constexpr int DefaultRetryCount = 0;
    static constexpr int DefaultMaxRetryCount = 3;
    static constexpr float DefaultProgressInterval = 0.5f;
    static constexpr int DefaultBundleVersion = 1;
    static constexpr bool DefaultSyncRequest = false;
    static constexpr bool DefaultStubRequest = false;

    Config() = delete;

    static int WebConnectionPoolSize();
    static void SetWebConnectionPoolSize(int value);
    // Seconds.
    static float Timeout();
    static void SetTimeout(float value);
    static int RetryCount();
    static void SetRetryCount(int value);
    static int MaxRetryCount();
    static void SetMaxRetryCount(int value);
    // Seconds.
    static float ProgressInterval();
    static void SetProgressInterval(float value);
    static int BundleVersion();
    static void SetBundleVersion(int value);
    static bool SyncRequest();
    static void SetSyncRequest(bool value);
    static bool StubRequest();
    static void SetStubRequest(bool value);
    // The default provider's Request unless set otherwise.
    static StubRequestProvider StubRequestProviderFunc();
    static void SetStubRequestProviderFunc(StubRequestProvider value);

    // Every setting back to its default, with a new provider function.
    static void FillDefault();
    // FillDefault, then the service is destroyed and the stub rules emptied.
    static void Clean();
};

}  // namespace Pallex::Network
