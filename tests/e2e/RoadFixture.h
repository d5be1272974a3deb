// The game played in this process against the local game server on the manual clock, for
// the end-to-end tests: fresh data directories for the client and the server, the road's
// session, scripts played through the scripted player, and the server's request log.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/wamelo/Road.h"
#include "devserver/Controls.h"
#include "game/program/Program.h"
#include "host/engine/Clock.h"

namespace Wamelo::testing {

class RoadFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        char pattern[] = "/tmp/wamelo-e2e-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        Road::Options options;
        options.clientDirectory = root / "client";
        options.serverDirectory = root / "devserver";
        options.startUnixMilliseconds = host::Clock::kTestStartUnixSeconds * 1000;
        options.out = &output;
        options.serverLog = [](const std::string&) {};
        session = std::make_unique<Road::Session>(options);
    }
    void TearDown() override {
        session.reset();
        ResetProgram();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // What goes from memory between two tests: the whole program unless a test says less.
    virtual void ResetProgram() { Program::ResetForTests(); }

    static std::string ReadFile(const char* path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Plays the script; one of the road's exit statuses.
    int Play(const std::string& script) {
        std::istringstream in(script);
        return session->Play(in);
    }
    // The road of a first start, from the language panel to the home.
    static std::string RoadScript() { return ReadFile(WAMELO_ROAD_SCRIPT); }
    // The first journey that `make play` plays after the road.
    static std::string JourneyScript() { return ReadFile(WAMELO_JOURNEY_SCRIPT); }

    // How often the server was asked for the path.
    int Requests(const std::string& path) {
        int count = 0;
        for (const auto& r : session->Server().Control().Requests())
            if (r.Path == path) ++count;
        return count;
    }
    bool Requested(const std::string& path) { return Requests(path) > 0; }

    std::filesystem::path root;
    std::ostringstream output;
    std::unique_ptr<Road::Session> session;
};

}  // namespace Wamelo::testing
