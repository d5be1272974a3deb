// A fresh engine, game-services client and logger per test, with the framework's log lines
// recorded and a way to let the client's callbacks reach the main loop.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/core/BuildFlavor.h"
#include "framework/core/Logger.h"
#include "host/engine/Engine.h"
#include "host/gameservice/GameServicesClient.h"

namespace Pallex::Social::GameService {

class RecordedLog : public ILoggerHandler {
public:
    void HandleLog(const LoggerReport& report) override {
        std::lock_guard guard(mutex_);
        lines_.push_back({report.LogLevel(), report.Message()});
    }
    std::vector<std::string> Messages(LogLevel level) {
        std::lock_guard guard(mutex_);
        std::vector<std::string> out;
        for (const auto& [l, m] : lines_) {
            if (l == level) out.push_back(m);
        }
        return out;
    }
    bool Has(LogLevel level, const std::string& message) {
        const auto lines = Messages(level);
        return std::find(lines.begin(), lines.end(), message) != lines.end();
    }

private:
    std::mutex mutex_;
    std::vector<std::pair<LogLevel, std::string>> lines_;
};

class GameServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::Engine::ResetForTests();
        host::gameservice::GameServicesClient::ResetForTests();
        SetDebugBuildForTests(false);
        Logger::ResetForTests();
        log_ = std::make_shared<RecordedLog>();
        Logger::AddHandler(log_);
        Logger::SetLogLevel(LogLevel::All);
    }
    void TearDown() override {
        host::gameservice::GameServicesClient::ResetForTests();
        host::Engine::ResetForTests();
        Logger::ResetForTests();
        SetDebugBuildForTests(std::nullopt);
    }

    static host::gameservice::GameServicesClient& Client() {
        return host::gameservice::GameServicesClient::Instance();
    }
    static host::Engine& Engine() { return host::Engine::Instance(); }

    // Lets every client callback so far reach the main loop and run there, frame by frame,
    // until nothing is left (a load takes two rounds: open, then read).
    void Settle(int rounds = 4) {
        for (int i = 0; i < rounds; ++i) {
            Client().WaitIdle();
            Engine().RunFrame();
        }
    }

    std::vector<std::string> ClientOperations() {
        std::vector<std::string> out;
        for (const auto& call : Client().Calls()) out.push_back(call.Operation);
        return out;
    }

    RecordedLog& Log() { return *log_; }

private:
    std::shared_ptr<RecordedLog> log_;
};

}  // namespace Pallex::Social::GameService
