// A fresh engine, dispatcher and logger for each test, with a handler that records what
// the logger delivers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/ApplicationCache.h"
#include "framework/core/BuildFlavor.h"
#include "framework/core/Logger.h"
#include "framework/core/MainThreadDispatcher.h"
#include "host/android/SystemLog.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/engine/Log.h"
#include "tests/framework/core/RecordingHandler.h"

namespace Pallex::testing {

inline void ResetCore(std::optional<bool> debugBuild) {
    host::Engine::ResetForTests();
    MainThreadDispatcher::ResetForTests();
    ApplicationCache::ResetForTests();
    SceneCache::ResetForTests();
    SetDebugBuildForTests(debugBuild);
    Logger::ResetForTests();
    host::android::SystemLog::ResetForTests();
    host::Log::ClearCapture();
}

// Non-debug build with a recording handler that sees every level.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCore(false);
        Logger::AddHandler(recorder);
        Logger::SetLogLevel(LogLevel::All);
    }
    void TearDown() override { ResetCore(std::nullopt); }

    std::shared_ptr<RecordingHandler> recorder = std::make_shared<RecordingHandler>();
};

}  // namespace Pallex::testing
