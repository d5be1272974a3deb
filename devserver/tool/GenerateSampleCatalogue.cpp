// Writes the sample catalogue (master data per language, the asset catalog and its bundles)
// into a folder of the build tree: wamelo-sample-catalogue OUTPUT_DIR [LOCALHOST_PREFIX]
// Its dates count from today; the server that serves it moves them to its own day at start.
#include <chrono>
#include <exception>
#include <iostream>
#include <string>

#include "devserver/sample/SampleCatalogue.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: " << argv[0] << " OUTPUT_DIR [LOCALHOST_PREFIX]\n";
        return 2;
    }
    try {
        const std::string prefix = argc == 3 ? argv[2] : "http://localhost";
        const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
        devserver::sample::WriteTo(devserver::sample::Generate(prefix, now), argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "wamelo-sample-catalogue: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
