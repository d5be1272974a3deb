// Sorts the device's GPU into one coarse family from the graphics device name and the
// graphics API version text, so that code can pick settings per family.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Pallex {

enum class GpuKind : std::int32_t {
    Unknown = 0,
    Apple = 1,
    ApplePowerVR = 2,
    AndroidPowerVR = 4,
    Adreno3xxAndUnder = 8,
    Adreno4xxAndOver = 16,
    Mali = 32,
    MaliOther = 64,
    Tegra = 128,
    TegraK1OrX1 = 256,
    OtherOpenGLES2xAndUnder = 512,
    OtherOpenGLES3xAndOver = 1024,
    Other = 2048,
};

const char* ToString(GpuKind kind);

class GpuUtility {
public:
    // The kind of the graphics device the engine reports.
    static GpuKind GetGpuKind();
    // Case-sensitive tests throughout. A chosen piece that does not start with a digit, or
    // a Mali name with a single character left, raises FormatException.
    static GpuKind GetGpuKind(const std::optional<std::string>& graphicsDeviceName,
                              const std::optional<std::string>& graphicsDeviceVersion);
    // The major number of an OpenGL ES version text ("OpenGL ES 3.2 ..." gives 3), or 0.
    static std::int32_t GetOpenGlESVersion(const std::optional<std::string>& openGlVersion);
};

}  // namespace Pallex
