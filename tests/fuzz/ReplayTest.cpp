// Every fuzz harness, run on its seeds and on every input a fuzzer ever found failing
// (fuzz/regressions/NAME/), so the faults they showed stay mended without a fuzzer.
#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"

namespace {

namespace fs = std::filesystem;
using wamelo::fuzz::Harnesses;

const fs::path kRegressions = WAMELO_FUZZ_REGRESSIONS;

std::vector<std::string> HarnessNames() {
    std::vector<std::string> names;
    for (const auto& [name, harness] : Harnesses()) names.push_back(name);
    return names;
}

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the harness on one input; a failed check or an escaping exception fails the test.
void Replay(const std::string& name, const std::string& label, std::span<const std::uint8_t> input) {
    try {
        Harnesses().at(name).body(input);
    } catch (const wamelo::fuzz::CheckFailure& failure) {
        ADD_FAILURE() << name << " on " << label << ": " << failure.what;
    } catch (const std::exception& e) {
        ADD_FAILURE() << name << " on " << label << " let an exception out: " << e.what();
    }
}

class FuzzReplay : public testing::TestWithParam<std::string> {};

TEST_P(FuzzReplay, SeedsAndFoundInputsPass) {
    const std::string& name = GetParam();
    const wamelo::fuzz::Harness& harness = Harnesses().at(name);
    ASSERT_NE(harness.body, nullptr) << name << " has seeds but no body";
    ASSERT_NE(harness.seeds, nullptr) << name << " has no seeds";
    const std::vector<std::string> seeds = harness.seeds();
    EXPECT_FALSE(seeds.empty());
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(seeds[i].data());
        Replay(name, "seed " + std::to_string(i), std::span<const std::uint8_t>(bytes, seeds[i].size()));
    }
    const fs::path found = kRegressions / name;
    if (!fs::is_directory(found)) return;
    for (const fs::directory_entry& entry : fs::directory_iterator(found)) {
        if (!entry.is_regular_file()) continue;
        const std::vector<std::uint8_t> input = ReadFile(entry.path());
        Replay(name, entry.path().filename().string(), input);
    }
}

INSTANTIATE_TEST_SUITE_P(Harness, FuzzReplay, testing::ValuesIn(HarnessNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// A folder of found inputs under a name no harness has would never be replayed.
TEST(FuzzReplayFolders, EveryFolderNamesAHarness) {
    ASSERT_TRUE(fs::is_directory(kRegressions)) << kRegressions;
    for (const fs::directory_entry& entry : fs::directory_iterator(kRegressions)) {
        if (!entry.is_directory()) continue;
        EXPECT_TRUE(Harnesses().contains(entry.path().filename().string()))
            << entry.path() << " names no harness";
    }
}

}  // namespace
