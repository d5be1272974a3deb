// One SQLite file of typed key-value rows: the storage behind host::Preferences.
// Not thread-safe on its own; Preferences serialises every call.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host::sqlite {
class Database;
class Statement;
}  // namespace host::sqlite

namespace host {

// Stored in the file next to each value; the numbers are part of the file format.
enum class PreferenceKind : int {
    Bool = 1,    // INTEGER 0 or 1
    Int = 2,     // INTEGER, 32-bit range
    Float = 3,   // INTEGER holding the IEEE-754 bit pattern, so NaN and -0.0 survive
    String = 4,  // BLOB of the string's bytes, kept verbatim (no text conversion)
    Bytes = 5,   // BLOB
};

class PreferenceDatabase {
public:
    // Opens or creates the file, checks that it is an intact store and prepares the
    // table. Throws PreferencesException and leaves the file's contents alone when the
    // file cannot be opened or is not a store.
    explicit PreferenceDatabase(const std::filesystem::path& file);
    ~PreferenceDatabase();
    PreferenceDatabase(const PreferenceDatabase&) = delete;
    PreferenceDatabase& operator=(const PreferenceDatabase&) = delete;

    // The value under key when it was written as `kind`; nothing when absent or of another kind.
    std::optional<std::int64_t> ReadInteger(std::string_view key, PreferenceKind kind);
    std::optional<std::string> ReadString(std::string_view key);
    std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view key);

    void WriteInteger(std::string_view key, PreferenceKind kind, std::int64_t value);
    void WriteBlob(std::string_view key, PreferenceKind kind, std::span<const std::uint8_t> value);

    bool Contains(std::string_view key);
    void Remove(std::string_view key);
    void RemoveAll();

    // Makes every write so far durable in the main file.
    void Flush();

private:
    void Put(std::string_view key, PreferenceKind kind, std::span<const std::uint8_t> blob, std::int64_t integer);
    template <class Work>
    auto Guard(std::string_view what, Work&& work);

    std::string file_;
    std::unique_ptr<sqlite::Database> db_;
    std::unique_ptr<sqlite::Statement> select_;
    std::unique_ptr<sqlite::Statement> upsert_;
    std::unique_ptr<sqlite::Statement> exists_;
    std::unique_ptr<sqlite::Statement> delete_;
    std::unique_ptr<sqlite::Statement> deleteAll_;
};

}  // namespace host
