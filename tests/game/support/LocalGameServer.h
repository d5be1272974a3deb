// The local game server in a fresh directory of its own, for a test or a test suite: its
// answers, web pages and sample asset catalog. The server keeps its data in the directory's
// "data" folder; the directory goes with the server.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "devserver/DevServer.h"
#include "host/settings/Settings.h"

namespace Wamelo::testing {

class LocalGameServer {
public:
    LocalGameServer() {
        // No test may read the player's own settings file.
        host::Settings::UseFile("/nonexistent/wamelo-test-settings.conf");
        host::Settings::Override("WAMELO_PRE_SHARED_KEY", "k3y!Ab9");
        host::Settings::Override("WAMELO_SHORT_TAG", "tAg4");
        host::Settings::Override("WAMELO_LONG_TAG", "longtag-1234");
        std::string pattern = (std::filesystem::temp_directory_path() / "wamelo-server-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
        devserver::DevServerOptions options;
        options.DataDir = dir_ / "data";
        options.Log = [](const std::string&) {};
        server_ = std::make_unique<devserver::DevServer>(options);
        server_->Start();
    }
    ~LocalGameServer() {
        server_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    LocalGameServer(const LocalGameServer&) = delete;
    LocalGameServer& operator=(const LocalGameServer&) = delete;

    std::string BaseUrl() const { return server_->BaseUrl(); }
    std::string WebBaseUrl() const { return server_->WebBaseUrl(); }
    devserver::DevServer& Server() { return *server_; }
    // The fresh directory, for whatever else a test keeps beside the server's data.
    const std::filesystem::path& Dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<devserver::DevServer> server_;
};

}  // namespace Wamelo::testing
