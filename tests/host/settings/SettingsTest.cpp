/*
 * Checks how settings are looked up, parsed, validated and written, using real files in a scratch
 * directory. A lookup tries the override, then the environment, then the file, whose parsed copy
 * is kept until it is dropped by a new file choice or a write. This state is static, so the
 * fixture resets it before and after each test. Error messages name the key or the line but must
 * not show the value, and several tests search the message for both.
 */
#include "host/settings/Settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <string>

#include "tests/support/ScopedEnv.h"

namespace {

namespace fs = std::filesystem;
using host::Settings;
using host::SettingsError;
using testsupport::ScopedEnv;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::ResetForTests();
        std::string pattern = (fs::temp_directory_path() / "settings-test-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters in place, so it needs a writable
        // string, and the path is taken from it afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        scratch_ = pattern;
        file_ = scratch_ / "settings.conf";
        Settings::UseFile(file_);
    }
    void TearDown() override {
        Settings::ResetForTests();
        // With an error code, a failed removal is not thrown out of TearDown.
        std::error_code ignored;
        fs::remove_all(scratch_, ignored);
    }

    void WriteText(const std::string& text, mode_t mode = 0600) {
        {
            // The inner block closes the stream, so the text is on disk before the mode is changed
            // and the file is read.
            std::ofstream out(file_, std::ios::binary | std::ios::trunc);
            out << text;
        }
        // The mode is set explicitly because a new file's mode depends on the umask, and
        // truncating an existing file keeps its old one.
        ASSERT_EQ(::chmod(file_.c_str(), mode), 0);
        Settings::UseFile(file_);  // drops the copy read before
    }

    // The message of the SettingsError that `call` throws, or a note that it threw none.
    template <typename F>
    static std::string ErrorOf(F&& call) {
        try {
            call();
        } catch (const SettingsError& e) {
            return e.what();
        }
        // A fixed text instead of a failure lets callers compare it. Searching it for a key or a
        // line number finds nothing, so a missing error still fails those checks.
        return "<no SettingsError>";
    }

    fs::path scratch_;
    fs::path file_;
};

TEST_F(SettingsTest, OverrideBeatsEnvironmentWhichBeatsFile) {
    WriteText("WAMELO_T_A=from-file\nWAMELO_T_B=file-b\n");
    EXPECT_EQ(Settings::Get("WAMELO_T_A"), "from-file");
    {
        // The variable lasts until the end of this block, after which the file's value shows
        // through again.
        ScopedEnv env("WAMELO_T_A", "from-env");
        EXPECT_EQ(Settings::Get("WAMELO_T_A"), "from-env");
        Settings::Override("WAMELO_T_A", "from-override");
        EXPECT_EQ(Settings::Get("WAMELO_T_A"), "from-override");
        Settings::ClearOverride("WAMELO_T_A");
        EXPECT_EQ(Settings::Get("WAMELO_T_A"), "from-env");
    }
    EXPECT_EQ(Settings::Get("WAMELO_T_A"), "from-file");

    // An empty environment variable counts as unset; an empty override is a value.
    ScopedEnv empty("WAMELO_T_B", "");
    EXPECT_EQ(Settings::Get("WAMELO_T_B"), "file-b");
    Settings::Override("WAMELO_T_B", "");
    EXPECT_EQ(Settings::Get("WAMELO_T_B"), "");
    EXPECT_EQ(Settings::Get("WAMELO_T_MISSING"), std::nullopt);
}

TEST_F(SettingsTest, FileChoice) {
    // The fixture's UseFile would outrank both environment variables, so that choice is undone
    // first.
    Settings::ResetForTests();
    {
        ScopedEnv data("WAMELO_DATA_DIR", (scratch_ / "data").c_str());
        // A WAMELO_SETTINGS inherited from the shell would outrank the data directory and spoil
        // the next check.
        ScopedEnv named("WAMELO_SETTINGS", nullptr);
        EXPECT_EQ(Settings::FilePath(), scratch_ / "data" / "settings.conf");
        ScopedEnv chosen("WAMELO_SETTINGS", (scratch_ / "other.conf").c_str());
        EXPECT_EQ(Settings::FilePath(), scratch_ / "other.conf");
        Settings::UseFile(scratch_ / "given.conf");
        EXPECT_EQ(Settings::FilePath(), scratch_ / "given.conf");

        // The copy follows the file choice.
        Settings::WriteFile(scratch_ / "other.conf", {{"WAMELO_T_WHICH", "other"}});
        Settings::WriteFile(scratch_ / "given.conf", {{"WAMELO_T_WHICH", "given"}});
        EXPECT_EQ(Settings::Get("WAMELO_T_WHICH"), "given");
        // The reset forgets the UseFile choice but not the environment, so WAMELO_SETTINGS picks
        // other.conf again. Reading "other" also shows that the copy of given.conf is gone.
        Settings::ResetForTests();
        EXPECT_EQ(Settings::Get("WAMELO_T_WHICH"), "other");
    }
    // No file at all is no settings, not an error.
    Settings::UseFile(scratch_ / "absent.conf");
    EXPECT_EQ(Settings::Get("WAMELO_T_WHICH"), std::nullopt);
}

TEST_F(SettingsTest, LineFormat) {
    // The first equals sign ends the name, so "WAMELO_T_EQ=a=b==" gives the value "a=b==". A
    // carriage return before the newline is dropped, while other spaces in a value are kept.
    WriteText(
        "# a comment\r\n"
        "\n"
        "   \t\n"
        "  # an indented comment\n"
        "WAMELO_T_CRLF=crlf\r\n"
        "WAMELO_T_EQ=a=b==\n"
        "WAMELO_T_SPACES=  kept as is  \n"
        "WAMELO_T_EMPTY=\n"
        "WAMELO_T_LAST=no newline at the end");
    EXPECT_EQ(Settings::Get("WAMELO_T_CRLF"), "crlf");
    EXPECT_EQ(Settings::Get("WAMELO_T_EQ"), "a=b==");
    EXPECT_EQ(Settings::Get("WAMELO_T_SPACES"), "  kept as is  ");
    EXPECT_EQ(Settings::Get("WAMELO_T_EMPTY"), "");
    EXPECT_EQ(Settings::Get("WAMELO_T_LAST"), "no newline at the end");
}

TEST_F(SettingsTest, MalformedLineIsRefusedByNumberWithoutItsContent) {
    struct Case {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {"A=1\nSECRET-VALUE\n", "line 2"},      {"=SECRET-VALUE\n", "line 1"},
        {"# c\n\n1A=SECRET-VALUE\n", "line 3"}, {"A=1\r\nB C=SECRET-VALUE\n", "line 2"},
        {" A=SECRET-VALUE\n", "line 1"},        {"A=SECRET-VALUE\nB=2\nA=SECRET-VALUE\n", "line 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteText(c.text);
        const std::string message = ErrorOf([] { Settings::Get("A"); });
        EXPECT_NE(message.find(c.where), std::string::npos) << message;
        EXPECT_EQ(message.find("SECRET"), std::string::npos) << message;
        // Refused the same way on every later call, for every key.
        EXPECT_EQ(ErrorOf([] { Settings::Get("B"); }), message);
    }
}

TEST_F(SettingsTest, RequireNamesTheMissingKey) {
    // Get returns an empty string for a blank value, but Require refuses it just as it refuses an
    // absent key.
    WriteText("WAMELO_T_BLANK=\n");
    for (const char* name : {"WAMELO_T_BLANK", "WAMELO_T_NOWHERE"}) {
        const std::string message = ErrorOf([&] { Settings::Require(name); });
        EXPECT_NE(message.find(name), std::string::npos) << message;
    }
    Settings::Override("WAMELO_T_BLANK", "set");
    EXPECT_EQ(Settings::Require("WAMELO_T_BLANK"), "set");
}

TEST_F(SettingsTest, RequireSecretChecksLengthAndCharacters) {
    struct Case {
        std::string value;
        bool accepted;
    };
    // The length must match exactly: with 7 asked for, "abc DEF" passes, while 6 and 8 letters are
    // refused. Space (0x20) and tilde (0x7e) are accepted; the tab and 0x7f cases are 7 long, so
    // their characters are what gets them refused. The literals are split because a hex escape
    // would swallow the letters d, e and f after it.
    const Case cases[] = {
        {"abc DEF", true},
        {"~!@#$%^", true},
        {"abcdef", false},
        {"abcdefgh", false},
        {"abc\tdef", false},
        {"abc\x7f"
         "def",
         false},
        {"abc\xc3\xa9"
         "d",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Settings::Override("WAMELO_T_KEY", c.value);
        if (c.accepted) {
            EXPECT_EQ(Settings::RequireSecret("WAMELO_T_KEY", 7), c.value);
        } else {
            const std::string message = ErrorOf([] { Settings::RequireSecret("WAMELO_T_KEY", 7); });
            EXPECT_NE(message.find("WAMELO_T_KEY"), std::string::npos) << message;
            EXPECT_NE(message.find('7'), std::string::npos) << message;
            EXPECT_EQ(message.find(c.value), std::string::npos) << message;
        }
    }
}

TEST_F(SettingsTest, SecretFromFileOthersMayReadIsRefused) {
    // Read permission for the group, for others, or for both is enough to refuse the secret.
    for (const mode_t mode : {0640, 0604, 0644}) {
        SCOPED_TRACE(mode);
        WriteText("WAMELO_T_KEY=Zq7#x9Lp\nWAMELO_T_URL=https://example.test/\n", mode);
        const std::string message = ErrorOf([] { Settings::RequireSecret("WAMELO_T_KEY", 8); });
        EXPECT_NE(message.find("WAMELO_T_KEY"), std::string::npos) << message;
        EXPECT_EQ(message.find("Zq7#x9Lp"), std::string::npos) << message;
        // What is not a secret may still come from it.
        EXPECT_EQ(Settings::Require("WAMELO_T_URL"), "https://example.test/");
        // The same secret from the environment is the operator's choice.
        ScopedEnv env("WAMELO_T_KEY", "Ab3$Ab3$");
        // The variable goes away at the end of the loop body. If it stayed, it would answer the
        // next round's first RequireSecret and hide the refusal.
        EXPECT_EQ(Settings::RequireSecret("WAMELO_T_KEY", 8), "Ab3$Ab3$");
    }
    WriteText("WAMELO_T_KEY=Zq7#x9Lp\n", 0600);
    EXPECT_EQ(Settings::RequireSecret("WAMELO_T_KEY", 8), "Zq7#x9Lp");
}

TEST_F(SettingsTest, WriteFileReplacesTheWholeFilePrivately) {
    WriteText("WAMELO_T_OLD=1\n", 0644);
    // This read loads the old content into the kept copy, so the later lookup of the same key also
    // proves that WriteFile drops it.
    EXPECT_EQ(Settings::Get("WAMELO_T_OLD"), "1");
    Settings::WriteFile(file_, {{"WAMELO_T_A", "x=y"}, {"WAMELO_T_B", ""}});

    struct stat st {};
    ASSERT_EQ(::stat(file_.c_str(), &st), 0);
    // The mask removes the file type bits. The 0644 of the old file must not carry over to the new
    // one.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(Settings::Get("WAMELO_T_OLD"), std::nullopt);
    EXPECT_EQ(Settings::Get("WAMELO_T_A"), "x=y");
    EXPECT_EQ(Settings::Get("WAMELO_T_B"), "");
    // Nothing left beside it.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(scratch_)) ++files;
    EXPECT_EQ(files, 1u);

    // Into a directory not made yet.
    Settings::WriteFile(scratch_ / "new" / "s.conf", {{"WAMELO_T_A", "1"}});
    Settings::UseFile(scratch_ / "new" / "s.conf");
    EXPECT_EQ(Settings::Get("WAMELO_T_A"), "1");
}

TEST_F(SettingsTest, WriteFileRefusesWhatCouldNotBeReadBack) {
    Settings::WriteFile(file_, {{"WAMELO_T_A", "kept"}});
    // Written as it stands, this value would read back as two settings, WAMELO_T_NL=SECRET and
    // X=1. The valid pair before it must not reach the file either.
    const std::string lineBreak = ErrorOf([&] {
        Settings::WriteFile(file_, {{"WAMELO_T_A", "ok"}, {"WAMELO_T_NL", "SECRET\nX=1"}});
    });
    EXPECT_NE(lineBreak.find("WAMELO_T_NL"), std::string::npos) << lineBreak;
    EXPECT_EQ(lineBreak.find("SECRET"), std::string::npos) << lineBreak;
    EXPECT_NE(ErrorOf([&] { Settings::WriteFile(file_, {{"BAD NAME", "v"}}); }), "<no SettingsError>");
    // The file stays as it was.
    EXPECT_EQ(Settings::Get("WAMELO_T_A"), "kept");
}

}  // namespace
