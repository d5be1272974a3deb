/*
 * Keeps typed values as rows of one SQLite table, through statements that the constructor prepares
 * once and later calls rebind. Operations run inside Guard, which turns SQLite errors into
 * PreferencesException. Integer and blob writes meet in Put, which stores the kind beside the
 * value; a read accepts a row only when both that kind and the column's SQLite type match. Because
 * the statements are shared between calls, two calls must not overlap.
 */
#include "host/prefs/PreferenceDatabase.h"

#include <sqlite3.h>

#include "host/prefs/PreferencesException.h"
#include "host/sqlite/SqliteDatabase.h"

namespace host {
namespace {

std::string Quoted(std::string_view key) { return "'" + std::string(key) + "'"; }

[[noreturn]] void Rethrow(const std::string& file, const sqlite::SqliteError& e) {
    if (e.NotADatabase())
        throw PreferencesException("Preferences: '" + file + "' is not a readable preference store (" +
                                   e.what() + "); it was left untouched");
    throw PreferencesException(std::string("Preferences: ") + e.what());
}

}  // namespace

// Passes on whatever work returns, so a reader's optional goes straight to its caller. The return
// type is deduced, so this definition must stay above the methods that use it.
template <class Work>
auto PreferenceDatabase::Guard(std::string_view what, Work&& work) {
    try {
        return work();
    } catch (const sqlite::SqliteError& e) {
        // Damage can also surface after a successful open; it then gets the message that names the
        // file, since the key being handled is not the cause.
        if (e.NotADatabase()) Rethrow(file_, e);
        throw PreferencesException("Preferences: " + std::string(what) + ": " + e.what());
    }
}

PreferenceDatabase::PreferenceDatabase(const std::filesystem::path& file) : file_(file.string()) {
    try {
        db_ = std::make_unique<sqlite::Database>(file);
        // Must run before the statements below, because SQLite can only prepare a statement
        // against a table that exists. The value column has no declared type, so integers and
        // blobs are stored without conversion.
        db_->Execute(
            "CREATE TABLE IF NOT EXISTS preferences ("
            " key TEXT PRIMARY KEY NOT NULL,"
            " kind INTEGER NOT NULL,"
            " value NOT NULL)");
        select_ = std::make_unique<sqlite::Statement>(*db_, "SELECT kind, value FROM preferences WHERE key = ?1");
        // Replaces kind and value in one statement: an Int row (2, 7) overwritten by a string
        // becomes (4, blob), with no moment where the two disagree.
        upsert_ = std::make_unique<sqlite::Statement>(
            *db_,
            "INSERT INTO preferences(key, kind, value) VALUES(?1, ?2, ?3)"
            " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
        exists_ = std::make_unique<sqlite::Statement>(*db_, "SELECT 1 FROM preferences WHERE key = ?1");
        delete_ = std::make_unique<sqlite::Statement>(*db_, "DELETE FROM preferences WHERE key = ?1");
        deleteAll_ = std::make_unique<sqlite::Statement>(*db_, "DELETE FROM preferences");
    } catch (const sqlite::SqliteError& e) {
        Rethrow(file_, e);
    }
}

// Defaulted here because unique_ptr needs the complete sqlite types to delete them. Members are
// destroyed in reverse order of declaration, so the statements go before the database they belong
// to.
PreferenceDatabase::~PreferenceDatabase() = default;

std::optional<std::int64_t> PreferenceDatabase::ReadInteger(std::string_view key, PreferenceKind kind) {
    return Guard("cannot read " + Quoted(key), [&] {
        std::optional<std::int64_t> value;
        select_->Bind(1, key).Query([&](const sqlite::Statement& row) {
            // A row written as Int (2) but read as Float (3) fails this test and leaves value
            // empty, just as a missing row does.
            if (row.Integer(0) == static_cast<int>(kind) && row.Type(1) == SQLITE_INTEGER) value = row.Integer(1);
        });
        return value;
    });
}

std::optional<std::string> PreferenceDatabase::ReadString(std::string_view key) {
    return Guard("cannot read " + Quoted(key), [&] {
        std::optional<std::string> value;
        select_->Bind(1, key).Query([&](const sqlite::Statement& row) {
            if (row.Integer(0) == static_cast<int>(PreferenceKind::String) && row.Type(1) == SQLITE_BLOB)
                value = row.Text(1);
        });
        return value;
    });
}

std::optional<std::vector<std::uint8_t>> PreferenceDatabase::ReadBytes(std::string_view key) {
    return Guard("cannot read " + Quoted(key), [&] {
        std::optional<std::vector<std::uint8_t>> value;
        select_->Bind(1, key).Query([&](const sqlite::Statement& row) {
            if (row.Integer(0) == static_cast<int>(PreferenceKind::Bytes) && row.Type(1) == SQLITE_BLOB)
                value = row.Blob(1);
        });
        return value;
    });
}

void PreferenceDatabase::WriteInteger(std::string_view key, PreferenceKind kind, std::int64_t value) {
    Put(key, kind, {}, value);
}

void PreferenceDatabase::WriteBlob(std::string_view key, PreferenceKind kind,
                                   std::span<const std::uint8_t> value) {
    Put(key, kind, value, 0);
}

// The kind alone decides which of blob and integer is bound; the other is ignored.
// WriteInteger(key, Int, 7) arrives with an empty blob and stores (key, 2, 7).
void PreferenceDatabase::Put(std::string_view key, PreferenceKind kind, std::span<const std::uint8_t> blob,
                             std::int64_t integer) {
    Guard("cannot write " + Quoted(key), [&] {
        upsert_->Bind(1, key).Bind(2, static_cast<std::int64_t>(kind));
        const bool isBlob = kind == PreferenceKind::String || kind == PreferenceKind::Bytes;
        if (isBlob)
            upsert_->BindBlob(3, blob);
        else
            upsert_->Bind(3, integer);
        upsert_->Run();
    });
}

bool PreferenceDatabase::Contains(std::string_view key) {
    return Guard("cannot read " + Quoted(key), [&] { return exists_->Bind(1, key).Query() > 0; });
}

void PreferenceDatabase::Remove(std::string_view key) {
    Guard("cannot delete " + Quoted(key), [&] { delete_->Bind(1, key).Run(); });
}

void PreferenceDatabase::RemoveAll() {
    Guard("cannot delete all keys", [&] { deleteAll_->Run(); });
}

void PreferenceDatabase::Flush() {
    Guard("cannot flush", [&] { db_->Flush(); });
}

}  // namespace host
