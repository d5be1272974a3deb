/*
 * Checks the process-wide application facts, the data directory, the record of opened URLs and the
 * captured log. All of it is reached through static calls, so the tests count on starting from the
 * engine's defaults, and two of them call ResetForTests midway to see those defaults return. Where
 * a second thread takes part it is joined before the next step, which fixes the expected order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "host/engine/Application.h"
#include "host/engine/Log.h"

namespace host::testing {
namespace {

using ::testing::ElementsAre;

using ApplicationTest = EngineTest;

TEST_F(ApplicationTest, EachResetGivesAFreshDataDirectoryAndRemovesTheLastOne) {
    const std::string first = Application::PersistentDataPath();
    EXPECT_TRUE(std::filesystem::is_directory(first));
    EXPECT_EQ(Application::PersistentDataPath(), first);
    // Puts something inside, so removing the directory at the reset has to be recursive.
    std::filesystem::create_directories(first + "/save");

    Engine::ResetForTests();
    const std::string second = Application::PersistentDataPath();
    EXPECT_NE(second, first);
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_TRUE(std::filesystem::is_empty(second));
}

TEST_F(ApplicationTest, ASetDataPathIsMadeAtItsFirstReadAndMadeAgainOnceSetAgain) {
    namespace fs = std::filesystem;
    const fs::path base = Application::PersistentDataPath();
    // Two missing levels, so the first read must create parents too.
    const std::string first = (base / "first" / "data").string();
    const std::string second = (base / "second").string();

    Application::SetPersistentDataPath(first);
    EXPECT_EQ(Application::PersistentDataPath(), first);
    EXPECT_TRUE(fs::is_directory(first));
    Application::SetPersistentDataPath(second);
    EXPECT_EQ(Application::PersistentDataPath(), second);
    EXPECT_TRUE(fs::is_directory(second));

    // Gone behind the program's back, then set again: the next read makes it again, whether
    // the path stayed or changed.
    fs::remove_all(second);
    // The path is unchanged here, so the setter may not skip its work on an equal value; it must
    // make the next read create the directory again.
    Application::SetPersistentDataPath(second);
    EXPECT_EQ(Application::PersistentDataPath(), second);
    EXPECT_TRUE(fs::is_directory(second));
    fs::remove_all(base / "first");
    Application::SetPersistentDataPath(first);
    EXPECT_EQ(Application::PersistentDataPath(), first);
    EXPECT_TRUE(fs::is_directory(first));
}

TEST_F(ApplicationTest, FactsHaveDefaultsAndCanBeSetForATest) {
    EXPECT_EQ(Application::Platform(), RuntimePlatform::Android);
    EXPECT_FALSE(Application::IsEditor());
    EXPECT_EQ(Application::Identifier(), "com.drovik.wamelo");
    EXPECT_EQ(Application::ScreenWidth(), 1080);
    EXPECT_EQ(Application::ScreenHeight(), 1920);

    Application::SetIdentifier("com.drovik.wamelo.dev");
    Application::SetVersion("2.3.4");
    Application::SetPlatform(RuntimePlatform::LinuxEditor);
    Application::SetScreenSize(720, 1280);
    EXPECT_EQ(Application::Identifier(), "com.drovik.wamelo.dev");
    EXPECT_EQ(Application::Version(), "2.3.4");
    // No setter exists for this in the test: it follows from the LinuxEditor platform set above.
    EXPECT_TRUE(Application::IsEditor());
    EXPECT_EQ(Application::ScreenWidth(), 720);
    // One bad side is enough: the height of 100 would be fine, the width of 0 is refused.
    EXPECT_THROW(Application::SetScreenSize(0, 100), std::invalid_argument);

    Engine::ResetForTests();
    EXPECT_EQ(Application::Identifier(), "com.drovik.wamelo");
    EXPECT_EQ(Application::Platform(), RuntimePlatform::Android);
}

TEST_F(ApplicationTest, OpenUrlIsRecordedInOrder) {
    Application::OpenURL("https://example.test/terms");
    std::thread other([] { Application::OpenURL("mailto:help@example.test"); });
    other.join();
    EXPECT_THAT(Application::OpenedUrls(),
                ElementsAre("https://example.test/terms", "mailto:help@example.test"));
}

TEST_F(ApplicationTest, LogKeepsLinesByLevelFromAnyThread) {
    Log::Info("one");
    std::thread other([] { Log::Warning("two"); });
    other.join();
    Log::Error("three");
    const auto lines = Log::Capture();
    // ASSERT rather than EXPECT, because lines[1] below would be out of range on a shorter list.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].level, LogLevel::Warning);
    EXPECT_EQ(lines[1].message, "two");
    // With a level given, Capture returns bare messages of that level instead of entries.
    EXPECT_THAT(Log::Capture(LogLevel::Error), ElementsAre("three"));
    Log::ClearCapture();
    EXPECT_TRUE(Log::Capture().empty());
}

}  // namespace
}  // namespace host::testing
