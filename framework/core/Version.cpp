#include "framework/core/Version.h"

#include <charconv>
#include <vector>

namespace Pallex {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The platform's integer reading: white space around, an optional sign, decimal digits.
int ReadPart(std::string_view part) {
    while (!part.empty() && IsSpace(part.front())) part.remove_prefix(1);
    while (!part.empty() && IsSpace(part.back())) part.remove_suffix(1);
    bool negative = false;
    if (!part.empty() && (part.front() == '+' || part.front() == '-')) {
        negative = part.front() == '-';
        part.remove_prefix(1);
    }
    if (part.empty() || part.front() < '0' || part.front() > '9') return 0;
    long long value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (error != std::errc() || end != part.data() + part.size()) return 0;
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return 0;
    return static_cast<int>(value);
}

}  // namespace

Version::Version(int major) : versionTuple_(major, 0, 0, 0), versionString_(std::to_string(major)) {}

Version::Version(int major, int minor)
    : versionTuple_(major, minor, 0, 0),
      versionString_(std::to_string(major) + "." + std::to_string(minor)) {}

Version::Version(int major, int minor, int revision)
    : versionTuple_(major, minor, revision, 0),
      versionString_(std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(revision)) {}

Version::Version(int major, int minor, int revision, int build)
    : versionTuple_(major, minor, revision, build),
      versionString_(std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(revision) +
                     "." + std::to_string(build)) {}

Version::Version(int major, int minor, int revision, int build, std::string versionString)
    : versionTuple_(major, minor, revision, build), versionString_(std::move(versionString)) {}

Version Version::Of(std::string_view versionString) {
    std::vector<int> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= versionString.size(); ++i) {
        if (i == versionString.size() || versionString[i] == '.' || versionString[i] == ':') {
            if (parts.size() < 4) parts.push_back(ReadPart(versionString.substr(start, i - start)));
            start = i + 1;
        }
    }
    switch (parts.size()) {
        case 1:
            return Version(parts[0]);
        case 2:
            return Version(parts[0], parts[1]);
        case 3:
            return Version(parts[0], parts[1], parts[2]);
        default:
            return Version(parts[0], parts[1], parts[2], parts[3]);
    }
}

std::size_t Version::GetHashCode() const {
    std::size_t hash = 17;
    for (const int part : {Major(), Minor(), Revision(), Build()}) {
        hash = hash * 31 + std::hash<int>()(part);
    }
    return hash;
}

}  // namespace Pallex
