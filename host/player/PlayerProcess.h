// Runs a player script against the program in a process of its own, so that a script can
// restart the program the way a device does after the system kills it.
//
// Two processes. The driver reads the script and never runs the engine. It starts the
// program (the same executable, in serve mode) as a child process whose standard input
// takes one command line at a time and whose descriptor 3 sends back one reply per
// command (its standard output goes to standard error, so nothing the program prints
// can be mistaken for a reply). The child boots as the program does: its scenes
// registered, its first scene (or the one named on the command line) loaded, its stores
// opened in the data directory; then it answers commands one by one. Between commands
// the child does nothing at all, so the script decides everything that happens, in
// order, and a run plays the same way every time: the clock is manual (frames of a fixed
// length, starting at 2026-01-01T00:00:00Z unless the driver or the script sets it).
//
// `restart` is handled by the driver: it kills the child with SIGKILL between two
// commands (no quit calls, no destructors, nothing flushed that a killed process would
// not have flushed) and starts a new one on the same data directory. What a device keeps
// is therefore kept for real (preference and settings files, downloaded assets, the
// Android stand-ins' saved state: everything under the data directory), and what lived
// only in the program's memory is lost for real. Each reply carries the device's clock
// (Unix time and zone offset), so the new program starts where the device's clock
// stands; strict mode stays as the script set it, and the time scale starts at 1, as in
// any program that starts. What the program runs inside its own process (its embedded local
// game server) dies with it and starts again with the new one, on the same data.
//
// The data directory is the one given, or a fresh temporary one removed at the end.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace host::PlayerProcess {

// How the program starts: what `make play` runs, in the same words.
struct Boot {
    std::function<void()> registerScenes;
    std::string firstScene;
    // The open dialogs, bottom first, for the checks on dialogs.
    std::function<std::vector<std::string>()> openDialogs;
    // What the program runs beside itself in its process (a local game server), started
    // once the clock, the data directory and the preference store are set and before the
    // first scene loads; answers empty, or why the program cannot start.
    std::function<std::string()> startServices;
    // Stops them once the program has quit.
    std::function<void()> stopServices;
};

struct ServeOptions {
    std::string scene;  // empty: the boot's first scene
    std::string dataDirectory;
    std::int64_t unixMilliseconds = 0;
    int zoneOffsetSeconds = 0;
    bool strict = true;
};

// The child: boots the program, then reads commands from `commandFd` and writes replies
// to `replyFd` until the commands end or the program quits. Answers the exit status.
int Serve(const Boot& boot, const ServeOptions& options, int commandFd, int replyFd);

struct DriverOptions {
    std::string program;        // the executable to start in serve mode
    std::string scene;          // passed on to each start
    std::string dataDirectory;  // empty: a fresh temporary directory, removed at the end
    bool strict = true;
    // Where the device's clock starts; 0: 2026-01-01T00:00:00Z.
    std::int64_t startUnixMilliseconds = 0;
    // The program's own options, passed on to each start after the serve arguments.
    std::vector<std::string> programArguments;
    // A program that answers nothing for this long (real time) has hung: it is killed.
    double replyTimeoutSeconds = 180;
};

// Exit statuses of a driven script: PlayerScript's outcomes, and this one when the
// program died, stopped answering, ended with an error status or could not start.
inline constexpr int kProgramFailed = 3;

// The driver: plays the script against a child program, writing each answer to `out`.
// Answers 0 when every command passed, 1 when a check or gesture failed, 2 when the
// script is wrong, kProgramFailed when the program did not hold up.
int Drive(std::istream& script, std::ostream& out, const DriverOptions& options);

// The arguments after the program's name that make it serve (what Drive passes).
std::vector<std::string> ServeArguments(const ServeOptions& options);

}  // namespace host::PlayerProcess
