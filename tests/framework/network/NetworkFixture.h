// The network's state made fresh for a test: the device, the Android client and the engine
// reset, a running main-thread dispatcher, the default network settings, and the fake network
// bridge in place of the device's own.
#pragma once

#include "framework/core/MainThreadDispatcher.h"
#include "framework/network/Config.h"
#include "framework/network/HttpClientAndroid.h"
#include "host/android/Device.h"
#include "host/android/FakeNetworkBridge.h"
#include "host/engine/Engine.h"
#include "host/engine/Log.h"

namespace Pallex::testing {

inline void ResetNetwork() {
    host::android::Device::ResetForTests();
    host::android::FakeNetworkBridge::ResetForTests();
    Network::HttpClientAndroid::ResetForTests();
    host::Engine::ResetForTests();
    MainThreadDispatcher::ResetForTests();
    MainThreadDispatcher::Initialize();
    Network::Config::FillDefault();
    host::android::FakeNetworkBridge::Install();
    host::Log::ClearCapture();
}

}  // namespace Pallex::testing
