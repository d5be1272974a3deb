// Runs desktop web view sessions against the real page host child (app/wamelo-webhost,
// built beside the test programs): a fresh folder with its script file, a free loopback
// port, and recorders for what a session delivers and logs.
#pragma once

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "framework/platform/web/BrowserSession.h"

namespace Pallex::Web {

class WebHostFixture : public ::testing::Test {
public:
    static std::filesystem::path BrowserProgram() {
        return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" /
               "wamelo-webhost";
    }

    // A port nobody listens on now (the kernel's choice of an ephemeral one).
    static int FreePort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);
        return ntohs(address.sin_port);
    }

    // How long a test waits for the browser process before calling it stuck: generous, since a
    // loaded machine can take many seconds to start a child process.
    static constexpr int kAnswerMs = 90000;

    // Polls every 5 ms for at most kAnswerMs.
    static bool WaitFor(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerMs);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    static bool Contains(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

protected:
    void SetUp() override {
        BrowserSession::ResetSettingsForTests();
        dir_ = std::filesystem::temp_directory_path() /
               ("webhost-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "webview.script") << "page host script\n";
        auto& settings = BrowserSession::Settings();
        settings.PhantomJSPath = BrowserProgram().string();
        settings.ScriptPath = (dir_ / "webview.script").string();
        settings.PortMin = settings.PortMax = FreePort();
        // The page cache goes to this user's cache folder: here, the test's own.
        const char* cache = std::getenv("XDG_CACHE_HOME");
        savedCacheHome_ = cache ? std::optional<std::string>(cache) : std::nullopt;
        ::setenv("XDG_CACHE_HOME", (dir_ / "xdg-cache").c_str(), 1);
    }
    void TearDown() override {
        if (savedCacheHome_) {
            ::setenv("XDG_CACHE_HOME", savedCacheHome_->c_str(), 1);
        } else {
            ::unsetenv("XDG_CACHE_HOME");
        }
        BrowserSession::ResetSettingsForTests();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    const std::filesystem::path& Dir() const { return dir_; }

    BrowserSession::Events Events() {
        BrowserSession::Events events;
        events.Deliver = [this](const std::string& method, const std::string& text) {
            std::lock_guard lock(mutex_);
            delivered_.emplace_back(method, text);
        };
        events.LogDebug = [this](const std::string& line) {
            std::lock_guard lock(mutex_);
            debug_.push_back(line);
        };
        events.LogError = [this](const std::string& line) {
            std::lock_guard lock(mutex_);
            errors_.push_back(line);
        };
        return events;
    }

    std::vector<std::pair<std::string, std::string>> Delivered() {
        std::lock_guard lock(mutex_);
        return delivered_;
    }
    std::vector<std::string> DebugLines() {
        std::lock_guard lock(mutex_);
        return debug_;
    }
    std::vector<std::string> ErrorLines() {
        std::lock_guard lock(mutex_);
        return errors_;
    }

private:
    std::filesystem::path dir_;
    std::optional<std::string> savedCacheHome_;
    std::mutex mutex_;
    std::vector<std::pair<std::string, std::string>> delivered_;
    std::vector<std::string> debug_;
    std::vector<std::string> errors_;
};

}  // namespace Pallex::Web
