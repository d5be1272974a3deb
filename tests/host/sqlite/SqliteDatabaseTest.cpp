// The SQLite adapter: statements made again take up the kept one, reset and unbound.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "host/sqlite/SqliteDatabase.h"

namespace {

namespace fs = std::filesystem;
using host::sqlite::Database;
using host::sqlite::Statement;

class SqliteDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sqlite-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    fs::path dir_;
};

std::string Find(Database& db, std::int64_t key) {
    std::string found = "<none>";
    Statement(db, "SELECT v FROM t WHERE k = ?1").Bind(1, key).Query([&](const Statement& row) {
        found = row.IsNull(0) ? "<null>" : row.Text(0);
    });
    return found;
}

TEST_F(SqliteDatabaseTest, AStatementMadeAgainStartsResetAndUnbound) {
    Database db(dir_ / "a.db");
    db.Execute("CREATE TABLE t (k INTEGER PRIMARY KEY, v TEXT)");
    for (int k = 1; k <= 3; ++k)
        Statement(db, "INSERT INTO t (k, v) VALUES (?1, ?2)").Bind(1, k).Bind(2, "v" + std::to_string(k)).Run();
    EXPECT_EQ(Find(db, 2), "v2");
    EXPECT_EQ(Find(db, 3), "v3");
    EXPECT_EQ(Find(db, 9), "<none>");

    // A value left unbound is null again, not the one bound the last time.
    Statement(db, "INSERT INTO t (k, v) VALUES (?1, ?2)").Bind(1, 4).Run();
    EXPECT_EQ(Find(db, 4), "<null>");

    // A statement that failed halfway leaves the next of its text usable.
    EXPECT_THROW(Statement(db, "INSERT INTO t (k, v) VALUES (?1, ?2)").Bind(1, 1).Bind(2, "dup").Run(),
                 host::sqlite::SqliteError);
    Statement(db, "INSERT INTO t (k, v) VALUES (?1, ?2)").Bind(1, 5).Bind(2, "v5").Run();
    EXPECT_EQ(Find(db, 5), "v5");

    // Two statements of one text at once each have their own.
    Statement outer(db, "SELECT v FROM t WHERE k = ?1");
    outer.Bind(1, 1).Query([&](const Statement& row) {
        EXPECT_EQ(row.Text(0), "v1");
        EXPECT_EQ(Find(db, 2), "v2");
    });
}

TEST_F(SqliteDatabaseTest, KeptStatementsDoNotOutliveTheConnection) {
    const fs::path file = dir_ / "b.db";
    {
        Database db(file);
        db.Execute("CREATE TABLE t (k INTEGER PRIMARY KEY, v TEXT)");
        for (int k = 0; k < 100; ++k) {
            const std::string sql = "INSERT INTO t (k, v) VALUES (" + std::to_string(k) + ", 'x')";
            Statement(db, sql.c_str()).Run();  // more texts than are kept
        }
    }
    // Closed cleanly: the file opens again with every row.
    Database again(file);
    std::int64_t rows = 0;
    Statement(again, "SELECT COUNT(*) FROM t").Query([&](const Statement& row) { rows = row.Integer(0); });
    EXPECT_EQ(rows, 100);
    EXPECT_FALSE(fs::exists(fs::path(file.string() + "-wal")) && fs::file_size(fs::path(file.string() + "-wal")) > 0)
        << "the last connection's close checkpoints the log";
}

}  // namespace
