// The local game server: the real wire protocol (signed requests, enciphered answers, the
// 401 and 503 rules) over HTTP on 127.0.0.1 only, with its state in SQLite, the generated
// sample catalogue (master data, asset catalog and bundles), web pages and test controls.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "devserver/Controls.h"

namespace devserver {

struct DevServerOptions {
    // Empty: $WAMELO_DEVSERVER_DIR, else a "devserver" folder in the host's data directory.
    std::filesystem::path DataDir;
    // Empty: "settings.conf" in the data directory. Written with fresh secrets when absent.
    std::filesystem::path SettingsFile;
    // When set, the port is written there once the server listens.
    std::filesystem::path PortFile;
    // The generated sample catalogue; empty: generated in process at start.
    std::filesystem::path CatalogDir;
    // 0: an ephemeral port.
    int Port = 0;
    // One line per request (method, path, status); never tokens, keys or bodies.
    std::function<void(const std::string&)> Log;
};

class DevServer {
public:
    explicit DevServer(DevServerOptions options = {});
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Prepares the data directory and settings, opens the store, binds and starts serving on a
    // thread of its own. Throws std::runtime_error (or host::SettingsError) when it cannot.
    void Start();
    // Stops serving, releases held answers and joins every thread. Safe to call twice.
    void Stop();

    int Port() const;
    std::string BaseUrl() const;  // "http://127.0.0.1:PORT"
    // The web page bases the client's web URL settings should name.
    std::string WebBaseUrl() const;     // BaseUrl() + "/web"
    std::string ReviewBaseUrl() const;  // BaseUrl() + "/review/"
    // The movie host the client's movie setting should name: the opening movie's descriptions.
    std::string MovieBaseUrl() const;  // BaseUrl() + "/movie/"
    std::filesystem::path DataDir() const;
    std::filesystem::path SettingsFile() const;

    Controls& Control();

    // The store's public key (base64 DER) that receipts are checked against: written into the
    // settings file once, when it names none yet. Answers the key in force.
    std::string TrustStoreKey(const std::string& publicKey);

    // The directory the server uses when none is given (see DevServerOptions::DataDir).
    static std::filesystem::path DefaultDataDir();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace devserver
