// The game played in one process against the local game server: the server on an
// ephemeral loopback port with its own data directory, the client's settings pointed at
// it, the program started on the manual clock, the device's store selling the sample's packs
// and keeping its purchases across restarts, and a script of player commands played step by
// step. `make play` and the end-to-end tests share it.
//
// A script names its steps with comment lines "# step: NAME"; a failure is reported with
// the step it happened in.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "devserver/EmbeddedServer.h"

namespace Wamelo::Road {

struct Options {
    std::filesystem::path clientDirectory;
    std::filesystem::path serverDirectory;
    // Where the manual clock starts; 0: the real time now.
    std::int64_t startUnixMilliseconds = 0;
    // Each command's answer and the road's verdict; none: nothing is written.
    std::ostream* out = nullptr;
    // One line per request the server answers; none: standard error.
    std::function<void(const std::string&)> serverLog;
    // Product codes the device's store does not sell; it sells every other pack of the sample.
    std::vector<std::string> storeLeavesOut;
    // Where each `screen` command of a script also leaves the screen as a picture
    // ("NN-step.png", numbered in play order); none: no pictures.
    std::filesystem::path snapsDirectory;
};

// Exit statuses of a road.
inline constexpr int kOnBaseScene = 0;
inline constexpr int kStepFailed = 1;
inline constexpr int kScriptWrong = 2;
inline constexpr int kCouldNotStart = 3;

class Session {
public:
    explicit Session(Options options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Starts the server and the program; empty, or why it could not.
    std::string Start();
    // The program killed and started again on the same data, as a device does; the server
    // goes on. Empty, or why the program could not start again.
    std::string Restart();
    // Plays the script's commands in order; answers one of the statuses above. The road
    // has reached its end only when the base scene is the current scene.
    int Play(std::istream& script);
    // The step the last played command belonged to.
    const std::string& Step() const { return step_; }

    devserver::DevServer& Server() { return server_->Server(); }
    // Stops the program and the server; safe to call twice.
    void Stop();
    // Writes one line to the output, if any.
    void Say(const std::string& line);

private:
    Options options_;
    std::unique_ptr<devserver::EmbeddedServer> server_;
    bool programStarted_ = false;
    std::string step_;
    int snaps_ = 0;
};

// Start, play and stop in one call.
int Play(std::istream& script, Options options);

}  // namespace Wamelo::Road
