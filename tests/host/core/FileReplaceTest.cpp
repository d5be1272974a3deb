/*
 * Checks ReplaceFile against a real directory: contents and mode after success, and the two result
 * fields after failure. Each test works in a temporary directory of its own, and counting its
 * entries shows whether a temporary file stayed behind.
 */
#include "host/core/FileReplace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace host {
namespace {

namespace fs = std::filesystem;

class FileReplaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, which
        // then holds the real name.
        std::string pattern = (fs::temp_directory_path() / "wamelo-replace.XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Names in the directory, so that a temporary file left behind shows.
    std::size_t Entries() const {
        // Counts one level only: a file inside a subdirectory does not add to it.
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }

    fs::path dir;
};

TEST_F(FileReplaceTest, ReplacesTheContentsWholeOwnerOnly) {
    const fs::path file = dir / "settings";
    std::ofstream(file) << "old contents, longer than the new";
    // The length is given because the literal would otherwise end at its zero byte: 3 + 1 + 5 = 9
    // bytes.
    const std::string bytes("new\0bytes", 9);
    const FileReplaceResult result = ReplaceFile(file.string(), bytes);
    EXPECT_TRUE(result.created);
    EXPECT_EQ(result.error, 0);
    EXPECT_EQ(Read(file), bytes);
    EXPECT_EQ(Entries(), 1u);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask drops the file type bits, leaving the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(FileReplaceTest, AMissingDirectoryIsReportedAsNotCreated) {
    const FileReplaceResult result = ReplaceFile((dir / "absent" / "file").string(), "x");
    EXPECT_FALSE(result.created);
    EXPECT_EQ(result.error, ENOENT);
    EXPECT_EQ(Entries(), 0u);
}

TEST_F(FileReplaceTest, AFailedRenameLeavesTheTargetAndNoTemporaryFile) {
    // A directory in the file's place: the temporary file is written, the rename fails.
    const fs::path target = dir / "taken";
    fs::create_directory(target);
    std::ofstream(target / "inside") << "kept";
    const FileReplaceResult result = ReplaceFile(target.string(), "x");
    // created is true although the replacement failed, so error is the field that tells success.
    EXPECT_TRUE(result.created);
    EXPECT_NE(result.error, 0);
    EXPECT_EQ(Entries(), 1u);
    EXPECT_EQ(Read(target / "inside"), "kept");
}

}  // namespace
}  // namespace host
