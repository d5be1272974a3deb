// The client's hooks for a test, put back afterwards: answers opened by the test's own
// envelope, and the client's log lines kept for reading back.
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "game/api/client/ApiHooks.h"
#include "game/api/client/ClientLog.h"

namespace Wamelo::testing {

class ClientHooksTest : public ::testing::Test {
protected:
    void UseHooks(OpenApi::Client::ApiHooks::DecryptHook decrypt) {
        OpenApi::Client::ApiHooks::ResetForTests();
        OpenApi::Client::ApiHooks::SetDecryptHook(std::move(decrypt));
        OpenApi::Client::ClientLog::SetSink([this](const std::string& line) {
            std::lock_guard lock(logMutex_);
            log_.push_back(line);
        });
    }
    void TearDown() override {
        OpenApi::Client::ApiHooks::ResetForTests();
        OpenApi::Client::ClientLog::SetSink(nullptr);
    }

    std::vector<std::string> Log() {
        std::lock_guard lock(logMutex_);
        return log_;
    }
    void ClearLog() {
        std::lock_guard lock(logMutex_);
        log_.clear();
    }

private:
    std::mutex logMutex_;
    std::vector<std::string> log_;
};

}  // namespace Wamelo::testing
