// Build and deployment settings shared by the client and the local game server: the
// pre-shared key, the signature tags, the server base URLs and the like.
//
// Where a value comes from, first match wins: an in-process override (tests, the launcher),
// the environment variable of the same name (when set and not empty), the settings file.
// The file is the one given to UseFile, else $WAMELO_SETTINGS, else "settings.conf" in the
// data directory. It holds NAME=value lines; blank lines and lines starting with '#' are
// skipped; the value is everything after the first '=' up to the end of the line.
//
// The file is read once and kept; UseFile, WriteFile and ResetForTests drop the copy.
//
// Errors never carry a value: a missing key names the key, a malformed line its number.
//
// Every call may come from any thread.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace host {

class SettingsError : public std::runtime_error {
    using runtime_error::runtime_error;
};

class Settings {
public:
    Settings() = delete;

    // Nothing when no source has the key. Throws SettingsError when the file is malformed.
    static std::optional<std::string> Get(const std::string& name);
    // Throws SettingsError naming the key when it is absent or empty.
    static std::string Require(const std::string& name);
    // As Require, and the value must be exactly `length` printable ASCII characters. A value
    // taken from a file that the group or others may read is refused.
    static std::string RequireSecret(const std::string& name, std::size_t length);

    static void Override(const std::string& name, std::string value);
    static void ClearOverride(const std::string& name);

    static void UseFile(std::filesystem::path file);
    static std::filesystem::path FilePath();

    // Replaces the file as a whole (a temporary file renamed over it), readable by its owner
    // only. Throws SettingsError naming the key of an entry that could not be read back
    // (a bad name, or a line break in the value).
    static void WriteFile(const std::filesystem::path& file,
                          const std::vector<std::pair<std::string, std::string>>& entries);

    static void ResetForTests();

    static constexpr const char* FileName = "settings.conf";
    static constexpr const char* FileVariable = "WAMELO_SETTINGS";
};

}  // namespace host
