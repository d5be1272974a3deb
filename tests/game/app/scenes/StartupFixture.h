// The program started in this process against the local game server, with fresh data
// directories: what the start-up scenes' tests stand on. Frames run on the manual clock;
// waits also let the server's answers arrive.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "devserver/ClientSettings.h"
#include "devserver/DevServer.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/scenes/SceneLoder.h"
#include "game/program/Program.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/engine/SceneManager.h"
#include "host/player/ScriptedPlayer.h"
#include "host/settings/Settings.h"

namespace Wamelo::testing {

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Program::ResetForTests();
        char pattern[] = "/tmp/wamelo-startup-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        devserver::DevServerOptions options;
        options.DataDir = root / "devserver";
        options.Log = [](const std::string&) {};
        server = std::make_unique<devserver::DevServer>(options);
        server->Start();
        devserver::PointClientAt(*server);
    }
    void TearDown() override {
        Program::StopInProcess();
        devserver::ClearClientPointing();
        server.reset();
        Program::ResetForTests();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    // Starts the program on its first scene (or `scene`).
    void StartProgram(const std::string& scene = {}) {
        ASSERT_EQ(Program::StartInProcess((root / "client").string(), host::Clock::kTestStartUnixSeconds * 1000, scene), "");
    }
    static bool WaitFor(const std::function<bool()>& condition, double seconds = 30) {
        return host::ScriptedPlayer::WaitFor(condition, seconds);
    }
    // Whether an active button reads `label` now.
    static bool HasButton(const std::string& label) {
        try {
            host::ScriptedPlayer::FindButton(label);
            return true;
        } catch (const host::PlayerException&) {
            return false;
        }
    }
    static bool OnScene(const std::string& address) { return host::SceneManager::ActiveSceneName() == address; }
    // The API operations asked so far, in order; asset fetches and web pages left out.
    std::vector<std::string> Operations() {
        std::vector<std::string> out;
        for (const auto& request : server->Control().Requests()) {
            const std::string& p = request.Path;
            if (p.rfind("/assets", 0) == 0 || p.rfind("/web", 0) == 0 || p.rfind("/review", 0) == 0) continue;
            out.push_back(request.Method + " " + (p.rfind("/master_data/", 0) == 0 ? "/master_data/" : p));
        }
        return out;
    }

    std::filesystem::path root;
    std::unique_ptr<devserver::DevServer> server;
};

}  // namespace Wamelo::testing
