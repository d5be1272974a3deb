// The road with pictures asked for: each `screen` step leaves the screen as a PNG, named by
// its number and its step, beside the text it prints.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "host/graphics/ImageConversion.h"
#include "host/screen/Screen.h"
#include "tests/e2e/RoadFixture.h"

namespace Wamelo {
namespace {

namespace fs = std::filesystem;

// Plays a short script that stays on the language panel, then checks the files its screen steps
// leave: both exist, the output names the first, and that one decodes to the screen's size.
class SnapsRoadTest : public testing::RoadFixture {
protected:
    // The test rebuilds this same path under root to find the pictures, so the two must change
    // together.
    void Configure(Road::Options& options) override { options.snapsDirectory = root / "snaps" / "road"; }
};

TEST_F(SnapsRoadTest, EveryScreenStepLeavesAPictureOfTheScreen) {
    ASSERT_TRUE(session->Start().empty());
    ASSERT_EQ(Play("# step: language panel\n"
                   "waitfor Canvas/LanguageSelect visible 30\n"
                   "screen\n"
                   "dialogs\n"
                   "screen\n"),
              Road::kStepFailed)
        << "the road ends off the base scene";
    // The step label "language panel" becomes "language-panel", and only screen steps are counted:
    // the dialogs step between them takes no number, so the second picture is 02.
    const fs::path first = root / "snaps" / "road" / "01-language-panel.png";
    const fs::path second = root / "snaps" / "road" / "02-language-panel.png";
    ASSERT_TRUE(fs::exists(first)) << output.str();
    ASSERT_TRUE(fs::exists(second)) << output.str();
    EXPECT_NE(output.str().find("wrote " + first.string()), std::string::npos) << output.str();
    std::ifstream in(first, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The 1 by 1 size is only a start; the size checks below need LoadImage to replace it with the
    // picture's own.
    host::Texture2D shot(1, 1);
    ASSERT_TRUE(host::ImageConversion::LoadImage(shot, bytes));
    EXPECT_EQ(shot.width(), host::Screen::width());
    EXPECT_EQ(shot.height(), host::Screen::height());
}

}  // namespace
}  // namespace Wamelo
