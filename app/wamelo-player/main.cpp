// wamelo-player: plays a script of player commands (host/player/PlayerScript.h) against
// the program, headless, from a file or from standard input. The program runs in a child
// process, so that `restart` can kill it and start it again (host/player/PlayerProcess.h).
//
//   wamelo-player [--scene ADDRESS] [--data DIR] [--lenient] [SCRIPT]
//
// Exit status: 0 every command passed; 1 a check, a wait or a strict gesture failed;
// 2 the script (or the command line) is wrong; 3 the program died or did not start.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "game/program/Program.h"
#include "host/player/PlayerProcess.h"

namespace {

int Usage() {
    std::cerr << "usage: wamelo-player [--scene ADDRESS] [--data DIR] [--lenient] [SCRIPT]\n"
                 "  --scene ADDRESS  start on that scene instead of the program's first\n"
                 "  --data DIR       keep the program's data there (default: a fresh directory,\n"
                 "                   removed at the end)\n"
                 "  --lenient        a gesture that does nothing answers so instead of failing\n";
    return 2;
}

bool ParseInt(const std::string& s, long long& out) {
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 10);
    return !s.empty() && end && *end == '\0';
}

// The program itself, started by the driver: --serve --data DIR --clock-ms MS --zone S
// --strict on|off [--scene ADDRESS].
int Serve(const std::vector<std::string>& args) {
    host::PlayerProcess::ServeOptions options;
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
        else
            return Usage();
    }
    if (args.size() % 2 != 0 || options.dataDirectory.empty()) return Usage();
    const host::PlayerProcess::Boot boot{Wamelo::Program::RegisterScenes, Wamelo::Program::FirstScene(),
                                         Wamelo::Program::OpenDialogs};
    return host::PlayerProcess::Serve(boot, options, 0, 3);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--serve") return Serve({args.begin() + 1, args.end()});

    host::PlayerProcess::DriverOptions options;
    options.program = "/proc/self/exe";
    std::string scriptPath;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if ((a == "--scene" || a == "--data") && i + 1 < args.size()) {
            (a == "--scene" ? options.scene : options.dataDirectory) = args[++i];
        } else if (a == "--lenient") {
            options.strict = false;
        } else if (a.rfind("--", 0) == 0 || !scriptPath.empty()) {
            return Usage();
        } else {
            scriptPath = a;
        }
    }
    if (scriptPath.empty()) return host::PlayerProcess::Drive(std::cin, std::cout, options);
    std::ifstream script(scriptPath);
    if (!script) {
        std::cerr << "wamelo-player: cannot read " << scriptPath << "\n";
        return 2;
    }
    return host::PlayerProcess::Drive(script, std::cout, options);
}
