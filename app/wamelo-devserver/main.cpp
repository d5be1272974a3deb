// The local game server as a program: serves on 127.0.0.1 until interrupted.
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "devserver/DevServer.h"

namespace {

// Runs one development game server from command-line options until SIGINT or SIGTERM asks it to
// stop. main parses the whole command line before it builds anything, so a bad option ends the
// program with status 2 and no server. It then sets the control values, starts the server and
// sleeps in short steps. The signal handler only sets this flag, and the loop in main turns it
// into an orderly Stop. An exception from the server ends the program with status 1.
volatile std::sig_atomic_t stopRequested = 0;

void OnSignal(int) { stopRequested = 1; }

// The whole of `text` as a whole number within [low, high].
std::optional<long> WholeNumber(const char* text, long low, long high) {
    // An empty text is refused here because strtol would stop at once on the terminator, and the
    // end check below would accept it as 0.
    if (text == nullptr || *text == '\0') return std::nullopt;
    // strtol sets errno on overflow but does not clear it on success, so an older error would
    // otherwise refuse a good number.
    errno = 0;
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    // With "80x" the conversion stops at the x, so *end is not the terminator and the text is
    // refused.
    if (errno != 0 || *end != '\0' || n < low || n > high) return std::nullopt;
    return n;
}

int Refuse(const char* program, std::string_view option, const char* value, std::string_view wanted) {
    std::cerr << program << ": " << option << " takes " << wanted << ", not \"" << value << "\"\n";
    return 2;
}

int Usage(const char* program) {
    std::cerr << "usage: " << program
              << " [--data-dir DIR] [--settings FILE] [--port N] [--port-file FILE] [--catalog-dir DIR]\n"
                 "       [--maintenance] [--minimum-version X.Y.Z] [--service-status N]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    devserver::DevServerOptions options;
#ifdef WAMELO_SAMPLE_CATALOGUE_DIR
    // The catalogue the build generated; without it the server generates its own at start.
    if (std::filesystem::exists(std::filesystem::path(WAMELO_SAMPLE_CATALOGUE_DIR) / "catalogue.index"))
        options.CatalogDir = WAMELO_SAMPLE_CATALOGUE_DIR;
#endif
    bool maintenance = false;
    std::string minimumVersion;
    int serviceStatus = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Consumes the next argument by advancing i. When there is none it gives nullptr, the
        // option's branch fails, and the chain falls through to the usage text.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (arg == "--maintenance") {
            maintenance = true;
        } else if (arg == "--data-dir" && (v = value())) {
            options.DataDir = v;
        } else if (arg == "--settings" && (v = value())) {
            options.SettingsFile = v;
        } else if (arg == "--port" && (v = value())) {
            const auto port = WholeNumber(v, 0, 65535);
            if (!port) return Refuse(argv[0], arg, v, "a port from 0 to 65535 (0: any free port)");
            options.Port = static_cast<int>(*port);
        } else if (arg == "--port-file" && (v = value())) {
            options.PortFile = v;
        } else if (arg == "--catalog-dir" && (v = value())) {
            options.CatalogDir = v;
        } else if (arg == "--minimum-version" && (v = value())) {
            minimumVersion = v;
        } else if (arg == "--service-status" && (v = value())) {
            const auto status = WholeNumber(v, INT32_MIN, INT32_MAX);
            if (!status) return Refuse(argv[0], arg, v, "a whole number");
            serviceStatus = static_cast<int>(*status);
        } else {
            return Usage(argv[0]);
        }
    }
    options.Log = [](const std::string& line) {
        // Only the line that announces the address goes to standard output, flushed at once by
        // endl, so a reader waiting for it gets it without other log lines mixed in.
        if (line.rfind("listening on ", 0) == 0)
            std::cout << line << std::endl;
        else
            std::cerr << line << '\n';
    };

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    try {
        devserver::DevServer server(options);
        // The control values are set before Start, so they are in place when the server begins to
        // serve.
        server.Control().SetMaintenance(maintenance);
        server.Control().SetMinimumVersion(minimumVersion);
        server.Control().SetServiceStatus(serviceStatus);
        server.Start();
        // The flag is looked at about every 100 ms, which bounds the wait even if a signal lands
        // just before the sleep begins.
        while (!stopRequested) {
            struct timespec pause {
                0, 100'000'000
            };
            nanosleep(&pause, nullptr);
        }
        server.Stop();
    } catch (const std::exception& e) {
        std::cerr << "wamelo-devserver: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
