#include "host/settings/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string_view>
#include <system_error>

#include "host/core/FileReplace.h"
#include "host/prefs/Preferences.h"

namespace host {
namespace fs = std::filesystem;

namespace {

enum class Source { Override, Environment, File };

struct Found {
    std::string value;
    Source source;
    bool othersMayRead = false;  // of the file it came from
    fs::path file;
};

// What one read of the file gave; kept until the file choice changes.
struct FileContents {
    fs::path path;
    bool othersMayRead = false;
    std::string error;  // not empty when the file could not be used
    std::map<std::string, std::string, std::less<>> values;
};

struct State {
    std::mutex mutex;
    std::map<std::string, std::string, std::less<>> overrides;
    std::optional<fs::path> chosenFile;
    std::optional<FileContents> contents;
};

State& TheState() {
    static State state;
    return state;
}

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

bool IsName(std::string_view name) {
    if (name.empty()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !(digit && i > 0)) return false;
    }
    return true;
}

void CheckName(const std::string& name) {
    if (!IsName(name)) throw SettingsError("Settings: '" + name + "' is not a setting name");
}

fs::path FilePathLocked(const State& state) {
    if (state.chosenFile) return *state.chosenFile;
    const char* named = std::getenv(Settings::FileVariable);
    if (named && *named) return named;
    return Preferences::DefaultDataDirectory() / Settings::FileName;
}

// Reports problems through contents.error rather than throwing, so that a bad file is
// read once and then refused the same way on every call.
FileContents ReadContents(const fs::path& path) {
    FileContents contents;
    contents.path = path;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error != ENOENT)
            contents.error = "Settings: cannot read '" + path.string() + "': " + ErrnoText(error);
        return contents;
    }
    struct stat st {};
    std::string text;
    if (::fstat(fd, &st) != 0) {
        contents.error = "Settings: cannot examine '" + path.string() + "': " + ErrnoText(errno);
    } else {
        contents.othersMayRead = (st.st_mode & (S_IRGRP | S_IROTH)) != 0;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                contents.error = "Settings: cannot read '" + path.string() + "': " + ErrnoText(errno);
                break;
            }
            if (n == 0) break;
            text.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    if (!contents.error.empty()) return contents;

    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#') continue;

        const std::size_t equals = line.find('=');
        const std::string where = "Settings: '" + path.string() + "' line " + std::to_string(lineNumber);
        if (equals == std::string_view::npos || !IsName(line.substr(0, equals))) {
            contents.error = where + " is not NAME=value";
            contents.values.clear();
            return contents;
        }
        const auto [it, added] = contents.values.emplace(std::string(line.substr(0, equals)),
                                                         std::string(line.substr(equals + 1)));
        if (!added) {
            contents.error = where + " sets " + it->first + " a second time";
            contents.values.clear();
            return contents;
        }
    }
    return contents;
}

std::optional<Found> Lookup(const std::string& name) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    if (const auto it = state.overrides.find(name); it != state.overrides.end())
        return Found{it->second, Source::Override, false, {}};
    if (const char* env = std::getenv(name.c_str()); env && *env)
        return Found{env, Source::Environment, false, {}};

    const fs::path path = FilePathLocked(state);
    if (!state.contents || state.contents->path != path) state.contents = ReadContents(path);
    const FileContents& contents = *state.contents;
    if (!contents.error.empty()) throw SettingsError(contents.error);
    if (const auto it = contents.values.find(name); it != contents.values.end())
        return Found{it->second, Source::File, contents.othersMayRead, contents.path};
    return std::nullopt;
}

}  // namespace

std::optional<std::string> Settings::Get(const std::string& name) {
    auto found = Lookup(name);
    if (!found) return std::nullopt;
    return std::move(found->value);
}

std::string Settings::Require(const std::string& name) {
    auto found = Lookup(name);
    if (!found || found->value.empty()) throw SettingsError("Settings: " + name + " is not set");
    return std::move(found->value);
}

std::string Settings::RequireSecret(const std::string& name, std::size_t length) {
    auto found = Lookup(name);
    if (!found || found->value.empty()) throw SettingsError("Settings: " + name + " is not set");
    if (found->source == Source::File && found->othersMayRead)
        throw SettingsError("Settings: " + name + " is in '" + found->file.string() +
                            "', which others may read; allow its owner only (chmod 600)");
    bool printable = found->value.size() == length;
    for (const char c : found->value) printable = printable && c >= 0x20 && c <= 0x7e;
    if (!printable)
        throw SettingsError("Settings: " + name + " must be " + std::to_string(length) +
                            " printable ASCII characters");
    return std::move(found->value);
}

void Settings::Override(const std::string& name, std::string value) {
    CheckName(name);
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.overrides.insert_or_assign(name, std::move(value));
}

void Settings::ClearOverride(const std::string& name) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.overrides.erase(name);
}

void Settings::UseFile(fs::path file) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.chosenFile = std::move(file);
    state.contents.reset();
}

fs::path Settings::FilePath() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return FilePathLocked(state);
}

void Settings::WriteFile(const fs::path& file,
                         const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string text;
    for (const auto& [name, value] : entries) {
        CheckName(name);
        if (value.find_first_of("\r\n") != std::string::npos)
            throw SettingsError("Settings: the value of " + name + " holds a line break");
        text += name;
        text += '=';
        text += value;
        text += '\n';
    }

    const fs::path directory = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code ignored;
    fs::create_directories(directory, ignored);
    const FileReplaceResult result = ReplaceFile(file.string(), text);
    if (!result.created)
        throw SettingsError("Settings: cannot create a file beside '" + file.string() +
                            "': " + ErrnoText(result.error));
    if (result.error != 0)
        throw SettingsError("Settings: cannot write '" + file.string() + "': " + ErrnoText(result.error));

    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.contents.reset();
}

void Settings::ResetForTests() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.overrides.clear();
    state.chosenFile.reset();
    state.contents.reset();
}

}  // namespace host
