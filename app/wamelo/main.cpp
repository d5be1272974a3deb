// The game on this host, played from its first start to the base scene: the local game
// server starts in this process on an ephemeral loopback port with fresh data directories,
// the client's settings point at it, and the scripted player plays the road kept beside
// this file (language, bootstrap, splash, title, terms, movie, login) and a first journey
// after it (packing, departure, the clock moved past the comeback, the result), printing
// each command's answer and the screen at each step.
//
//   wamelo [--keep DIR] [--script FILE] [--snaps DIR]
//     --keep DIR     keep the client's and the server's data under DIR (made when missing)
//                    instead of fresh directories removed at the end
//     --script FILE  play another script of player commands instead of both
//     --snaps DIR    write the screen as a picture into DIR (made when missing) at every
//                    `screen` step: NN-step.png
//
// Exit status: 0 when the road ended on the base scene (after the journey, with its result
// dialog closed); 1 when a step failed (named on the
// last line); 2 when the script or the command line is wrong; 3 when the server or the
// program could not start.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/wamelo/Road.h"

namespace {

namespace fs = std::filesystem;

int Usage() {
    std::cerr << "usage: wamelo [--keep DIR] [--script FILE] [--snaps DIR]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::string keep;
    std::string snaps;
    // The road, then a first journey; --script plays that file alone.
    std::vector<std::string> scripts = {WAMELO_ROAD_SCRIPT, WAMELO_JOURNEY_SCRIPT};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--keep" && i + 1 < argc)
            keep = argv[++i];
        else if (a == "--script" && i + 1 < argc)
            scripts = {argv[++i]};
        else if (a == "--snaps" && i + 1 < argc)
            snaps = argv[++i];
        else
            return Usage();
    }
    std::stringstream in;
    for (const auto& script : scripts) {
        std::ifstream file(script);
        if (!file) {
            std::cerr << "wamelo: cannot read " << script << "\n";
            return 2;
        }
        in << file.rdbuf() << '\n';
    }

    fs::path root;
    if (keep.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/wamelo-play-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::cerr << "wamelo: cannot make a data directory: " << std::strerror(errno) << "\n";
            return 3;
        }
        root = pattern;
    } else {
        root = keep;
        std::error_code error;
        fs::create_directories(root, error);
        if (error || !fs::is_directory(root)) {
            std::cerr << "wamelo: cannot keep the data under " << root.string() << ": "
                      << (error ? error.message() : "it is not a directory") << "\n";
            return 3;
        }
    }
    struct Cleanup {
        fs::path dir;
        ~Cleanup() {
            std::error_code ignored;
            if (!dir.empty()) fs::remove_all(dir, ignored);
        }
    } cleanup{keep.empty() ? root : fs::path()};

    Wamelo::Road::Options options;
    options.clientDirectory = root / "client";
    options.serverDirectory = root / "devserver";
    options.out = &std::cout;
    options.snapsDirectory = snaps;
    const int status = Wamelo::Road::Play(in, options);
    // Nothing is kept by a road that did not start.
    if (!keep.empty() && status != Wamelo::Road::kCouldNotStart)
        std::cout << "wamelo: the data is kept under " << root.string() << "\n";
    return status;
}
