#include "framework/platform/GpuUtility.h"

#include <charconv>
#include <regex>
#include <sstream>
#include <vector>

#include "framework/core/Exceptions.h"
#include "host/android/Device.h"

namespace Pallex {

namespace {

// Every character other than T and the ten digits.
const std::regex& Reg() {
    static const std::regex reg("[^T0-9]", std::regex::optimize);
    return reg;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }
bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The pieces between single blanks, empty ones included.
std::vector<std::string> SplitAtBlanks(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const auto blank = text.find(' ', start);
        pieces.push_back(text.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
        if (blank == std::string::npos) return pieces;
        start = blank + 1;
    }
}

std::int32_t ParseDecimal(const std::string& text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || ptr != end) {
        throw FormatException("Input string was not in a correct format.");
    }
    return value;
}

std::int32_t FirstDigit(const std::string& piece) { return ParseDecimal(piece.substr(0, 1)); }

}  // namespace

const char* ToString(GpuKind kind) {
    switch (kind) {
        case GpuKind::Unknown:
            return "Unknown";
        case GpuKind::Apple:
            return "Apple";
        case GpuKind::ApplePowerVR:
            return "ApplePowerVR";
        case GpuKind::AndroidPowerVR:
            return "AndroidPowerVR";
        case GpuKind::Adreno3xxAndUnder:
            return "Adreno3xxAndUnder";
        case GpuKind::Adreno4xxAndOver:
            return "Adreno4xxAndOver";
        case GpuKind::Mali:
            return "Mali";
        case GpuKind::MaliOther:
            return "MaliOther";
        case GpuKind::Tegra:
            return "Tegra";
        case GpuKind::TegraK1OrX1:
            return "TegraK1OrX1";
        case GpuKind::OtherOpenGLES2xAndUnder:
            return "OtherOpenGLES2xAndUnder";
        case GpuKind::OtherOpenGLES3xAndOver:
            return "OtherOpenGLES3xAndOver";
        case GpuKind::Other:
            return "Other";
    }
    return "Unknown";
}

GpuKind GpuUtility::GetGpuKind() {
    const auto device = host::android::Device::Description();
    return GetGpuKind(device.graphicsDeviceName, device.graphicsDeviceVersion);
}

GpuKind GpuUtility::GetGpuKind(const std::optional<std::string>& graphicsDeviceName,
                               const std::optional<std::string>& graphicsDeviceVersion) {
    if (!graphicsDeviceName || graphicsDeviceName->empty()) return GpuKind::Unknown;
    const std::string& name = *graphicsDeviceName;
    const std::int32_t es = GetOpenGlESVersion(graphicsDeviceVersion);

    if (StartsWith(name, "PowerVR")) return GpuKind::AndroidPowerVR;

    if (StartsWith(name, "Adreno")) {
        for (const auto& piece : SplitAtBlanks(name)) {
            if (Contains(piece, "Adreno") || Contains(piece, "(TM)")) continue;
            return FirstDigit(piece) > 3 ? GpuKind::Adreno4xxAndOver : GpuKind::Adreno3xxAndUnder;
        }
    }

    if (StartsWith(name, "Mali")) {
        const std::string rest = std::regex_replace(name, Reg(), "");
        if (rest.empty()) return GpuKind::Mali;
        const std::int32_t number = ParseDecimal(rest.substr(1));
        return number < 600 || es < 3 ? GpuKind::Mali : GpuKind::MaliOther;
    }

    if (Contains(name, "Tegra")) return es < 3 ? GpuKind::Tegra : GpuKind::TegraK1OrX1;

    if (es <= 0) return GpuKind::Other;
    return es < 3 ? GpuKind::OtherOpenGLES2xAndUnder : GpuKind::OtherOpenGLES3xAndOver;
}

std::int32_t GpuUtility::GetOpenGlESVersion(const std::optional<std::string>& openGlVersion) {
    if (!openGlVersion || openGlVersion->empty() || !Contains(*openGlVersion, "OpenGL")) return 0;
    for (const auto& piece : SplitAtBlanks(*openGlVersion)) {
        if (Contains(piece, "OpenGL") || Contains(piece, "ES")) continue;
        return FirstDigit(piece);
    }
    return 0;
}

}  // namespace Pallex
