#include "host/prefs/PreferenceDatabase.h"

#include <sqlite3.h>

#include <cstring>

#include "host/prefs/PreferencesException.h"

namespace host {
namespace {

// Leaves a shared statement ready for its next use whatever way the caller leaves.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
    ~ResetOnExit() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* statement_;
};

void BindKey(sqlite3_stmt* statement, std::string_view key) {
    // A null pointer would bind SQL NULL, so the empty key gets a real (empty) string.
    sqlite3_bind_text64(statement, 1, key.empty() ? "" : key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string Quoted(std::string_view key) { return "'" + std::string(key) + "'"; }

}  // namespace

PreferenceDatabase::PreferenceDatabase(const std::filesystem::path& file) : file_(file.string()) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw PreferencesException("Preferences: cannot open '" + file_ + "': " + reason);
    }
    try {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 5000);

        // Nothing below may write before the file is known to be an intact store: a
        // damaged file is reported and kept as it is, never replaced by an empty store.
        {
            sqlite3_stmt* check = Prepare("PRAGMA quick_check");
            std::string problems;
            int rc;
            while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
                const auto* line = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
                if (line && std::strcmp(line, "ok") != 0 && problems.empty()) problems = line;
            }
            const bool failed = rc != SQLITE_DONE;
            std::string reason = failed ? sqlite3_errmsg(db_) : problems;
            sqlite3_finalize(check);
            if (failed || !problems.empty())
                throw PreferencesException("Preferences: '" + file_ +
                                           "' is not a readable preference store (" + reason +
                                           "); it was left untouched");
        }

        // WAL keeps every commit whole across a crash and lets a commit skip the disk
        // sync; Flush() then checkpoints with syncs. Without WAL every commit syncs.
        {
            sqlite3_stmt* mode = Prepare("PRAGMA journal_mode=WAL");
            if (sqlite3_step(mode) == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mode, 0));
                wal_ = text && sqlite3_stricmp(text, "wal") == 0;
            }
            sqlite3_finalize(mode);
        }
        const char* setup = wal_ ? "PRAGMA synchronous=NORMAL;" : "PRAGMA synchronous=FULL;";
        char* error = nullptr;
        if (sqlite3_exec(db_, setup, nullptr, nullptr, &error) != SQLITE_OK ||
            sqlite3_exec(db_,
                         "CREATE TABLE IF NOT EXISTS preferences ("
                         " key TEXT PRIMARY KEY NOT NULL,"
                         " kind INTEGER NOT NULL,"
                         " value NOT NULL)",
                         nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string reason = error ? error : sqlite3_errmsg(db_);
            sqlite3_free(error);
            Fail("cannot prepare the store (" + reason + ")");
        }

        select_ = Prepare("SELECT kind, value FROM preferences WHERE key = ?1");
        upsert_ = Prepare(
            "INSERT INTO preferences(key, kind, value) VALUES(?1, ?2, ?3)"
            " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
        exists_ = Prepare("SELECT 1 FROM preferences WHERE key = ?1");
        delete_ = Prepare("DELETE FROM preferences WHERE key = ?1");
        deleteAll_ = Prepare("DELETE FROM preferences");
    } catch (...) {
        for (sqlite3_stmt* s : {select_, upsert_, exists_, delete_, deleteAll_}) sqlite3_finalize(s);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw;
    }
}

PreferenceDatabase::~PreferenceDatabase() {
    for (sqlite3_stmt* s : {select_, upsert_, exists_, delete_, deleteAll_}) sqlite3_finalize(s);
    // Closing the last connection checkpoints the WAL into the main file.
    sqlite3_close_v2(db_);
}

sqlite3_stmt* PreferenceDatabase::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        const std::string reason = sqlite3_errmsg(db_);
        const int code = sqlite3_errcode(db_) & 0xff;
        if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)
            throw PreferencesException("Preferences: '" + file_ + "' is not a readable preference store (" +
                                       reason + "); it was left untouched");
        Fail("cannot prepare a statement (" + reason + ")");
    }
    return statement;
}

void PreferenceDatabase::Fail(const std::string& what) const {
    throw PreferencesException("Preferences: '" + file_ + "': " + what);
}

sqlite3_stmt* PreferenceDatabase::FindRow(std::string_view key, PreferenceKind kind) {
    BindKey(select_, key);
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_DONE) return nullptr;
    if (rc != SQLITE_ROW) Fail("cannot read " + Quoted(key) + " (" + sqlite3_errmsg(db_) + ")");
    return sqlite3_column_int(select_, 0) == static_cast<int>(kind) ? select_ : nullptr;
}

std::optional<std::int64_t> PreferenceDatabase::ReadInteger(std::string_view key, PreferenceKind kind) {
    ResetOnExit reset(select_);
    sqlite3_stmt* row = FindRow(key, kind);
    if (!row || sqlite3_column_type(row, 1) != SQLITE_INTEGER) return std::nullopt;
    return sqlite3_column_int64(row, 1);
}

std::optional<std::string> PreferenceDatabase::ReadString(std::string_view key) {
    ResetOnExit reset(select_);
    sqlite3_stmt* row = FindRow(key, PreferenceKind::String);
    if (!row || sqlite3_column_type(row, 1) != SQLITE_BLOB) return std::nullopt;
    const auto* data = static_cast<const char*>(sqlite3_column_blob(row, 1));
    const int size = sqlite3_column_bytes(row, 1);
    return data ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

std::optional<std::vector<std::uint8_t>> PreferenceDatabase::ReadBytes(std::string_view key) {
    ResetOnExit reset(select_);
    sqlite3_stmt* row = FindRow(key, PreferenceKind::Bytes);
    if (!row || sqlite3_column_type(row, 1) != SQLITE_BLOB) return std::nullopt;
    const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(row, 1));
    const int size = sqlite3_column_bytes(row, 1);
    if (!data) return std::vector<std::uint8_t>();
    return std::vector<std::uint8_t>(data, data + size);
}

void PreferenceDatabase::WriteInteger(std::string_view key, PreferenceKind kind, std::int64_t value) {
    Put(key, kind, nullptr, 0, value);
}

void PreferenceDatabase::WriteBlob(std::string_view key, PreferenceKind kind,
                                   std::span<const std::uint8_t> value) {
    Put(key, kind, value.data(), value.size(), 0);
}

void PreferenceDatabase::Put(std::string_view key, PreferenceKind kind, const void* blob,
                             std::size_t blobSize, std::int64_t integer) {
    ResetOnExit reset(upsert_);
    BindKey(upsert_, key);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(kind));
    const bool isBlob = kind == PreferenceKind::String || kind == PreferenceKind::Bytes;
    if (!isBlob)
        sqlite3_bind_int64(upsert_, 3, integer);
    else if (blobSize == 0)
        sqlite3_bind_zeroblob(upsert_, 3, 0);  // a null data pointer would bind SQL NULL
    else if (sqlite3_bind_blob64(upsert_, 3, blob, blobSize, SQLITE_STATIC) != SQLITE_OK)
        Fail("cannot write " + Quoted(key) + " (" + sqlite3_errmsg(db_) + ")");
    if (sqlite3_step(upsert_) != SQLITE_DONE)
        Fail("cannot write " + Quoted(key) + " (" + sqlite3_errmsg(db_) + ")");
}

bool PreferenceDatabase::Contains(std::string_view key) {
    ResetOnExit reset(exists_);
    BindKey(exists_, key);
    const int rc = sqlite3_step(exists_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Fail("cannot read " + Quoted(key) + " (" + sqlite3_errmsg(db_) + ")");
    return rc == SQLITE_ROW;
}

void PreferenceDatabase::Remove(std::string_view key) {
    ResetOnExit reset(delete_);
    BindKey(delete_, key);
    if (sqlite3_step(delete_) != SQLITE_DONE)
        Fail("cannot delete " + Quoted(key) + " (" + sqlite3_errmsg(db_) + ")");
}

void PreferenceDatabase::RemoveAll() {
    ResetOnExit reset(deleteAll_);
    if (sqlite3_step(deleteAll_) != SQLITE_DONE)
        Fail(std::string("cannot delete all keys (") + sqlite3_errmsg(db_) + ")");
}

void PreferenceDatabase::Flush() {
    if (!wal_) return;  // every commit was already synced
    // A checkpoint syncs the WAL, copies it into the main file and syncs that; TRUNCATE
    // also gives back the space a large value took in the WAL.
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
        Fail(std::string("cannot flush (") + sqlite3_errmsg(db_) + ")");
}

}  // namespace host
