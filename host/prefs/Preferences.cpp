/*
 * Maps typed getters and setters onto one process-wide PreferenceDatabase. Reads, writes, deletes
 * and Save go through WithStore, which checks the key, takes the lock, opens the database if none
 * is open and runs the operation under that lock. Open, Close and ResetForTests take the same lock
 * to swap the database or directory in the shared State. Bools, ints and floats travel as 64-bit
 * integers, strings and byte arrays as blobs.
 */
#include "host/prefs/Preferences.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <system_error>

#include "host/prefs/PreferenceDatabase.h"

namespace host {
namespace fs = std::filesystem;

namespace {

struct State {
    // Guards the fields below. It is not recursive, so code that holds it must not call a
    // Preferences method that locks.
    std::mutex mutex;
    // Chosen by Open or ResetForTests; until then the default is looked up at first use.
    std::optional<fs::path> directory;
    // Null while no store is open. Close leaves directory set, which is how the next use finds the
    // same place again.
    std::unique_ptr<PreferenceDatabase> database;
    // Set only by ResetForTests and deleted with its contents later; a directory given to Open is
    // not recorded here.
    fs::path testDirectory;

    ~State() {
        // The database has to be closed before the directory holding its files is removed.
        database.reset();
        RemoveTestDirectory();
    }

    void RemoveTestDirectory() {
        if (testDirectory.empty()) return;
        // The error_code overload reports failures without throwing, which matters because the
        // destructor also comes through here.
        std::error_code ignored;
        fs::remove_all(testDirectory, ignored);
        testDirectory.clear();
    }
};

State& TheState() {
    static State state;
    return state;
}

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// The file holds login tokens and the like: only the owner may read it, whatever the umask
// and whatever mode an older copy had. SQLite gives its side files the main file's mode.
void PrepareFile(const fs::path& file) {
    // The mode counts only when this call creates the file; an existing one keeps its old mode
    // until the fchmod below. Without O_TRUNC, existing contents stay.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int error = errno;
        throw PreferencesException("Preferences: cannot open '" + file.string() + "': " + ErrnoText(error));
    }
    const int rc = ::fchmod(fd, 0600);
    // Saved before close, which may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (rc != 0)
        throw PreferencesException("Preferences: cannot restrict '" + file.string() +
                                   "' to its owner: " + ErrnoText(error));
    // Side files may remain from an earlier session. Usually some are absent, so ENOENT is no
    // error.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const fs::path side = file.string() + suffix;
        if (::chmod(side.c_str(), 0600) != 0 && errno != ENOENT)
            throw PreferencesException("Preferences: cannot restrict '" + side.string() +
                                       "' to its owner: " + ErrnoText(errno));
    }
}

std::unique_ptr<PreferenceDatabase> OpenIn(const fs::path& directory) {
    // An empty path joined with FileName would name a file in the current working directory.
    if (directory.empty()) throw PreferencesException("Preferences: the data directory is an empty path");
    std::error_code error;
    fs::create_directories(directory, error);
    if (error)
        throw PreferencesException("Preferences: cannot create the data directory '" + directory.string() +
                                   "': " + error.message());
    if (!fs::is_directory(directory, error))
        throw PreferencesException("Preferences: the data directory '" + directory.string() +
                                   "' is not a directory");
    const fs::path file = directory / Preferences::FileName;
    // Has to finish before SQLite opens the file: PrepareFile closes its own descriptor, and
    // closing any descriptor of a file drops the POSIX locks the process holds on it.
    PrepareFile(file);
    return std::make_unique<PreferenceDatabase>(file);
}

// An empty key passes, which DeleteAll and Save rely on. WithStore calls this first, so a bad key
// throws before a store is opened or created.
void CheckKey(std::string_view key) {
    if (key.find('\0') != std::string_view::npos)
        throw std::invalid_argument("Preferences: a key may not contain a NUL character");
}

// Runs fn on the open store, opening it first when needed, under the one lock.
template <class Fn>
decltype(auto) WithStore(std::string_view key, Fn&& fn) {
    CheckKey(key);
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    // If opening throws, database stays null and the next call tries again. A default directory
    // found here is remembered, so later changes to the environment have no effect until Open or
    // ResetForTests sets another.
    if (!state.database) {
        if (!state.directory) state.directory = Preferences::DefaultDataDirectory();
        state.database = OpenIn(*state.directory);
    }
    // The lock ends on return, so fn must hand back values, not references into the database.
    return fn(*state.database);
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

bool Preferences::GetBool(std::string_view key, bool defaultValue) {
    const auto stored =
        WithStore(key, [&](PreferenceDatabase& db) { return db.ReadInteger(key, PreferenceKind::Bool); });
    return stored ? *stored != 0 : defaultValue;
}

void Preferences::SetBool(std::string_view key, bool value) {
    WithStore(key,
              [&](PreferenceDatabase& db) { db.WriteInteger(key, PreferenceKind::Bool, value ? 1 : 0); });
}

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t defaultValue) {
    const auto stored =
        WithStore(key, [&](PreferenceDatabase& db) { return db.ReadInteger(key, PreferenceKind::Int); });
    // Out-of-range values answer the default instead of wrapping: 4294967296 would otherwise be
    // cast to 0.
    if (!stored || *stored < std::numeric_limits<std::int32_t>::min() ||
        *stored > std::numeric_limits<std::int32_t>::max())
        return defaultValue;
    return static_cast<std::int32_t>(*stored);
}

void Preferences::SetInt(std::string_view key, std::int32_t value) {
    WithStore(key, [&](PreferenceDatabase& db) { db.WriteInteger(key, PreferenceKind::Int, value); });
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    const auto stored =
        WithStore(key, [&](PreferenceDatabase& db) { return db.ReadInteger(key, PreferenceKind::Float); });
    // A valid pattern fits in 32 unsigned bits; anything else answers the default.
    if (!stored || *stored < 0 || *stored > std::numeric_limits<std::uint32_t>::max()) return defaultValue;
    return std::bit_cast<float>(static_cast<std::uint32_t>(*stored));
}

void Preferences::SetFloat(std::string_view key, float value) {
    WithStore(key, [&](PreferenceDatabase& db) {
        // Going through uint32 keeps the stored number non-negative even for negative floats: 1.0f
        // is stored as 1065353216 and -1.0f as 3212836864, both inside the range GetFloat accepts.
        db.WriteInteger(key, PreferenceKind::Float, std::bit_cast<std::uint32_t>(value));
    });
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    auto stored = TryGetString(key);
    return stored ? std::move(*stored) : std::string(defaultValue);
}

std::optional<std::string> Preferences::TryGetString(std::string_view key) {
    return WithStore(key, [&](PreferenceDatabase& db) { return db.ReadString(key); });
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    WithStore(key,
              [&](PreferenceDatabase& db) { db.WriteBlob(key, PreferenceKind::String, AsBytes(value)); });
}

std::vector<std::uint8_t> Preferences::GetBytes(std::string_view key,
                                                std::span<const std::uint8_t> defaultValue) {
    auto stored = TryGetBytes(key);
    return stored ? std::move(*stored) : std::vector<std::uint8_t>(defaultValue.begin(), defaultValue.end());
}

std::optional<std::vector<std::uint8_t>> Preferences::TryGetBytes(std::string_view key) {
    return WithStore(key, [&](PreferenceDatabase& db) { return db.ReadBytes(key); });
}

void Preferences::SetBytes(std::string_view key, std::span<const std::uint8_t> value) {
    WithStore(key, [&](PreferenceDatabase& db) { db.WriteBlob(key, PreferenceKind::Bytes, value); });
}

bool Preferences::HasKey(std::string_view key) {
    return WithStore(key, [&](PreferenceDatabase& db) { return db.Contains(key); });
}

void Preferences::DeleteKey(std::string_view key) {
    WithStore(key, [&](PreferenceDatabase& db) { db.Remove(key); });
}

void Preferences::DeleteAll() {
    WithStore({}, [](PreferenceDatabase& db) { db.RemoveAll(); });
}

void Preferences::Save() {
    WithStore({}, [](PreferenceDatabase& db) { db.Flush(); });
}

void Preferences::Open(const fs::path& dataDirectory) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    // Forget the old store first, so that a failed open leaves nothing pointing at it.
    std::unique_ptr<PreferenceDatabase> previous = std::move(state.database);
    // Set before the flush and the open, so that if either throws, the next call tries the new
    // directory.
    state.directory = dataDirectory;
    if (previous) previous->Flush();
    // The new directory may be the old one, so the old connection must be gone before OpenIn
    // touches the file.
    previous.reset();
    state.database = OpenIn(dataDirectory);
}

void Preferences::Close() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    std::unique_ptr<PreferenceDatabase> database = std::move(state.database);
    // Does not open a store just to close it. The local pointer is destroyed before the lock is
    // released, so no other thread can reopen the file while it is closing.
    if (database) database->Flush();
}

void Preferences::ResetForTests() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.database.reset();
    state.RemoveTestDirectory();
    std::string pattern = (fs::temp_directory_path() / "wamelo-prefs-XXXXXX").string();
    // mkdtemp replaces the six X characters in place and creates the directory for its owner only;
    // pattern then holds the real path.
    if (!::mkdtemp(pattern.data())) {
        const int error = errno;
        throw PreferencesException("Preferences: cannot make a test directory: " + ErrnoText(error));
    }
    state.testDirectory = pattern;
    state.directory = state.testDirectory;
}

// Reads only the environment and takes no lock, so WithStore and FilePath can call it while
// holding the mutex.
fs::path Preferences::DefaultDataDirectory() {
    if (const char* dir = std::getenv("WAMELO_DATA_DIR"); dir && *dir) return dir;
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/wamelo";
    throw PreferencesException("Preferences: no data directory: set WAMELO_DATA_DIR or HOME, or call Open");
}

// Neither opens the store nor remembers the default it falls back to.
fs::path Preferences::FilePath() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return (state.directory ? *state.directory : DefaultDataDirectory()) / FileName;
}

}  // namespace host
