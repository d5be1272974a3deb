/*
 * Tests the title menu's entries: data repair, account deletion and data link. The first fixture
 * starts the whole program against the local server and reaches the title with earlier answers
 * already saved; the second places the menu alone over the common dialogs and runs its tasks to
 * their end. Both watch the static flag TitleScene::_isOnClick, which holds off other taps while
 * an entry is being handled and has to be false again after a finished, declined or failed one.
 * Counts of requests and downloads start from the last clearing of the server's log, so where a
 * test clears it matters.
 */
#include "game/app/scenes/TitleSceneMenuButton.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/app/scenes/BaseScene.h"
#include "game/app/scenes/TitleAccountDeleteDialogs.h"
#include "game/app/scenes/TitleScene.h"
#include "game/foundation/language/Configure.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/session/APIServer.h"
#include "game/session/ServerSetting.h"
#include "game/session/linkage/DataLinkageDialog.h"
#include "host/assets/Addressables.h"
#include "host/audio/AudioSource.h"
#include "host/engine/GameObject.h"
#include "host/prefs/Preferences.h"
#include "host/ui/RectTransform.h"
#include "tests/game/app/scenes/StartupFixture.h"
#include "tests/game/foundation/dialogs/CommonDialogFixture.h"

namespace Wamelo {
namespace {

using SaveId = SaveDataManager::SaveId;
using ::testing::Contains;
using ::testing::Not;

// Widget paths for the scripted player. MenuContent is the part that opens and closes, and the
// entries sit beneath it.
constexpr const char* kMenu = "Canvas/TitleMenu";
constexpr const char* kContent = "Canvas/TitleMenu/MenuContent";
constexpr const char* kRepair = "Canvas/TitleMenu/MenuContent/DataRepairButton";
constexpr const char* kDelete = "Canvas/TitleMenu/MenuContent/AccountDeleteButton";

// The title as the program shows it, against the local game server, on a device that chose
// English, agreed to the terms and saw the movie offer before.
class TitleSceneMenuButtonTest : public testing::StartupTest {
protected:
    // Writes the saves before the start, so the program finds a device that has answered the
    // start-up questions. Without a player id that entry is left unwritten, as on a device that
    // has no account yet.
    void ReachTitle(const std::optional<std::string>& playerId = std::nullopt) {
        host::Preferences::Open((root / "client").string());
        SaveDataManager::Save(SaveId::INT_LANGUAGE_CODE,
                              static_cast<std::int32_t>(Configure::LocaleCode::EN));
        SaveDataManager::Save(SaveId::BOOL_TERMSOfSERVICE, true);
        SaveDataManager::Save(SaveId::BOOL_OPENING_MOVIE, true);
        if (playerId) SaveDataManager::SaveString(SaveId::STR_PLAYER_ID, playerId);
        host::Preferences::Close();
        StartProgram();
        ASSERT_TRUE(WaitFor([] { return OnScene(TitleScene::Address); }, 60));
        ASSERT_TRUE(WaitFor([] { return host::ScriptedPlayer::IsVisible("Canvas/StartButton"); }));
        // The title fetches its own picture beside the start; its bundle is counted before
        // the log is cleared, however late the answer comes.
        ASSERT_TRUE(WaitFor([] {
            auto scene = host::GameObject::Find("TitleScene");
            auto title = scene ? scene->GetComponent<TitleScene>() : nullptr;
            return title && title->_titleImage && title->_titleImage->sprite();
        }));
        // From here on, Operations and BundleDownloads report only what the test itself sets off.
        server->Control().ClearRequests();
    }
    // Leaves an open menu alone and taps only when the content is hidden, so it can be called in
    // either state.
    static void OpenMenu() {
        if (!host::ScriptedPlayer::IsVisible(kContent)) {
            ASSERT_TRUE(host::ScriptedPlayer::Tap(std::string(kMenu) + "/MenuButton"));
        }
        ASSERT_TRUE(host::ScriptedPlayer::IsVisible(kContent));
    }
    // Taps once the widget can be reached: a closed dialog goes from the screen a frame later.
    static bool TapSoon(const std::string& path) {
        // A tap that does not land counts as not yet and is repeated on later frames, for up to
        // five seconds. It stops at the first tap that lands, so the widget is pressed once.
        return WaitFor([&] { return static_cast<bool>(host::ScriptedPlayer::Tap(path)); }, 5);
    }
    static host::Ref<host::Button> ButtonAt(const std::string& path) {
        auto object = host::ScriptedPlayer::Find(path);
        return object ? object->GetComponent<host::Button>() : host::Ref<host::Button>();
    }
    template <class T>
    static host::Ref<T> Top() {
        // A dynamic_cast of a null pointer gives null, so the result is empty both when no dialog
        // is open and when the top one has another type.
        return host::Ref<T>(dynamic_cast<T*>(DialogManager::TopDialog().Get()));
    }
    template <class T>
    static host::Ref<T> WaitForTop() {
        host::Ref<T> found;
        // The condition stores each lookup in found. When the time runs out the last lookup was
        // empty, so callers have to check the result before using it.
        WaitFor([&] { return static_cast<bool>(found = Top<T>()); });
        return found;
    }
    // The picture bundles the server has sent since the log was last cleared.
    int BundleDownloads() {
        // Only paths that start with /assets/ and end in .bundle count, so other asset files do
        // not change the number. Operations leaves these requests out altogether.
        int count = 0;
        for (const auto& request : server->Control().Requests())
            if (request.Path.rfind("/assets/", 0) == 0 && request.Path.ends_with(".bundle")) ++count;
        return count;
    }
    // Counts over the whole audio log, so a test compares against a number taken beforehand.
    static int CheckBoxCues() {
        int count = 0;
        for (const auto& entry : host::AudioLog::Entries())
            if (entry.clip == "se_checkboxon") ++count;
        return count;
    }
    // Taps through the explanation to the confirmation.
    static host::Ref<AccountDeleteConfimDialog> OpenConfirmation() {
        // Uses EXPECT and an empty return where other helpers use ASSERT, because a gtest ASSERT
        // can only stand in a function returning void. Callers check the returned dialog
        // themselves.
        OpenMenu();
        EXPECT_TRUE(TapSoon(kDelete));
        auto explanation = WaitForTop<AccountDeleteDialog>();
        EXPECT_TRUE(explanation);
        if (!explanation) return {};
        EXPECT_FALSE(TitleScene::_isOnClick) << "released once the explanation is shown";
        explanation->OnClickOK();
        return WaitForTop<AccountDeleteConfimDialog>();
    }
    // Each tap toggles its box, so this belongs on a fresh dialog with nothing ticked. A failed
    // ASSERT leaves only this helper; the calling test runs on.
    static void TickAll(const host::Ref<AccountDeleteConfimDialog>& confirmation) {
        for (const auto& box : confirmation->_checkboxs)
            ASSERT_TRUE(host::ScriptedPlayer::Tap(box->GameObjectRef()));
    }
    static bool Saved(SaveId id) { return SaveDataManager::LoadString(id).has_value(); }
};

TEST_F(TitleSceneMenuButtonTest, RepairClearsThePicturesDownloadsThemAgainAndGivesTheButtonBack) {
    ReachTitle();
    // Pictures on the device first, as a start after the tutorial leaves them.
    auto first = ResourceLoader::Instance()->DownloadResources(host::Ref<host::GameObject>());
    auto confirm = WaitForTop<CommonDialog>();
    ASSERT_TRUE(confirm);
    confirm->OnClickOK();
    ASSERT_TRUE(WaitFor([&] { return first.IsCompleted(); }));
    // ReachTitle cleared the log after the title picture's bundle had come, so that one is missing
    // from this number. If 12 were counted here, the repair would have to fetch 13.
    const int downloaded = BundleDownloads();
    // With nothing downloaded, the comparison after the repair would say little.
    ASSERT_GT(downloaded, 0);
    server->Control().ClearRequests();

    // Switches the overlay on beforehand, so that the check at the end shows the repair switched
    // it off.
    LoadingScreen::Instance()->SwitchScreen(true, false);
    OpenMenu();
    ASSERT_TRUE(host::ScriptedPlayer::Tap(kRepair));
    const auto repair = ButtonAt(kRepair);
    EXPECT_FALSE(repair->interactable());
    auto question = WaitForTop<CommonDialog>();
    ASSERT_TRUE(question);
    EXPECT_TRUE(TitleScene::_isOnClick);
    question->OnClickOK();
    // The size confirmation of the download: the pictures are gone from the device.
    ASSERT_TRUE(WaitFor([&] { return Top<CommonDialog>() && Top<CommonDialog>() != question; }));
    // The button stays locked past the first question and through the download. Its release is
    // what the next wait takes as the end of the repair.
    EXPECT_FALSE(repair->interactable());
    Top<CommonDialog>()->OnClickOK();
    ASSERT_TRUE(WaitFor([&] { return repair->interactable(); }, 60));
    // Every bundle again, and the title pictures' own too: the title had fetched it itself
    // before the first download.
    EXPECT_EQ(BundleDownloads(), downloaded + 1) << "every bundle again";
    EXPECT_FALSE(TitleScene::_isOnClick);
    EXPECT_FALSE(LoadingScreen::Instance()->IsActive());
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
}

TEST_F(TitleSceneMenuButtonTest, DecliningTheRepairChangesNothingAndAHeldTitleDropsOtherTaps) {
    ReachTitle();
    OpenMenu();
    ASSERT_TRUE(host::ScriptedPlayer::Tap(kRepair));
    auto question = WaitForTop<CommonDialog>();
    ASSERT_TRUE(question);
    // While the question is open the title is held: the start and the other entries wait.
    ASSERT_TRUE(TitleScene::_isOnClick);
    auto title = host::GameObject::Find("TitleScene")->GetComponent<TitleScene>();
    // The handlers are called directly, so the held flag is what has to stop them and no tap needs
    // to get past the open question.
    title->OnClickTitleScene();
    EXPECT_TRUE(host::ScriptedPlayer::IsVisible("Canvas/StartButton")) << "the start stays offered";
    host::GameObject::FindObjectOfType<TitleSceneMenuButton>()->OnTapAccountDeleteButton();
    // Time for a dialog that should not open to appear; the count of one below is the repair
    // question alone.
    host::ScriptedPlayer::Wait(1);
    EXPECT_EQ(DialogManager::GetDialogCount(), 1);

    question->OnClickCloseButton();
    ASSERT_TRUE(WaitFor([] { return ButtonAt(kRepair)->interactable(); }));
    // A download would start only after the question has closed, so some time passes before the
    // bundles are counted.
    host::ScriptedPlayer::Wait(2);
    EXPECT_EQ(BundleDownloads(), 0);
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
    EXPECT_FALSE(TitleScene::_isOnClick);
    EXPECT_TRUE(TapSoon(kDelete)) << "free for the next entry";
    EXPECT_TRUE(WaitForTop<AccountDeleteDialog>());
}

TEST_F(TitleSceneMenuButtonTest, TheDeletionsOkIsUsableOnlyWithEveryBoxTickedAndEachChangeSounds) {
    ReachTitle();
    auto confirmation = OpenConfirmation();
    ASSERT_TRUE(confirmation);
    ASSERT_EQ(confirmation->_checkboxs.size(), 3u);
    EXPECT_FALSE(confirmation->_okButton->interactable()) << "nothing ticked yet";
    // The steps build on each other. After the third all boxes are ticked. Steps six and seven
    // untick boxes 2 and 0, step eight ticks 2 again while 0 is still open, so OK stays off until
    // step nine.
    struct Step {
        int box;
        bool okAfter;
    };
    // Ticking in order, unticking one of the middle and the last, ticking them again.
    const Step steps[] = {{0, false}, {1, false}, {2, true},  {1, false}, {1, true},
                          {2, false}, {0, false}, {2, false}, {0, true}};
    int cues = CheckBoxCues();
    for (const Step& step : steps) {
        SCOPED_TRACE("box " + std::to_string(step.box));
        ASSERT_TRUE(host::ScriptedPlayer::Tap(
            confirmation->_checkboxs[static_cast<std::size_t>(step.box)]->GameObjectRef()));
        EXPECT_EQ(confirmation->_okButton->interactable(), step.okAfter);
        // The expected number rises by one per step, so a missing cue fails as much as a doubled
        // one.
        EXPECT_EQ(CheckBoxCues(), ++cues) << "a cue for ticks and unticks alike";
    }
}

TEST_F(TitleSceneMenuButtonTest, ClosingTheExplanationOrTheConfirmationDeletesNothing) {
    ReachTitle(std::string("123456"));
    // Logging in leaves a login token on the device. Without it, the check after both dialogs were
    // closed would have nothing to lose.
    auto created = APIServer::Login(false, true);
    ASSERT_TRUE(WaitFor([&] { return created.IsCompleted(); }));
    ASSERT_TRUE(Saved(SaveId::STR_LOGIN_TOKEN));

    OpenMenu();
    ASSERT_TRUE(host::ScriptedPlayer::Tap(kDelete));
    auto explanation = WaitForTop<AccountDeleteDialog>();
    ASSERT_TRUE(explanation);
    explanation->OnClickCloseButton();
    ASSERT_TRUE(WaitFor([] { return DialogManager::GetDialogCount() == 0; }));

    auto confirmation = OpenConfirmation();
    ASSERT_TRUE(confirmation);
    // With all boxes ticked OK is usable, so closing the dialog is the only thing that keeps the
    // data here.
    TickAll(confirmation);
    confirmation->OnClickCloseButton();
    ASSERT_TRUE(WaitFor([] { return DialogManager::GetDialogCount() == 0; }));
    // Leaves time for a deletion that would run late, after the dialog has gone.
    host::ScriptedPlayer::Wait(1);
    EXPECT_TRUE(Saved(SaveId::STR_LOGIN_TOKEN));
    EXPECT_EQ(SaveDataManager::LoadString(SaveId::STR_PLAYER_ID), "123456");
    // The fallback is false, so only a save that is still there reads as true.
    EXPECT_TRUE(SaveDataManager::Load(SaveId::BOOL_TERMSOfSERVICE, false));
}

TEST_F(TitleSceneMenuButtonTest, AfterTheDeletionTheNextStartCreatesANewAccountAndTheOldOneStays) {
    ReachTitle();
    auto created = APIServer::Login(false, true);
    ASSERT_TRUE(WaitFor([&] { return created.IsCompleted(); }));
    ASSERT_EQ(created.Result(), 1);
    ASSERT_TRUE(APIServer::PlayerId);
    // A copy, because the static PlayerId holds a different id once the new account has been
    // created.
    const std::string before = *APIServer::PlayerId;
    // Puts the id on the device, so that its absence after the deletion can be checked.
    SaveDataManager::SaveString(SaveId::STR_PLAYER_ID, before);

    auto confirmation = OpenConfirmation();
    ASSERT_TRUE(confirmation);
    TickAll(confirmation);
    // Cleared just before OK, so the list shows whether the deletion itself asks the server
    // anything.
    server->Control().ClearRequests();
    ASSERT_TRUE(host::ScriptedPlayer::Tap(confirmation->_okButton->GameObjectRef()));
    auto done = WaitForTop<AccountDeleteSuccessDialog>();
    ASSERT_TRUE(done);
    ASSERT_TRUE(WaitFor([] { return DialogManager::GetDialogCount() == 1; }))
        << "the confirmation went, not the notice";
    EXPECT_FALSE(Saved(SaveId::STR_LOGIN_TOKEN));
    EXPECT_FALSE(Saved(SaveId::STR_PLAYER_ID));
    EXPECT_FALSE(SaveDataManager::Load(SaveId::BOOL_TERMSOfSERVICE, false));
    EXPECT_EQ(APIServer::PlayerId, before) << "what this run holds stays";
    // The deletion sends no account request; it removes what the device has saved.
    EXPECT_THAT(Operations(), Not(Contains(::testing::HasSubstr("/account/"))));
    done->OnClickCloseButton();
    ASSERT_TRUE(WaitFor([] { return DialogManager::GetDialogCount() == 0; }));

    // The start is pressed in the same run, while PlayerId still holds the old id. The new account
    // therefore has to follow from the removed saves.
    ASSERT_TRUE(TapSoon("Canvas/StartButton"));
    ASSERT_TRUE(WaitFor(
        [] {
            return DialogManager::TopDialog() && DialogManager::TopDialog()->TypeName() == "TosConfimDialog";
        },
        60))
        << "the terms are asked again";
    DialogManager::TopDialog()->OnClickOK();
    ASSERT_TRUE(WaitFor([] { return static_cast<bool>(Top<CommonDialog>()); }, 60))
        << "the movie offer again";
    ASSERT_TRUE(host::ScriptedPlayer::Tap(host::ScriptedPlayer::FindButton("Skip")));
    ASSERT_TRUE(WaitFor([] { return static_cast<bool>(SceneLoder::CurrentScene().As<BaseScene>()); }, 60));
    // The list was free of account requests after the deletion, so this one comes from the new
    // start.
    EXPECT_THAT(Operations(), Contains("POST /account/create"));
    ASSERT_TRUE(APIServer::PlayerId);
    EXPECT_NE(*APIServer::PlayerId, before);
    EXPECT_TRUE(server->Control().FindAccount(before)) << "the server was not told";
}

TEST_F(TitleSceneMenuButtonTest, TheDataLinkHidesTheMenuAndOpensTheLinkageDialog) {
    ReachTitle();
    OpenMenu();
    ASSERT_TRUE(host::ScriptedPlayer::Tap(std::string(kContent) + "/DataLinkButton"));
    EXPECT_FALSE(host::ScriptedPlayer::IsVisible(kContent));
    EXPECT_TRUE(WaitForTop<DataLinkageDialog>());
    // The linkage dialog has not been closed by the test, so this entry gives the flag back
    // without waiting for that.
    EXPECT_TRUE(WaitFor([] { return !TitleScene::_isOnClick; }));
}

}  // namespace
}  // namespace Wamelo

namespace Wamelo::testing {
namespace {

// The menu alone over the common dialogs, the bootstrap taken as done and no remote
// pictures in the asset catalog: a repair that finds nothing to download.
class TitleMenuWithoutPicturesTest : public CommonDialogTest {
protected:
    // The base comes first because the menu is placed under the root it provides. The server
    // settings count as initialized, so a repair goes to its question without running the
    // bootstrap.
    void SetUp() override {
        CommonDialogTest::SetUp();
        // The flag is static and outlives a test, so it is reset here and again in TearDown.
        TitleScene::_isOnClick = false;
        ServerSetting::SetIsInitialize(true);
        auto object = host::CreateAt(root->GameObjectRef(), "TitleMenu", host::Rect(0, 0, 1080, 1920));
        menu = object->AddComponent<TitleSceneMenuButton>();
        repair = host::CreateAt(object, "DataRepairButton", host::Rect(0, 0, 200, 100))
                     ->AddComponent<host::Button>();
    }
    void TearDown() override {
        ServerSetting::ResetForTests();
        TitleScene::_isOnClick = false;
        CommonDialogTest::TearDown();
    }
    // Runs the task of the entry tapped last until it ends. Failing entries complete as well, so
    // this says that the entry is over, not that it did its work.
    static void FinishEntry(const host::Ref<TitleSceneMenuButton>& menu) {
        ASSERT_TRUE(menu->LastEntry());
        RunUntilDone(*menu->LastEntry());
        ASSERT_TRUE(menu->LastEntry()->IsCompleted());
    }

    host::Ref<TitleSceneMenuButton> menu;
    host::Ref<host::Button> repair;
};

TEST_F(TitleMenuWithoutPicturesTest, ARepairWithNothingToDownloadAsksNoSizeAndSwitchesTheOverlayOff) {
    LoadingScreen::Instance()->SwitchScreen(true, false);
    menu->OnTapDataRepairButton(repair);
    auto question = WaitForTop();
    ASSERT_TRUE(question);
    question->OnClickOK();
    // Comes after the OK, because the entry waits for the answer to its question.
    FinishEntry(menu);
    EXPECT_EQ(DialogManager::GetDialogCount(), 0) << "no size confirmation";
    EXPECT_FALSE(LoadingScreen::Instance()->IsActive());
    EXPECT_TRUE(repair->interactable());
    EXPECT_FALSE(TitleScene::_isOnClick);
}

TEST_F(TitleMenuWithoutPicturesTest, AFailingEntryGivesTheGuardAndTheRepairButtonBack) {
    // The bootstrap runs again and cannot: no server is chosen.
    ServerSetting::SetIsInitialize(false);
    menu->OnTapDataRepairButton(repair);
    FinishEntry(menu);
    EXPECT_TRUE(repair->interactable());
    EXPECT_FALSE(TitleScene::_isOnClick);
    // A deletion whose explanation cannot be made ends there too.
    host::Addressables::ResetForTests();
    // Relies on the failed repair having released the flag, since a held one would drop this tap.
    menu->OnTapAccountDeleteButton();
    FinishEntry(menu);
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
    EXPECT_FALSE(TitleScene::_isOnClick);
}

}  // namespace
}  // namespace Wamelo::testing
