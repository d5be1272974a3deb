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
#include "tests/framework/core/RecordingHandler.h"

namespace Pallex::Social::GameService {

class GameServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::Engine::ResetForTests();
        host::gameservice::GameServicesClient::ResetForTests();
        SetDebugBuildForTests(false);
        Logger::ResetForTests();
        log_ = std::make_shared<Pallex::testing::RecordingHandler>();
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

    Pallex::testing::RecordingHandler& Log() { return *log_; }

private:
    std::shared_ptr<Pallex::testing::RecordingHandler> log_;
};

}  // namespace Pallex::Social::GameService
