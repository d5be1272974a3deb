// wamelo-player: plays a script of player commands (host/player/PlayerScript.h) against
// the program, headless, from a file or from standard input. The program runs in a child
// process, so that `restart` can kill it and start it again (host/player/PlayerProcess.h).
// The local game server runs inside that child, on a free loopback port, with its data in
// the run's data directory: it reads the program's clock, dies with it and starts again on
// its stored state.
//
//   wamelo-player [--scene ADDRESS] [--data DIR] [--lenient]
//                 [--no-server | --server URL --server-settings FILE] [SCRIPT]
//
// Exit status: 0 every command passed; 1 a check, a wait or a strict gesture failed;
// 2 the script (or the command line) is wrong; 3 the program died or did not start.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "devserver/ClientSettings.h"
#include "devserver/EmbeddedServer.h"
#include "game/program/Program.h"
#include "host/player/PlayerProcess.h"

namespace {

namespace fs = std::filesystem;

// The embedded server's folder inside the run's data directory, beside the program's own data.
constexpr const char* kServerFolder = "devserver";

int Usage() {
    std::cerr << "usage: wamelo-player [--scene ADDRESS] [--data DIR] [--lenient]\n"
                 "                     [--no-server | --server URL --server-settings FILE] [SCRIPT]\n"
                 "  --scene ADDRESS         start on that scene instead of the program's first\n"
                 "  --data DIR              keep the program's and the local server's data there\n"
                 "                          (default: a fresh directory, removed at the end)\n"
                 "  --lenient               a gesture that does nothing answers so instead of failing\n"
                 "  --no-server             start no local game server\n"
                 "  --server URL            play against the game server running at URL instead of\n"
                 "                          the embedded one; the clock starts at the real time\n"
                 "  --server-settings FILE  that server's settings file, with its keys; the device's\n"
                 "                          store keeps its key and purchases in the data directory\n"
                 "                          (play-store.json), and that server checks receipts against\n"
                 "                          the store key its settings name\n";
    return 2;
}

bool ParseInt(const std::string& s, long long& out) {
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 10);
    return !s.empty() && end && *end == '\0';
}

// Which game server the program talks to.
struct ServerChoice {
    enum class Kind { Embedded, None, Running } kind = Kind::Embedded;
    std::string url;
    std::string settingsFile;
};

// The program's own options after the serve arguments (what main passes on).
std::vector<std::string> ServerArguments(const ServerChoice& choice) {
    switch (choice.kind) {
        case ServerChoice::Kind::None:
            return {"--server-mode", "none"};
        case ServerChoice::Kind::Running:
            return {"--server-mode", "running",           "--server",
                    choice.url,      "--server-settings", choice.settingsFile};
        case ServerChoice::Kind::Embedded:
            break;
    }
    return {"--server-mode", "embedded"};
}

// The program itself, started by the driver: --serve --data DIR --clock-ms MS --zone S
// --strict on|off [--scene ADDRESS] --server-mode embedded|none|running [--server URL
// --server-settings FILE].
int Serve(const std::vector<std::string>& args) {
    host::PlayerProcess::ServeOptions options;
    ServerChoice server;
    for (size_t i = 0; i + 1 < args.size(); i += 2) {
        const std::string& key = args[i];
        const std::string& value = args[i + 1];
        long long n = 0;
        if (key == "--data")
            options.dataDirectory = value;
        else if (key == "--scene")
            options.scene = value;
        else if (key == "--strict")
            options.strict = value == "on";
        else if (key == "--clock-ms" && ParseInt(value, n))
            options.unixMilliseconds = n;
        else if (key == "--zone" && ParseInt(value, n))
            options.zoneOffsetSeconds = static_cast<int>(n);
        else if (key == "--server-mode" && value == "embedded")
            server.kind = ServerChoice::Kind::Embedded;
        else if (key == "--server-mode" && value == "none")
            server.kind = ServerChoice::Kind::None;
        else if (key == "--server-mode" && value == "running")
            server.kind = ServerChoice::Kind::Running;
        else if (key == "--server")
            server.url = value;
        else if (key == "--server-settings")
            server.settingsFile = value;
        else
            return Usage();
    }
    if (args.size() % 2 != 0 || options.dataDirectory.empty()) return Usage();

    std::unique_ptr<devserver::EmbeddedServer> embedded;
    host::PlayerProcess::Boot boot;
    boot.registerScenes = Wamelo::Program::RegisterScenes;
    boot.firstScene = Wamelo::Program::FirstScene();
    boot.openDialogs = Wamelo::Program::OpenDialogs;
    boot.startServices = [&]() -> std::string {
        switch (server.kind) {
            case ServerChoice::Kind::None:
                return {};
            case ServerChoice::Kind::Running:
                devserver::PointClientAt(server.settingsFile, server.url);
                devserver::GiveAdvertisingKeys();
                devserver::OpenDeviceStore(options.dataDirectory, {});
                return {};
            case ServerChoice::Kind::Embedded:
                break;
        }
        const fs::path data = options.dataDirectory;
        // Its requests are not the script's answers, and standard error is the program's log.
        embedded = std::make_unique<devserver::EmbeddedServer>(
            devserver::EmbeddedOptions{data / kServerFolder, data, [](const std::string&) {}, {}});
        if (std::string why = embedded->Start(); !why.empty()) return why;
        embedded->OpenStore();
        return {};
    };
    boot.stopServices = [&] {
        if (embedded) embedded->Stop();
    };
    return host::PlayerProcess::Serve(boot, options, 0, 3);
}

std::int64_t RealNowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--serve") return Serve({args.begin() + 1, args.end()});

    host::PlayerProcess::DriverOptions options;
    options.program = "/proc/self/exe";
    ServerChoice server;
    bool noServer = false;
    std::string scriptPath;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool takesValue =
            a == "--scene" || a == "--data" || a == "--server" || a == "--server-settings";
        if (takesValue && i + 1 < args.size()) {
            const std::string& value = args[++i];
            if (a == "--scene")
                options.scene = value;
            else if (a == "--data")
                options.dataDirectory = value;
            else if (a == "--server")
                server.url = value;
            else
                server.settingsFile = value;
        } else if (a == "--lenient") {
            options.strict = false;
        } else if (a == "--no-server") {
            noServer = true;
        } else if (a.rfind("--", 0) == 0 || !scriptPath.empty()) {
            return Usage();
        } else {
            scriptPath = a;
        }
    }
    const bool running = !server.url.empty() || !server.settingsFile.empty();
    if (running && (noServer || server.url.empty() || server.settingsFile.empty())) return Usage();
    if (running) {
        std::ifstream settings(server.settingsFile);
        if (!settings) {
            std::cerr << "wamelo-player: cannot read " << server.settingsFile << "\n";
            return 2;
        }
        std::error_code error;
        server.settingsFile = fs::absolute(server.settingsFile, error).string();
        server.kind = ServerChoice::Kind::Running;
        // A server that runs elsewhere reads the real clock, and refuses requests far from it.
        options.startUnixMilliseconds = RealNowMilliseconds();
    } else if (noServer) {
        server.kind = ServerChoice::Kind::None;
    }
    options.programArguments = ServerArguments(server);

    if (scriptPath.empty()) return host::PlayerProcess::Drive(std::cin, std::cout, options);
    std::ifstream script(scriptPath);
    if (!script) {
        std::cerr << "wamelo-player: cannot read " << scriptPath << "\n";
        return 2;
    }
    return host::PlayerProcess::Drive(script, std::cout, options);
}
