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

namespace Pallex::testing {

class RecordingHandler : public ILoggerHandler {
public:
    struct Entry {
        LogLevel level;
        std::string caller;
        std::string message;
    };
    void HandleLog(const LoggerReport& report) override {
        std::lock_guard guard(lock_);
        entries_.push_back({report.LogLevel(), report.CallerName(), report.Message()});
    }
    std::vector<Entry> Entries() {
        std::lock_guard guard(lock_);
        return entries_;
    }
    std::vector<std::string> Messages() {
        std::vector<std::string> out;
        for (const auto& e : Entries()) out.push_back(e.message);
        return out;
    }
    // "Level Caller Message" lines.
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (const auto& e : Entries()) out.push_back(ToString(e.level) + " " + e.caller + " " + e.message);
        return out;
    }

private:
    std::mutex lock_;
    std::vector<Entry> entries_;
};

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
