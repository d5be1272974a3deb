// A fresh engine, Android device, logger and platform services for each test, with the
// log records captured.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/core/ILoggerHandler.h"
#include "framework/core/Logger.h"
#include "host/android/Device.h"
#include "host/engine/Application.h"
#include "host/engine/Engine.h"

namespace Pallex::testing {

class CapturingHandler : public ILoggerHandler {
public:
    void HandleLog(const LoggerReport& report) override {
        std::lock_guard guard(lock_);
        reports_.push_back(report);
    }
    std::vector<std::string> Messages(LogLevel level) const {
        std::lock_guard guard(lock_);
        std::vector<std::string> found;
        for (const auto& r : reports_) {
            if (r.LogLevel() == level) found.push_back(r.Message());
        }
        return found;
    }
    std::vector<LoggerReport> Reports() const {
        std::lock_guard guard(lock_);
        return reports_;
    }
    void Clear() {
        std::lock_guard guard(lock_);
        reports_.clear();
    }

private:
    mutable std::mutex lock_;
    std::vector<LoggerReport> reports_;
};

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }

    // Frames until the Android thread is idle and its engine messages are delivered.
    void DeliverDeviceEvents() {
        host::android::Device::WaitIdle();
        host::Engine::Instance().RunFrame();
    }

    std::vector<std::string> Logged(LogLevel level) const { return log_->Messages(level); }

    // Errors handed to the dispatcher's exception callback, as their messages.
    std::vector<std::string> DispatcherErrors() const;

    std::shared_ptr<CapturingHandler> log_ = std::make_shared<CapturingHandler>();
    std::shared_ptr<std::mutex> errorsLock_ = std::make_shared<std::mutex>();
    std::shared_ptr<std::vector<std::exception_ptr>> errors_ =
        std::make_shared<std::vector<std::exception_ptr>>();

private:
    void ResetAll();
};

}  // namespace Pallex::testing
