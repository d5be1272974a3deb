// The engine's preference store: typed values under text keys that survive restarts,
// kept in one SQLite file, "preferences.db", in the data directory.
//
// Where it lives: Open(dataDirectory) chooses the directory (created when missing). A store
// used before any Open opens itself under DefaultDataDirectory(). Close() ends the session;
// the next use reopens the same directory.
//
// Durability: every write is committed on its own, whole or not at all. A crash of the
// program keeps every write that returned, flushed or not. A crash of the machine or a
// power cut may lose the writes made since the last Save() (never the older ones, and
// never leaving a value half-written). Save() and Close() make all writes so far durable.
//
// Kinds: a key holds one kind of value at a time; writing another kind replaces it. A read
// under another kind than the one stored answers the default, as for an absent key.
//
// Errors: a data directory that cannot be made, a file that cannot be opened or is not an
// intact store (which is left untouched, never wiped) or a failed write throw
// PreferencesException from the call that needed the store. A key holding a NUL
// character throws std::invalid_argument.
//
// Every operation may be called from any thread; calls are serialised.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/prefs/PreferencesException.h"

namespace host {

class Preferences {
public:
    Preferences() = delete;

    static bool GetBool(std::string_view key, bool defaultValue = false);
    static void SetBool(std::string_view key, bool value);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static void SetInt(std::string_view key, std::int32_t value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static std::vector<std::uint8_t> GetBytes(std::string_view key,
                                              std::span<const std::uint8_t> defaultValue = {});
    static void SetBytes(std::string_view key, std::span<const std::uint8_t> value);

    // For callers whose default is "no value at all" (a null string or array): nothing when
    // the key is absent or holds another kind.
    static std::optional<std::string> TryGetString(std::string_view key);
    static std::optional<std::vector<std::uint8_t>> TryGetBytes(std::string_view key);

    // Whether the key holds a value of any kind.
    static bool HasKey(std::string_view key);
    // Deleting an absent key does nothing.
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Flushes every write so far to the disk.
    static void Save();

    // Opens the store in dataDirectory, closing (and flushing) the one open before.
    static void Open(const std::filesystem::path& dataDirectory);
    static void Close();
    // Closes the store and points it at a fresh, empty, private directory (removed at the
    // next reset and at exit), so that no test sees another's values or the player's.
    static void ResetForTests();

    // $WAMELO_DATA_DIR when set and not empty, else $HOME/.local/share/wamelo.
    static std::filesystem::path DefaultDataDirectory();
    // The store's file: in the directory given to Open or ResetForTests, else in the default.
    static std::filesystem::path FilePath();

    static constexpr const char* FileName = "preferences.db";
};

}  // namespace host
