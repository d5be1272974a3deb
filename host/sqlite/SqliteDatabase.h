// The one way into SQLite: a connection to one file with prepared statements whose values
// are always bound, never spliced into the SQL text. Not thread-safe on its own; each owner
// serialises its calls.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace host::sqlite {

// A failure of the database; the message names the file and what could not be done.
class SqliteError : public std::runtime_error {
public:
    SqliteError(const std::string& message, bool notADatabase)
        : std::runtime_error(message), notADatabase_(notADatabase) {}
    // The file exists but is not an intact database (it has been left as it was).
    bool NotADatabase() const noexcept { return notADatabase_; }

private:
    bool notADatabase_;
};

class Database;

// A prepared statement, reset and unbound whenever a Run or Query ends. The connection keeps
// it when it goes, and the next statement of the same text takes it up again.
class Statement {
public:
    Statement(Database& db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters are numbered from 1, as ?1, ?2 ... in the SQL.
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, std::string_view text);
    Statement& BindBlob(int index, std::span<const std::uint8_t> bytes);
    Statement& BindNull(int index);

    // Runs a statement that yields no rows.
    void Run();
    // Runs a query; `row` is called once per row and may read the columns. Answers the
    // number of rows seen.
    std::size_t Query(const std::function<void(const Statement&)>& row = {});

    // Column readers, valid only inside Query's callback; columns are numbered from 0.
    bool IsNull(int column) const;
    std::int64_t Integer(int column) const;
    std::string Text(int column) const;
    std::vector<std::uint8_t> Blob(int column) const;
    // The storage class of the column's value: SQLITE_INTEGER, SQLITE_BLOB and so on.
    int Type(int column) const;

private:
    void Reset() noexcept;
    [[noreturn]] void Fail(const std::string& what) const;

    Database& db_;
    std::string sql_;
    sqlite3_stmt* statement_ = nullptr;
};

class Database {
public:
    // Opens or creates the file and checks that it is an intact database before anything is
    // written; WAL journaling when the file system allows it. Throws SqliteError and leaves
    // an existing file untouched when it cannot be opened or is not a database.
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs fixed SQL text (schema, pragmas): never text built from outside input.
    void Execute(const char* sql);
    // Runs `work` inside one transaction: committed when it returns, rolled back when it throws.
    void Transaction(const std::function<void()>& work);
    // Makes every commit so far durable in the main file.
    void Flush();

    const std::string& File() const { return file_; }
    bool Wal() const { return wal_; }
    sqlite3* Handle() const { return db_; }
    [[noreturn]] void Fail(const std::string& what) const;

private:
    friend class Statement;

    std::string file_;
    sqlite3* db_ = nullptr;
    bool wal_ = false;
    // Statements that have been used and reset, by their SQL text, so that a statement made
    // again is not parsed again.
    std::multimap<std::string, sqlite3_stmt*, std::less<>> idle_;
};

}  // namespace host::sqlite
