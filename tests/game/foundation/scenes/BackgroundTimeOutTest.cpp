/*
 * Checks what happens when the player returns after time in the background: the scene stamps the
 * moment of leaving, and a return after more than 1800 seconds goes back to the title. The fixture
 * puts up a SceneParent as current scene with one dialog open, and the tests move host::Clock
 * between leaving and returning. One test calls ChangeBackgroundStatus directly, the other sends
 * engine focus and pause events and also watches the preferences reach their main file.
 * BackToTitle reads the outcome from shared state, which TearDown clears again.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/dialogs/DialogTemplates.h"
#include "game/foundation/scenes/SceneLoder.h"
#include "game/foundation/scenes/SceneParent.h"
#include "game/home/HomeTemplates.h"
#include "game/items/ItemTemplates.h"
#include "game/journey/JourneyTemplates.h"
#include "game/session/ServerSetting.h"
#include "host/assets/Resources.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/engine/Log.h"
#include "host/prefs/Preferences.h"
#include "tests/game/support/GameFixture.h"

namespace Wamelo {
namespace {

// A scene root that is the current scene, with the bootstrap done and one dialog open.
class BackgroundTimeOutTest : public testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        host::Resources::ResetForTests();
        DialogManager::ResetForTests();
        // The templates are registered after the resets and before Enter, which already opens a
        // dialog.
        RegisterDialogTemplates();
        RegisterItemTemplates();
        RegisterJourneyTemplates();
        RegisterHomeTemplates();
        Enter();
    }
    void TearDown() override {
        SceneLoder::SetCurrentScene({});
        ServerSetting::SetIsInitialize(false);
        DialogManager::ResetForTests();
        host::Resources::ResetForTests();
        GameTest::TearDown();
    }
    // A new scene root in front, the bootstrap done and a notice open.
    void Enter() {
        scene = host::GameObject::Create("Scene")->AddComponent<SceneParent>();
        SceneLoder::SetCurrentScene(scene);
        ServerSetting::SetIsInitialize(true);
        // The task is kept in a member because the notice stays open after this function returns.
        notice = DialogManager::CreateCommonDialogOk(1, std::string("Still here"));
        host::Engine::Instance().RunUntil([] { return DialogManager::GetDialogCount() == 1; }, 20);
        // A failed ASSERT leaves only this function. In SetUp that also skips the test body, but a
        // test that calls Enter itself would carry on.
        ASSERT_EQ(DialogManager::GetDialogCount(), 1);
        // Clears the log last, so errors captured later come from the return to the scene and not
        // from the setup.
        host::Log::ClearCapture();
    }
    // Whether the return brought the player back to the title.
    bool BackToTitle() const {
        // Scene, dialogs and bootstrap flag must change together. The two checks fail the test if
        // a return clears some of them and leaves the rest.
        const bool left = !SceneLoder::CurrentScene();
        EXPECT_EQ(left, DialogManager::GetDialogCount() == 0);
        EXPECT_EQ(left, !ServerSetting::IsInitialize());
        return left;
    }
    static std::uintmax_t WalSize() {
        const auto wal = std::filesystem::path(host::Preferences::FilePath().string() + "-wal");
        return std::filesystem::exists(wal) ? std::filesystem::file_size(wal) : 0;
    }

    host::Ref<SceneParent> scene;
    host::Task<void> notice;
};

TEST_F(BackgroundTimeOutTest, MoreThanHalfAnHourAwayGoesBackToTheTitle) {
    struct Case {
        std::int64_t away;
        bool toTitle;
    };
    // Exactly 1800 seconds still stays, so the limit is exclusive. The -60 row is a clock set back
    // while away, which must not count as a long absence.
    for (const Case c : {Case{1800, false}, Case{-60, false}, Case{1801, true}}) {
        SCOPED_TRACE(c.away);
        // The notice from SetUp or from the round before may still be open, and Enter waits for a
        // count of exactly one.
        DialogManager::CloseAll();
        Enter();
        const std::int64_t start = host::Clock::UnixTimeSeconds();
        scene->ChangeBackgroundStatus(true);
        EXPECT_EQ(scene->backgroundTime, start);
        host::Clock::SetUnixTime(start + c.away);
        scene->ChangeBackgroundStatus(false);
        // Returning replaces the stamp with the largest int64, so no old time is left to count
        // from.
        EXPECT_EQ(scene->backgroundTime, std::numeric_limits<std::int64_t>::max());
        EXPECT_EQ(BackToTitle(), c.toTitle);
        if (c.toTitle) {
            host::Engine::Instance().RunUntil(
                [] { return !host::Log::Capture(host::LogLevel::Error).empty(); }, 20);
            EXPECT_EQ(host::Log::Capture(host::LogLevel::Error),
                      std::vector<std::string>{"SceneLoadingFailure: Scene/TitleScene"})
                << "the title scene was asked for (this test has no catalog to load it from)";
        }
    }
}

TEST_F(BackgroundTimeOutTest, APauseAfterAFocusLossStampsOnceAndTheStoreIsFlushed) {
    host::Preferences::SetInt("INT_TOUCHED", 1);
    // Without this the later check for a size of 0 would prove nothing, as the log might have been
    // empty all along.
    ASSERT_GT(WalSize(), 0u);
    const std::int64_t start = host::Clock::UnixTimeSeconds();
    host::Engine::Instance().Focus(false);
    EXPECT_TRUE(scene->isBackground);
    EXPECT_EQ(scene->backgroundTime, start);
    EXPECT_EQ(WalSize(), 0u) << "the preferences reached the main file";

    host::Clock::SetUnixTime(start + 1000);
    host::Engine::Instance().Pause(true);
    EXPECT_EQ(scene->backgroundTime, start) << "the second event does not move the stamp";

    // 1801 seconds after the focus loss but only 801 after the pause, so the title is reached only
    // if the first stamp was kept.
    host::Clock::SetUnixTime(start + 1801);
    host::Engine::Instance().Pause(false);
    EXPECT_FALSE(scene->isBackground);
    EXPECT_TRUE(BackToTitle()) << "counted from the first event";
    host::Engine::Instance().Focus(true);
    EXPECT_FALSE(scene->isBackground);
}

}  // namespace
}  // namespace Wamelo
