// Writes the seed corpora of the harnesses linked in with it into a folder, one sub-folder
// per harness, one file per seed.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/FuzzTarget.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds FOLDER\n");
        return 2;
    }
    const fs::path folder = argv[1];
    for (const auto& [name, harness] : wamelo::fuzz::Harnesses()) {
        if (!harness.seeds) continue;
        fs::create_directories(folder / name);
        int index = 0;
        for (const std::string& bytes : harness.seeds()) {
            std::ofstream out(folder / name / ("seed-" + std::to_string(index++)),
                              std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            if (!out) {
                std::fprintf(stderr, "make_seeds: cannot write %s\n", (folder / name).c_str());
                return 1;
            }
        }
    }
    return 0;
}
