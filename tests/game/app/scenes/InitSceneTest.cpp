/*
 * Runs the program's first scene against a local game server, from the language choice through the
 * bootstrap requests to the splash. Where a case needs it, saved data, settings and the server's
 * behaviour are prepared first, because StartProgram already runs the scene's first frame. The
 * outcome is then read from the screen, the open dialogs, the log and the ordered list of requests
 * the server received. Tests that loop over cases rebuild the whole fixture for each pass, so
 * nothing saved or requested carries over.
 */
#include "game/app/scenes/InitScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "game/app/scenes/SplashImageScene.h"
#include "game/foundation/dialogs/WebViewDialog.h"
#include "game/foundation/language/LanguageManager.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/session/ServerSetting.h"
#include "host/android/WebViewBridge.h"
#include "host/engine/GameObject.h"
#include "host/engine/Log.h"
#include "host/prefs/Preferences.h"
#include "host/settings/Settings.h"
#include "tests/game/app/scenes/StartupFixture.h"

namespace Wamelo {
namespace {

using SaveId = SaveDataManager::SaveId;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class InitSceneTest : public testing::StartupTest {
protected:
    // Looks the scene up anew on each call and gives an empty reference when its root object does
    // not exist.
    static host::Ref<InitScene> Scene() {
        auto root = host::GameObject::Find("InitScene");
        return root ? root->GetComponent<InitScene>() : host::Ref<InitScene>();
    }
    // False while no dialog is open, so it can be polled before one appears.
    static bool TopIs(const std::string& name) {
        auto top = DialogManager::TopDialog();
        return top && top->TypeName() == name;
    }
    static bool PanelShown() { return host::ScriptedPlayer::IsVisible("Canvas/LanguageSelect"); }
    // Empty when no dialog is open as well as when the top one is of another type, which lets it
    // serve as a wait condition.
    static host::Ref<WebViewDialog> OpenPage() {
        auto top = DialogManager::TopDialog();
        return top ? top.As<WebViewDialog>() : host::Ref<WebViewDialog>();
    }
    // A device that chose English before.
    void SaveLanguage() {
        // This is the directory StartProgram hands to the program. It lies under the root that
        // SetUp creates, so a test that rebuilds the fixture has to save again afterwards. The
        // store is closed before the program opens it.
        host::Preferences::Open((root / "client").string());
        SaveDataManager::Save(SaveId::INT_LANGUAGE_CODE, static_cast<std::int32_t>(Configure::LocaleCode::EN));
        host::Preferences::Close();
    }
};

TEST_F(InitSceneTest, AFirstStartAsksForTheLanguageThenBootsAndLoadsTheSplash) {
    StartProgram();
    ASSERT_TRUE(WaitFor(PanelShown));
    EXPECT_THAT(Operations(), IsEmpty()) << "nothing is asked before the choice";
    ASSERT_TRUE(host::ScriptedPlayer::Tap(host::ScriptedPlayer::FindButton("English")));
    EXPECT_FALSE(PanelShown()) << "the panel goes with the choice";
    // The save holds the number of the enum value, 2 for English. The 0 is the fallback for a
    // missing entry, so a choice that was not saved would fail here.
    EXPECT_EQ(SaveDataManager::Load(SaveId::INT_LANGUAGE_CODE, 0), 2);
    EXPECT_EQ(LanguageManager::Instance()->LocaleCode(), Configure::LocaleCode::EN);

    ASSERT_TRUE(WaitFor([] { return OnScene(SplashImageScene::SceneName); }));
    EXPECT_EQ(WameloMasterData::GetMessage(9001), "Connection Error") << "the English built-in table";
    EXPECT_TRUE(ServerSetting::IsInitialize());
    // The match is exact in order and number, so a request sent twice fails too. Operations
    // shortens whatever follows /master_data/, which keeps the list independent of the file asked
    // for.
    EXPECT_THAT(Operations(), ElementsAre("GET /metadata/", "GET /master_data/", "GET /metadata/status"));
}

TEST_F(InitSceneTest, ASavedLanguageShowsNoPanelAndBootsOnTheSecondFrame) {
    SaveLanguage();
    StartProgram();
    // The scene's first frame has run: the language step found the saved code.
    auto scene = Scene();
    ASSERT_TRUE(scene);
    // The first frame only selects the server step; IsState stays false until the next frame
    // starts it. That is why exactly one frame is run between the two checks.
    EXPECT_EQ(scene->State(), InitScene::GameState::SERVER);
    EXPECT_FALSE(scene->IsState());
    host::ScriptedPlayer::Frames(1);
    EXPECT_TRUE(scene->IsState()) << "the bootstrap runs";
    EXPECT_FALSE(PanelShown());
    ASSERT_TRUE(WaitFor([] { return OnScene(SplashImageScene::SceneName); }));
}

TEST_F(InitSceneTest, AClosedServiceShowsItsPageWithoutButtonsAndGoesNoFurther) {
    struct Case {
        const char* name;
        int status;
        bool savedPlayer;
        // The complete expected list in order. With a saved player id the account requests come
        // after the status request; without one the status request is the last.
        std::vector<std::string> operations;
    };
    const Case cases[] = {
        {"status 2, no player id", 2, false, {"GET /metadata/", "GET /master_data/", "GET /metadata/status"}},
        {"status 1, a saved player id",
         1,
         true,
         {"GET /metadata/", "GET /master_data/", "GET /metadata/status", "GET /account/token", "POST /account/create",
          "POST /account/login"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already called SetUp once and will call TearDown once after the body.
        // Tearing down first and setting up again keeps the calls paired on each pass, and gives
        // each case its own server and data directory.
        TearDown();
        SetUp();
        SaveLanguage();
        if (c.savedPlayer) {
            host::Preferences::Open((root / "client").string());
            SaveDataManager::SaveString(SaveId::STR_PLAYER_ID, std::string("12345"));
            host::Preferences::Close();
        }
        // Belongs after SetUp, which replaces the server object, and before the start, which
        // begins the requests.
        server->Control().SetServiceStatus(c.status);
        StartProgram();
        ASSERT_TRUE(WaitFor([] { return static_cast<bool>(OpenPage()); }));
        const auto views = host::android::WebViewBridge::WebViews();
        ASSERT_FALSE(views.empty());
        ASSERT_FALSE(views.back().loads.empty());
        // The most recently made web view is the page's, and its first load is the address the
        // scene asked for.
        EXPECT_EQ(views.back().loads[0].url, server->WebBaseUrl() + "/serviceclose");
        EXPECT_FALSE(OpenPage()->_ngButton->gameObject().ActiveSelf()) << "no way on from the page";
        // Gives the scene time to move on if it were going to. The unchanged scene, the single
        // dialog and the exact request list below then show that it stayed.
        host::ScriptedPlayer::Wait(15);
        EXPECT_TRUE(OnScene(InitScene::SceneName));
        EXPECT_EQ(DialogManager::GetDialogCount(), 1);
        EXPECT_EQ(Scene()->CloseStatus(), c.status);
        EXPECT_EQ(Operations(), c.operations);
        EXPECT_THAT(host::Log::Capture(host::LogLevel::Info),
                    ::testing::Contains("Service Close Status : " + std::to_string(c.status)));
    }
}

TEST_F(InitSceneTest, ALostConnectionOffersARetryWhoseOkRunsTheBootstrapAgain) {
    SaveLanguage();
    // Only one connection is dropped, so the retry after OK gets through.
    server->Control().DropNextConnection("/metadata/");
    StartProgram();
    ASSERT_TRUE(WaitFor([] { return DialogManager::GetDialogCount() == 1; }));
    EXPECT_TRUE(OnScene(InitScene::SceneName));
    EXPECT_TRUE(TopIs("CommonDialog"));
    // The connection error with a text of its own that says what OK does, and an OK button (no
    // master data has come yet: the built-in table's words), once its labels have their texts.
    const std::string window = "Canvas/PlaceHolder/CommonDialog/Body/Window/";
    ASSERT_TRUE(WaitFor([&] {
        return host::ScriptedPlayer::Exists(window + "Head") && host::ScriptedPlayer::LabelText(window + "Head") == "Connection Error";
    }));
    EXPECT_EQ(host::ScriptedPlayer::LabelText(window + "Wording"),
              "Could not reach the server.\nTap OK to try again.");
    ASSERT_TRUE(WaitFor([] { return HasButton("OK"); }));
    ASSERT_TRUE(host::ScriptedPlayer::Tap(host::ScriptedPlayer::FindButton("OK")));
    ASSERT_TRUE(WaitFor([] { return OnScene(SplashImageScene::SceneName); }));
    // The first entry is the dropped request, which the server lists as well; the second is the
    // retry's.
    EXPECT_THAT(Operations(), ElementsAre("GET /metadata/", "GET /metadata/", "GET /master_data/", "GET /metadata/status"));
}

TEST_F(InitSceneTest, AServerThatStopsAnsweringOffersTheRetryOnceTheTimeLimitRunsOut) {
    // Each path in turn takes the request and never answers; the time limit is short.
    for (const char* path : {"/metadata/", "/metadata/status"}) {
        SCOPED_TRACE(path);
        TearDown();
        SetUp();
        host::Settings::Override("WAMELO_HTTP_TIMEOUT_MS", "1500");
        SaveLanguage();
        server->Control().HoldAnswers(path);
        const auto start = std::chrono::steady_clock::now();
        StartProgram();
        ASSERT_TRUE(WaitFor([] { return TopIs("CommonDialog") && HasButton("OK"); }, 30));
        // Measured in real time, since frames run on a manual clock. The limit of 1.5 s plus 10 s
        // of leeway allows 11.5 s.
        EXPECT_LT(std::chrono::steady_clock::now() - start,
                  std::chrono::milliseconds(1500) + std::chrono::seconds(10));
        // The request is still held, so the dialog came from the client's own time limit and not
        // from an answer.
        EXPECT_EQ(server->Control().HeldCount(), 1u) << "the server never answered";
        EXPECT_TRUE(OnScene(InitScene::SceneName));

        // The server answers again: the retry runs the bootstrap to the splash.
        server->Control().DropHeld();
        ASSERT_TRUE(host::ScriptedPlayer::Tap(host::ScriptedPlayer::FindButton("OK")));
        ASSERT_TRUE(WaitFor([] { return OnScene(SplashImageScene::SceneName); }, 30));
        host::Settings::ClearOverride("WAMELO_HTTP_TIMEOUT_MS");
    }
}

TEST_F(InitSceneTest, AMissingServerSettingStopsTheStartUpAndSaysWhich) {
    for (const char* setting : {"WAMELO_WEB_URL_4", "WAMELO_API_URL_4"}) {
        SCOPED_TRACE(setting);
        TearDown();
        SetUp();
        SaveLanguage();
        // Follows SetUp, which points the client at the server, and precedes the start.
        // StartProgram itself still has to succeed; the failure shows only once the scene runs.
        host::Settings::ClearOverride(setting);
        StartProgram();
        host::ScriptedPlayer::Wait(5);
        bool said = false;
        // One and the same error line has to begin with the prefix and contain the setting's name;
        // the two found in separate lines would not count.
        for (const auto& line : host::Log::Capture(host::LogLevel::Error))
            said = said || (line.rfind("Start-up stopped: ", 0) == 0 && line.find(setting) != std::string::npos);
        EXPECT_TRUE(said) << "the message names the setting";
        EXPECT_TRUE(OnScene(InitScene::SceneName));
        EXPECT_EQ(DialogManager::GetDialogCount(), 0) << "no retry: a setting does not come back by itself";
    }
}

}  // namespace
}  // namespace Wamelo
