/*
 * Keeps one process-wide set of HTTP settings behind a single mutex. The public getters and
 * setters name a field by member pointer and go through Read and Write, which take the lock for
 * that one access. Two calls in a row are therefore two separate steps, and another thread may
 * change a setting between them. Resetting replaces the whole set under one lock.
 */
#include "framework/network/Config.h"

#include <mutex>

#include "framework/network/DefaultStubRequestProvider.h"

namespace Pallex::Network {

namespace {

struct Settings {
    int webConnectionPoolSize = Config::DefaultWebConnectionPoolSize;
    float timeout = Config::DefaultTimeout;
    int retryCount = Config::DefaultRetryCount;
    int maxRetryCount = Config::DefaultMaxRetryCount;
    float progressInterval = Config::DefaultProgressInterval;
    int bundleVersion = Config::DefaultBundleVersion;
    bool syncRequest = Config::DefaultSyncRequest;
    bool stubRequest = Config::DefaultStubRequest;
    StubRequestProvider stubRequestProviderFunc = [](HTTPRequest& request) {
        return DefaultStubRequestProvider::Request(request);
    };
};

// The transport may read the time limit from its own thread.
std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

// Hands out the object without locking, so the caller must hold Lock() for as long as it uses the
// reference.
Settings& Current() {
    static Settings settings;
    return settings;
}

template <class T>
T Read(T Settings::*member) {
    // The returned copy is made before the guard is released, so a reader can't see a half-written
    // provider function.
    std::lock_guard guard(Lock());
    return Current().*member;
}

// T is deduced from both arguments and must agree: an int passed for a float field does not
// compile.
template <class T>
void Write(T Settings::*member, T value) {
    std::lock_guard guard(Lock());
    Current().*member = std::move(value);
}

}  // namespace

int Config::WebConnectionPoolSize() { return Read(&Settings::webConnectionPoolSize); }
void Config::SetWebConnectionPoolSize(int value) { Write(&Settings::webConnectionPoolSize, value); }
float Config::Timeout() { return Read(&Settings::timeout); }
void Config::SetTimeout(float value) { Write(&Settings::timeout, value); }
int Config::RetryCount() { return Read(&Settings::retryCount); }
void Config::SetRetryCount(int value) { Write(&Settings::retryCount, value); }
int Config::MaxRetryCount() { return Read(&Settings::maxRetryCount); }
void Config::SetMaxRetryCount(int value) { Write(&Settings::maxRetryCount, value); }
float Config::ProgressInterval() { return Read(&Settings::progressInterval); }
void Config::SetProgressInterval(float value) { Write(&Settings::progressInterval, value); }
int Config::BundleVersion() { return Read(&Settings::bundleVersion); }
void Config::SetBundleVersion(int value) { Write(&Settings::bundleVersion, value); }
bool Config::SyncRequest() { return Read(&Settings::syncRequest); }
void Config::SetSyncRequest(bool value) { Write(&Settings::syncRequest, value); }
bool Config::StubRequest() { return Read(&Settings::stubRequest); }
void Config::SetStubRequest(bool value) { Write(&Settings::stubRequest, value); }
// Returns a copy, so the caller runs the provider without the lock, and the provider may itself
// read or change settings. The mutex is not recursive.
StubRequestProvider Config::StubRequestProviderFunc() { return Read(&Settings::stubRequestProviderFunc); }
void Config::SetStubRequestProviderFunc(StubRequestProvider value) {
    Write(&Settings::stubRequestProviderFunc, std::move(value));
}

void Config::FillDefault() {
    // Built before locking, so the lock is held just for the move.
    Settings fresh;
    std::lock_guard guard(Lock());
    Current() = std::move(fresh);
}

}  // namespace Pallex::Network
