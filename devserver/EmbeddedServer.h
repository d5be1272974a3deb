// The local game server as a program's embedded default: started inside the program's own
// process on a free loopback port, so that server and client read one clock, with the
// client's settings pointed at it, the advertising stand-ins given keys of the right form,
// and the device's store selling the sample's packs with the server trusting its receipts.
// `make play`, the road tests and the scripted player's program start it this one way.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devserver/DevServer.h"

namespace devserver {

struct EmbeddedOptions {
    // The server's state (SQLite, settings with its keys); kept there across starts.
    std::filesystem::path serverDirectory;
    // The program's data directory, where the device's store keeps its purchases.
    std::filesystem::path clientDirectory;
    // One line per request the server answers; none: standard error.
    std::function<void(const std::string&)> log;
    // Product codes the device's store does not sell; it sells every other pack of the sample.
    std::vector<std::string> storeLeavesOut;
};

class EmbeddedServer {
public:
    explicit EmbeddedServer(EmbeddedOptions options);
    ~EmbeddedServer();
    EmbeddedServer(const EmbeddedServer&) = delete;
    EmbeddedServer& operator=(const EmbeddedServer&) = delete;

    // Starts the server and prepares the client for it (PrepareClient); empty, or why it
    // could not start.
    std::string Start();
    // Before each start of the program in this process: the client's settings point at the
    // server and the advertising stand-ins have keys.
    void PrepareClient();
    // After each start of the program: the device's store, its purchases kept in the client's
    // directory.
    void OpenStore();
    // Drops the client's pointing and stops the server; safe to call twice.
    void Stop();

    bool Running() const { return server_ != nullptr; }
    DevServer& Server() { return *server_; }

private:
    EmbeddedOptions options_;
    std::unique_ptr<DevServer> server_;
};

// Gives each advertising stand-in's key that no setting names a fresh one of its form.
void GiveAdvertisingKeys();
// The device's store, its purchases kept in `clientDirectory`, selling every pack of the sample
// but those left out; answers its public key, which the server that checks its receipts trusts.
std::string OpenDeviceStore(const std::filesystem::path& clientDirectory,
                            const std::vector<std::string>& leavesOut);

}  // namespace devserver
