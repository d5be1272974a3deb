// What the tests that run the real wamelo-player and wamelo-devserver as child processes share:
// the script of a first start, and the wait for a started server's port.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace Wamelo::testing {

// A first start on a fresh device, from the language panel through the server's bootstrap,
// the splash, the title, the terms and the login to the base scene.
inline constexpr const char* kFirstStart = R"(waitfor Canvas/LanguageSelect visible 30
tap text English
waitfor scene Scene/SplashScene 60
waitfor scene Scene/TitleScene 30
waitfor Canvas/StartButton visible 30
expect text Canvas/PlayerId ""
tap Canvas/StartButton
waitfor dialog TosConfimDialog 30
tap text Agree
waitfor dialog CommonDialog 30
tap text Skip
waitfor scene Scene/BaseScene 60
waitfor BaseScene/HomeBG/HomeSubscene visible 60
)";

// The port a wamelo-devserver writes once it listens; empty when a minute went by without it.
inline std::string PortWritten(const std::filesystem::path& portFile) {
    std::string port;
    for (int i = 0; i < 600 && port.empty(); ++i) {
        std::ifstream in(portFile);
        std::getline(in, port);
        if (port.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return port;
}

}  // namespace Wamelo::testing
