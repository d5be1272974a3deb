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
#include "tests/framework/core/RecordingHandler.h"

namespace Pallex::testing {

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

    std::shared_ptr<RecordingHandler> log_ = std::make_shared<RecordingHandler>();
    std::shared_ptr<std::mutex> errorsLock_ = std::make_shared<std::mutex>();
    std::shared_ptr<std::vector<std::exception_ptr>> errors_ =
        std::make_shared<std::vector<std::exception_ptr>>();

private:
    void ResetAll();
};

}  // namespace Pallex::testing
