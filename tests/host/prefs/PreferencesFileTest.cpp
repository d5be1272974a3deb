/*
 * Exercises the preference store as files on disk: what survives a close, a switch of directory, a
 * crash or damage, and who may read the result. The static Preferences calls act on one current
 * store, so a second Open also ends the use of the first. Reopening is what proves that a value
 * came from the file and not from memory. Places and files that cannot be used are expected to
 * raise exceptions, and damaged files must stay byte for byte as they were.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "tests/host/prefs/PrefsFixture.h"
#include "tests/support/ScopedEnv.h"

namespace prefs_test {
namespace {

using host::Preferences;
using host::PreferencesException;
using Bytes = std::vector<std::uint8_t>;

// Returns the permission bits without the file type, or 0 if stat fails, so a missing file cannot
// pass for one with mode 0600.
unsigned ModeOf(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

TEST_F(PrefsTest, ValuesSurviveCloseAndReopen) {
    const fs::path dir = scratch_ / "data";
    Preferences::Open(dir);
    Preferences::SetBool("b", true);
    Preferences::SetInt("i", -42);
    Preferences::SetFloat("f", 0.25f);
    Preferences::SetString("s", "hello");
    Preferences::SetBytes("y", Bytes{0, 1, 2});
    Preferences::SetInt("deleted", 1);
    Preferences::DeleteKey("deleted");
    Preferences::Close();

    Preferences::Open(dir);
    EXPECT_TRUE(Preferences::GetBool("b"));
    EXPECT_EQ(Preferences::GetInt("i"), -42);
    EXPECT_EQ(Preferences::GetFloat("f"), 0.25f);
    EXPECT_EQ(Preferences::GetString("s"), "hello");
    EXPECT_EQ(Preferences::GetBytes("y"), (Bytes{0, 1, 2}));
    EXPECT_FALSE(Preferences::HasKey("deleted"));

    // After Close the next use reopens the same directory on its own.
    Preferences::Close();
    EXPECT_EQ(Preferences::GetInt("i"), -42);
    EXPECT_EQ(Preferences::FilePath(), dir / Preferences::FileName);

    Preferences::DeleteAll();
    Preferences::Close();
    Preferences::Open(dir);
    EXPECT_FALSE(Preferences::HasKey("b"));
    EXPECT_FALSE(Preferences::HasKey("y"));
}

TEST_F(PrefsTest, OpenSwitchesBetweenStores) {
    Preferences::Open(scratch_ / "a");
    Preferences::SetString("who", "a");
    // No Close in between: Open itself has to let go of the first store, and neither store's value
    // may show through in the other.
    Preferences::Open(scratch_ / "b");
    EXPECT_FALSE(Preferences::HasKey("who"));
    Preferences::SetString("who", "b");
    Preferences::Open(scratch_ / "a");
    EXPECT_EQ(Preferences::GetString("who"), "a");
}

TEST_F(PrefsTest, MultiMegabyteByteArrays) {
    const fs::path dir = scratch_ / "big";
    const Bytes big = Pattern(4 * 1024 * 1024, 7);
    Preferences::Open(dir);
    Preferences::SetBytes("BYTE_ARY_HOME_THUMBNAIL", big);
    // Read back once while the store is open and once after reopening, then replaced by a longer
    // and a one-byte value; no tail of an older array may remain.
    EXPECT_EQ(Preferences::GetBytes("BYTE_ARY_HOME_THUMBNAIL"), big);
    Preferences::Save();
    Preferences::Close();

    Preferences::Open(dir);
    EXPECT_EQ(Preferences::GetBytes("BYTE_ARY_HOME_THUMBNAIL"), big);
    const Bytes bigger = Pattern(9 * 1024 * 1024, 8);
    Preferences::SetBytes("BYTE_ARY_HOME_THUMBNAIL", bigger);
    EXPECT_EQ(Preferences::TryGetBytes("BYTE_ARY_HOME_THUMBNAIL"), bigger);
    Preferences::SetBytes("BYTE_ARY_HOME_THUMBNAIL", Bytes{1});
    EXPECT_EQ(Preferences::GetBytes("BYTE_ARY_HOME_THUMBNAIL"), Bytes{1});
}

TEST_F(PrefsTest, FilesAreReadableByTheOwnerOnly) {
    // A permissive umask must not widen the file, and an old looser file is tightened.
    const mode_t old = ::umask(0);
    const fs::path dir = scratch_ / "fresh";
    Preferences::Open(dir);
    // Written while the mask is still 0, since SQLite may create its side files only at the first
    // write.
    Preferences::SetString("STR_LOGIN_TOKEN", "secret");
    ::umask(old);
    EXPECT_EQ(ModeOf(dir / Preferences::FileName), 0600u);
    // In write-ahead mode SQLite puts page contents in the -wal file, so the token could be read
    // there too. Whether these files exist at this moment is up to SQLite, hence the check.
    for (const char* side : {"preferences.db-wal", "preferences.db-shm"}) {
        if (fs::exists(dir / side)) {
            EXPECT_EQ(ModeOf(dir / side), 0600u) << side;
        }
    }
    Preferences::Close();

    ASSERT_EQ(::chmod((dir / Preferences::FileName).c_str(), 0644), 0);
    Preferences::Open(dir);
    EXPECT_EQ(ModeOf(dir / Preferences::FileName), 0600u);
    EXPECT_EQ(Preferences::GetString("STR_LOGIN_TOKEN"), "secret");
}

TEST_F(PrefsTest, MissingDirectoriesAreCreated) {
    const fs::path dir = scratch_ / "not" / "there" / "yet";
    Preferences::Open(dir);
    Preferences::SetInt("i", 1);
    EXPECT_TRUE(fs::is_regular_file(dir / Preferences::FileName));
}

TEST_F(PrefsTest, UnusablePlacesGiveAClearError) {
    const fs::path blocker = scratch_ / "plain-file";
    WriteFile(blocker, Bytes{'x'});
    // The first path is itself a file, and the second would need a directory inside a file, so
    // neither can become a store directory.
    EXPECT_THROW(Preferences::Open(blocker), PreferencesException);
    EXPECT_THROW(Preferences::Open(blocker / "below"), PreferencesException);
    // The failed Open is remembered: later calls report it too instead of answering defaults.
    EXPECT_THROW(Preferences::GetInt("i", 3), PreferencesException);
    EXPECT_EQ(ReadFile(blocker), Bytes{'x'});

    const fs::path dir = scratch_ / "dir-in-the-way";
    fs::create_directories(dir / Preferences::FileName);
    try {
        Preferences::Open(dir);
        // Reached only if Open did not throw. The try block stands in for EXPECT_THROW because the
        // message has to be inspected too.
        ADD_FAILURE() << "opened a directory as the store";
    } catch (const PreferencesException& e) {
        EXPECT_NE(std::string(e.what()).find(Preferences::FileName), std::string::npos) << e.what();
    }
    EXPECT_THROW(Preferences::Open(""), PreferencesException);
}

TEST_F(PrefsTest, DamagedFilesAreReportedAndLeftUntouched) {
    // Not a database at all.
    const fs::path junkDir = scratch_ / "junk";
    fs::create_directories(junkDir);
    const Bytes junk = Pattern(10000, 3);
    WriteFile(junkDir / Preferences::FileName, junk);
    try {
        Preferences::Open(junkDir);
        ADD_FAILURE() << "opened a file that is not a store";
    } catch (const PreferencesException& e) {
        EXPECT_NE(std::string(e.what()).find("not a readable preference store"), std::string::npos)
            << e.what();
    }
    // Even DeleteAll is refused, though it would discard everything anyway: a damaged file is not
    // quietly replaced by an empty store.
    EXPECT_THROW(Preferences::SetInt("i", 1), PreferencesException);
    EXPECT_THROW(Preferences::DeleteAll(), PreferencesException);
    EXPECT_EQ(ReadFile(junkDir / Preferences::FileName), junk);

    // A real store whose table pages were overwritten.
    const fs::path dir = scratch_ / "damaged";
    Preferences::Open(dir);
    // 200 values of 100 characters make at least 20,000 bytes, more than the 12,288 the overwrite
    // needs.
    for (int i = 0; i < 200; ++i) Preferences::SetString("key" + std::to_string(i), std::string(100, 'v'));
    Preferences::Close();
    const fs::path file = dir / Preferences::FileName;
    Bytes bytes = ReadFile(file);
    // Fatal on failure, because the loop below writes up to index 12,287.
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // Spares the first 4096 bytes, where SQLite keeps its file header, so the file still looks
    // like a database and the damage shows only when later content is examined.
    for (std::size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = 0x5a;
    WriteFile(file, bytes);
    EXPECT_THROW(Preferences::Open(dir), PreferencesException);
    EXPECT_THROW(Preferences::HasKey("key1"), PreferencesException);
    EXPECT_EQ(ReadFile(file), bytes);
}

TEST_F(PrefsTest, SaveLeavesEveryValueInTheMainFile) {
    const fs::path dir = scratch_ / "live";
    Preferences::Open(dir);
    Preferences::SetInt("i", 7);
    Preferences::SetBytes("y", Pattern(200000));
    // In write-ahead mode finished writes can still sit in the -wal file; Save has to bring them
    // into the main one.
    Preferences::Save();

    // Only the main file is copied, as a backup or a sync tool would see it while the
    // game runs: after Save it must hold everything without any side file.
    const fs::path copy = scratch_ / "copy";
    fs::create_directories(copy);
    fs::copy_file(dir / Preferences::FileName, copy / Preferences::FileName);
    Preferences::Open(copy);
    EXPECT_EQ(Preferences::GetInt("i", -1), 7);
    EXPECT_EQ(Preferences::GetBytes("y"), Pattern(200000));
}

TEST_F(PrefsTest, AProgramCrashBeforeSaveKeepsFinishedWrites) {
    const fs::path dir = scratch_ / "crash";
    // An SQLite connection must not be carried across a fork, so the parent closes before it and
    // the child opens its own.
    Preferences::Close();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int status = 0;
        // An exception must not leave this block, or the child would go on running the test
        // program beside its parent.
        try {
            Preferences::Open(dir);
            Preferences::SetInt("INT_LANGUAGE_CODE", 2);
            Preferences::SetBytes("y", Pattern(300000));
            Preferences::SetString("s", "first");
            Preferences::SetString("s", "second");
        } catch (...) {
            status = 1;
        }
        ::_exit(status);  // no Save, no Close, no destructors: as if the program died here
    }
    int status = -1;
    // Waits until the child is gone before opening its store. Exit status 0 shows that every write
    // returned without an exception, so a value missing later was lost and not refused.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    Preferences::Open(dir);
    EXPECT_EQ(Preferences::GetInt("INT_LANGUAGE_CODE"), 2);
    EXPECT_EQ(Preferences::GetBytes("y"), Pattern(300000));
    EXPECT_EQ(Preferences::GetString("s"), "second");
}

TEST_F(PrefsTest, UsedBeforeOpenItOpensItself) {
    // ResetForTests leaves the store unopened, pointing at a private directory.
    Preferences::SetFloat("FLOAT_VOLUME_BGM", 0.5f);
    EXPECT_TRUE(fs::is_regular_file(Preferences::FilePath()));
    Preferences::Close();
    EXPECT_EQ(Preferences::GetFloat("FLOAT_VOLUME_BGM"), 0.5f);

    // A fresh reset gives an empty store again.
    Preferences::ResetForTests();
    EXPECT_FALSE(Preferences::HasKey("FLOAT_VOLUME_BGM"));
}

using testsupport::ScopedEnv;

TEST_F(PrefsTest, DefaultDataDirectoryComesFromTheEnvironment) {
    struct Case {
        const char* dataDir;
        const char* home;
        const char* expected;  // nullptr: no directory can be chosen
    };
    // The rows show the order of choice: WAMELO_DATA_DIR is taken as it is, otherwise HOME gets
    // .local/share/wamelo appended, and without either the call throws.
    const Case cases[] = {
        {"/srv/wamelo-data", "/home/p", "/srv/wamelo-data"},
        {"", "/home/p", "/home/p/.local/share/wamelo"},
        {nullptr, "/home/p", "/home/p/.local/share/wamelo"},
        {nullptr, "", nullptr},
        {nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        ScopedEnv dataDir("WAMELO_DATA_DIR", c.dataDir);
        ScopedEnv home("HOME", c.home);
        if (c.expected)
            EXPECT_EQ(Preferences::DefaultDataDirectory(), fs::path(c.expected));
        else
            EXPECT_THROW(Preferences::DefaultDataDirectory(), PreferencesException);
    }
}

}  // namespace
}  // namespace prefs_test
