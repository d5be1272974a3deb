/*
 * Checks how a graphics device name and version string are turned into a GpuKind, and how the
 * OpenGL ES major version is read from the version text. Most tests pass the strings in directly,
 * while the last sets them on the simulated device and calls the overload without arguments.
 */
#include "framework/platform/GpuUtility.h"

#include <gtest/gtest.h>

#include "framework/core/Exceptions.h"
#include "host/android/Device.h"

namespace Pallex {
namespace {

struct GpuCase {
    std::optional<std::string> name;
    std::optional<std::string> version;
    GpuKind expected;
};

TEST(GpuUtilityTest, ClassifiesDeviceNamesAndVersions) {
    // Name and version decide together: Mali-T760 is MaliOther with ES 3.1 but Mali with ES 2.0.
    // Adreno goes by its model number, so 640 lands in 4xxAndOver and 330 in 3xxAndUnder.
    const std::vector<GpuCase> cases = {
        {std::nullopt, "OpenGL ES 3.2", GpuKind::Unknown},
        {"", "OpenGL ES 3.2", GpuKind::Unknown},
        {"PowerVR Rogue GE8320", "OpenGL ES 3.2", GpuKind::AndroidPowerVR},
        {"Adreno (TM) 640", "OpenGL ES 3.2 V@415.0", GpuKind::Adreno4xxAndOver},
        {"Adreno (TM) 330", "OpenGL ES 3.0", GpuKind::Adreno3xxAndUnder},
        {"Adreno (TM)", "OpenGL ES 3.0", GpuKind::OtherOpenGLES3xAndOver},  // no number: falls through
        {"Mali-T760", "OpenGL ES 3.1", GpuKind::MaliOther},
        {"Mali-T760", "OpenGL ES 2.0", GpuKind::Mali},
        {"Mali-G76", "OpenGL ES 3.2", GpuKind::Mali},
        {"Mali-400 MP", "OpenGL ES 2.0", GpuKind::Mali},
        {"Mali", "OpenGL ES 3.2", GpuKind::Mali},
        {"NVIDIA Tegra 3", "OpenGL ES 2.0", GpuKind::Tegra},
        {"NVIDIA Tegra", "OpenGL ES 3.1 NVIDIA", GpuKind::TegraK1OrX1},
        {"Vivante GC1000", "OpenGL ES 3.0", GpuKind::OtherOpenGLES3xAndOver},
        {"Vivante GC1000", "OpenGL ES 2.0", GpuKind::OtherOpenGLES2xAndUnder},
        {"Vivante GC1000", "Vulkan 1.1", GpuKind::Other},
        {"powervr lower case", "OpenGL ES 3.0", GpuKind::OtherOpenGLES3xAndOver},  // case-sensitive
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.value_or("<none>") + " / " + c.version.value_or("<none>"));
        // Comparing the names makes a failure print readable kinds.
        EXPECT_STREQ(ToString(GpuUtility::GetGpuKind(c.name, c.version)), ToString(c.expected));
    }
}

TEST(GpuUtilityTest, OpenGlEsMajorVersion) {
    // Only the major number counts, so "3.2" gives 3. Text without a version, or for another API,
    // gives 0 and does not throw.
    const std::vector<std::pair<std::optional<std::string>, int>> cases = {
        {"OpenGL ES 3.2 V@415.0 (GIT@abc)", 3},
        {"OpenGL ES-CM 1.1", 1},
        {"OpenGL ES 2.0", 2},
        {"Vulkan 1.1", 0},
        {"", 0},
        {std::nullopt, 0},
        {"OpenGL ES", 0},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text.value_or("<none>"));
        EXPECT_EQ(GpuUtility::GetOpenGlESVersion(text), expected);
    }
}

// A missing number is tolerated, but a piece that is present and not numeric throws: "x640" and
// "v3" fail where "Adreno (TM)" and "OpenGL ES" do not.
TEST(GpuUtilityTest, PiecesThatAreNotNumbersRaiseFormatErrors) {
    EXPECT_THROW(GpuUtility::GetGpuKind("Adreno (TM) x640", "OpenGL ES 3.0"), FormatException);
    EXPECT_THROW(GpuUtility::GetGpuKind("Mali-T", "OpenGL ES 3.0"),
                 FormatException);  // a single character left
    EXPECT_THROW(GpuUtility::GetOpenGlESVersion("OpenGL ES v3"), FormatException);
}

TEST(GpuUtilityTest, ReadsTheReportedGraphicsDevice) {
    // This suite has no fixture to reset the device, so the test does it before and after.
    host::android::Device::ResetForTests();
    host::android::Device::Update([](auto& d) {
        d.graphicsDeviceName = "Mali-T880";
        d.graphicsDeviceVersion = "OpenGL ES 3.2";
    });
    EXPECT_EQ(GpuUtility::GetGpuKind(), GpuKind::MaliOther);
    host::android::Device::ResetForTests();
}

}  // namespace
}  // namespace Pallex
