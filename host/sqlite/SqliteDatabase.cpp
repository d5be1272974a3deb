#include "host/sqlite/SqliteDatabase.h"

#include <sqlite3.h>

#include <cstring>

namespace host::sqlite {
namespace {

bool IsNotADatabase(sqlite3* db) {
    const int code = sqlite3_errcode(db) & 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

}  // namespace

Database::Database(const std::filesystem::path& file) : file_(file.string()) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw SqliteError("'" + file_ + "': cannot open (" + reason + ")", false);
    }
    try {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 5000);

        // Nothing below may write before the file is known to be intact: a damaged file is
        // reported and kept as it is, never replaced by an empty one.
        {
            std::string problems;
            bool failed = false;
            std::string reason;
            sqlite3_stmt* check = nullptr;
            if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
                failed = true;
                reason = sqlite3_errmsg(db_);
            } else {
                int rc;
                while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
                    const auto* line = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
                    if (line && std::strcmp(line, "ok") != 0 && problems.empty()) problems = line;
                }
                failed = rc != SQLITE_DONE;
                reason = failed ? sqlite3_errmsg(db_) : problems;
            }
            sqlite3_finalize(check);
            if (failed || !problems.empty())
                throw SqliteError("'" + file_ + "' is not a readable database (" + reason +
                                      "); it was left untouched",
                                  true);
        }

        // WAL keeps every commit whole across a crash and lets a commit skip the disk sync;
        // Flush() then checkpoints with syncs. Without WAL every commit syncs.
        {
            sqlite3_stmt* mode = nullptr;
            if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr) == SQLITE_OK &&
                sqlite3_step(mode) == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mode, 0));
                wal_ = text && sqlite3_stricmp(text, "wal") == 0;
            }
            sqlite3_finalize(mode);
        }
        Execute(wal_ ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
    } catch (...) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw;
    }
}

Database::~Database() {
    for (auto& [sql, statement] : idle_) sqlite3_finalize(statement);
    // Closing the last connection checkpoints the WAL into the main file.
    sqlite3_close_v2(db_);
}

void Database::Fail(const std::string& what) const {
    throw SqliteError("'" + file_ + "': " + what + " (" + sqlite3_errmsg(db_) + ")", IsNotADatabase(db_));
}

void Database::Execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string reason = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw SqliteError("'" + file_ + "': cannot run a statement (" + reason + ")", IsNotADatabase(db_));
    }
}

void Database::Transaction(const std::function<void()>& work) {
    Execute("BEGIN IMMEDIATE");
    try {
        work();
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    Execute("COMMIT");
}

void Database::Flush() {
    if (!wal_) return;  // every commit was already synced
    // A checkpoint syncs the WAL, copies it into the main file and syncs that; TRUNCATE also
    // gives back the space a large value took in the WAL.
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
        Fail("cannot flush");
}

Statement::Statement(Database& db, const char* sql) : db_(db), sql_(sql) {
    if (auto it = db.idle_.find(sql_); it != db.idle_.end()) {
        statement_ = it->second;
        db.idle_.erase(it);
        return;
    }
    if (sqlite3_prepare_v3(db.Handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement_, nullptr) != SQLITE_OK)
        db.Fail("cannot prepare a statement");
}

Statement::~Statement() {
    // Kept for the next statement of the same text, up to a bound on how many are kept.
    constexpr std::size_t kMostKept = 64;
    if (!statement_) return;
    Reset();
    if (db_.idle_.size() < kMostKept) {
        db_.idle_.emplace(std::move(sql_), statement_);
    } else {
        sqlite3_finalize(statement_);
    }
}

void Statement::Fail(const std::string& what) const {
    // Leave the statement ready for its next use whatever way the caller goes on.
    const_cast<Statement*>(this)->Reset();
    db_.Fail(what);
}

Statement& Statement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) Fail("cannot bind a value");
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
    // A null pointer would bind SQL NULL, so empty text gets a real (empty) string.
    if (sqlite3_bind_text64(statement_, index, text.empty() ? "" : text.data(), text.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8) != SQLITE_OK)
        Fail("cannot bind a value");
    return *this;
}

Statement& Statement::BindBlob(int index, std::span<const std::uint8_t> bytes) {
    const int rc = bytes.empty() ? sqlite3_bind_zeroblob(statement_, index, 0)
                                 : sqlite3_bind_blob64(statement_, index, bytes.data(), bytes.size(),
                                                       SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) Fail("cannot bind a value");
    return *this;
}

Statement& Statement::BindNull(int index) {
    if (sqlite3_bind_null(statement_, index) != SQLITE_OK) Fail("cannot bind a value");
    return *this;
}

void Statement::Reset() noexcept {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

void Statement::Run() {
    const int rc = sqlite3_step(statement_);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) Fail("cannot write");
    Reset();
}

std::size_t Statement::Query(const std::function<void(const Statement&)>& row) {
    std::size_t rows = 0;
    int rc;
    try {
        while ((rc = sqlite3_step(statement_)) == SQLITE_ROW) {
            ++rows;
            if (row) row(*this);
        }
    } catch (...) {
        Reset();
        throw;
    }
    if (rc != SQLITE_DONE) Fail("cannot read");
    Reset();
    return rows;
}

bool Statement::IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

int Statement::Type(int column) const { return sqlite3_column_type(statement_, column); }

std::int64_t Statement::Integer(int column) const { return sqlite3_column_int64(statement_, column); }

std::string Statement::Text(int column) const {
    // Blob and text alike come back byte for byte.
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    return data ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

std::vector<std::uint8_t> Statement::Blob(int column) const {
    const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    if (!data) return {};
    return std::vector<std::uint8_t>(data, data + size);
}

}  // namespace host::sqlite
