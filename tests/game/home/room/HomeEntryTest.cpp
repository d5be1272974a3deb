/*
 * Enters the home screen against the local server and checks which dialogs its entry opens, which
 * requests it sends and what it saves. A test first arranges the server and the saved state, then
 * calls Enter, which builds a HomeSubscene, waits for its entry step and lets later dialogs
 * appear. Dialogs, header flags, the login bonus hook and saved values are shared static state, so
 * the fixture resets what it touches around each test. Within a test, CloseAll separates one
 * entry's dialogs from the next, since the counts cover everything on display.
 */
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "devserver/sample/SampleMasterData.h"
#include "game/app/navigation/InfoDialog.h"
#include "game/app/navigation/MainHeader.h"
#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/home/room/AnnounceDialog.h"
#include "game/home/room/HomeSubscene.h"
#include "game/items/LoginBonusDialog.h"
#include "game/items/PhotoUploadRewardDialog.h"
#include "game/journey/travel/TutorialManager.h"
#include "host/android/WebViewBridge.h"
#include "host/prefs/Preferences.h"
#include "tests/game/journey/travel/JourneyFixture.h"

namespace devtest {
namespace {

using Wamelo::AnnounceDialog;
using Wamelo::BaseSceneHeader;
using Wamelo::HomeSubscene;
using Wamelo::SaveDataManager;
using SaveId = SaveDataManager::SaveId;

// A returning player's home entered against the local server with the sample's master data
// (its three pop-ups open on the manual clock's first day) and catalog.
class HomeEntryTest : public JourneyFixture {
protected:
    // The base fixture goes first because it supplies the server and the player id used below. The
    // static parts are reset before any home exists, and the dialog templates are registered
    // before an entry can ask for them.
    void SetUp() override {
        JourneyFixture::SetUp();
        AnnounceDialog::ResetForTests();
        Wamelo::MainHeader::ResetForTests();
        BaseSceneHeader::ResetForTests();
        Wamelo::InfoDialog::RegisterTemplate();
        Wamelo::PhotoUploadRewardDialog::RegisterTemplate();
        Wamelo::LoginBonusDialog::RegisterTemplate();
        Wamelo::LoginBonusDialog::ResetForTests();
        Wamelo::WameloMasterData::Init(
            std::make_shared<Model::MasterData>(devserver::sample::BuildMasterData(1)));
        player = playerId;
        ASSERT_FALSE(player.empty());
        // Today's bonus taken, unless a test makes it due again.
        server_->Control().SetLoginBonusReceived(player);
    }
    // The home goes first and two frames let its destruction run while the shared state is still
    // in place; the resets then clear what remains, and the base fixture comes down last.
    void TearDown() override {
        if (home) host::Destroy(home->GameObjectRef());
        Frames(2);
        AnnounceDialog::ResetForTests();
        Wamelo::MainHeader::ResetForTests();
        BaseSceneHeader::ResetForTests();
        Wamelo::LoginBonusDialog::ResetForTests();
        JourneyFixture::TearDown();
    }

    // The home made as its template does and entered; answers once its entry has run.
    void Enter() {
        // Destroy takes effect later, so the old home still exists while the new one is made, an
        // overlap one of the tests below depends on.
        if (home) host::Destroy(home->GameObjectRef());
        auto object = host::GameObject::Create("HomeSubscene");
        home = object->AddComponent<HomeSubscene>();
        // Filled in by hand, as the template would, before Initialized starts the entry.
        home->_travelTimeManager = object->AddComponent<TravelTimeManager>();
        home->Initialized(std::make_shared<HomeSubscene::HomeSubsceneArg>(false, false, button, animParent),
                          host::Ref<Wamelo::BaseScene>());
        // The entry step may not exist yet in the first frames, so its presence is tested before
        // its completion.
        ASSERT_TRUE(RunFramesUntil([&] { return home->EntryStep() && home->EntryStep()->IsCompleted(); }));
        // The pop-ups and the news run on after the entry.
        RunFramesUntil([] { return false; }, 2);
    }
    // Bounded by real time and not by the manual clock. With a condition that is never true it
    // simply runs frames for the given seconds, which is how the tests wait before checking that
    // something did not happen. Declaring it hides the base class's overload, so the using
    // declaration below brings that one back.
    static bool RunFramesUntil(const std::function<bool()>& condition, int seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!condition() && std::chrono::steady_clock::now() < deadline) host::Engine::Instance().RunFrame();
        return condition();
    }
    using HubDialogFixture::RunFramesUntil;

    // Compares the type name as text, so a misspelt name counts 0 and would let a check for
    // absence pass.
    static int Count(const std::string& type) {
        int n = 0;
        for (const auto& d : DialogManager::DisplayedDialogs())
            if (d && d->TypeName() == type) ++n;
        return n;
    }
    // Gathers the address of each load from every web view the bridge lists, in the order of the
    // views and not of time.
    static std::vector<std::string> PageLoads() {
        std::vector<std::string> loads;
        for (const auto& view : host::android::WebViewBridge::WebViews())
            for (const auto& load : view.loads) loads.push_back(load.url);
        return loads;
    }
    // The frames let closing dialogs leave the display, so that later counts start from zero.
    void CloseAll() {
        DialogManager::CloseAll();
        Frames(60);
    }

    // A reference that turns false once its object is destroyed; TearDown and Enter rely on this
    // when they test it.
    host::Ref<HomeSubscene> home;
    std::string player;
};

TEST_F(HomeEntryTest, WithNothingPendingTheDaysPopUpsShowFirstRowOnTop) {
    Enter();
    EXPECT_EQ(Count("AnnounceDialog"), 3);
    // Checked first so that the subscripts below read an entry that exists.
    ASSERT_TRUE(AnnounceDialog::AnnounceDialogs.count(0));
    EXPECT_TRUE(AnnounceDialog::AnnounceDialogs[0]->gameObject().ActiveSelf());
    EXPECT_TRUE(DialogManager::TopDialog() == AnnounceDialog::AnnounceDialogs[0]);
    EXPECT_EQ(Count("InfoDialog"), 0) << "the server forces no news";
    EXPECT_EQ(Requests("/home/status"), 1);
}

// Bonus and news are both made due, to show that the bonus holds back the pop-ups but not the
// news. The missing pop-up save entry proves that the pop-up routine has not run, which a count of
// 0 alone would not.
TEST_F(HomeEntryTest, ABonusDueOpensTheLoginBonusAloneWhichLaterRunsThePopUpsBesideTheForcedNews) {
    server_->Control().SetLoginBonusToday(player, {1, 7, 0, 40, 3, "Great luck"});
    server_->Control().SetForceNews(7);
    Enter();
    EXPECT_EQ(Count("LoginBonusDialog"), 1);
    EXPECT_EQ(Count("AnnounceDialog"), 0) << "the bonus goes on to the pop-ups itself";
    EXPECT_FALSE(SaveDataManager::Exists(SaveId::CLS_HOME_POPUP_DATA));
    EXPECT_EQ(Count("InfoDialog"), 1) << "the forced news opens all the same";
    EXPECT_EQ(Requests("/login_bonus/receive"), 1) << "received as it opened";

    // What the bonus's reward dialog runs as it closes: the day's pop-ups.
    CloseAll();
    ASSERT_TRUE(Wamelo::LoginBonusDialog::GenerationHomePopup);
    // Called directly in place of the reward dialog's close. The display was emptied before, since
    // an open dialog can keep the pop-ups away.
    Wamelo::LoginBonusDialog::GenerationHomePopup();
    RunFramesUntil([] { return false; }, 2);
    EXPECT_EQ(Count("AnnounceDialog"), 3);
}

// The hook is one static function that each home replaces as it comes up. The old home is
// destroyed after the new one has set its hook, so clearing it regardless of its owner would leave
// the live home without one.
TEST_F(HomeEntryTest, TheBonusKeepsThePopUpsOfTheHomeThatCameLastAndLosesThemWithIt) {
    Enter();
    const host::Ref<HomeSubscene> first = home;
    // The next home wakes before the one it replaces is gone.
    Enter();
    ASSERT_FALSE(first);
    EXPECT_TRUE(Wamelo::LoginBonusDialog::GenerationHomePopup) << "the live home's hook stays";
    // Now the hook's owner itself goes, and the hook must go with it. TearDown then finds the
    // reference false and skips its own destroy.
    host::Destroy(home->GameObjectRef());
    Frames(2);
    EXPECT_FALSE(Wamelo::LoginBonusDialog::GenerationHomePopup);
}

// The notice has to be open before the entry starts, because the entry decides about the pop-ups
// by what is on display at that time.
TEST_F(HomeEntryTest, ADialogAlreadyOpenKeepsThePopUpsAwayForThisEntry) {
    auto notice = DialogManager::CreateCommonDialogOk(1000, 1000);
    Frames(5);
    ASSERT_EQ(DialogManager::GetDialogCount(), 1);
    Enter();
    EXPECT_EQ(Count("AnnounceDialog"), 0);
    EXPECT_FALSE(SaveDataManager::Exists(SaveId::CLS_HOME_POPUP_DATA)) << "the routine did not run";
}

// The id of the page shown is saved, and a page opens only when the server's id differs from it: 7
// opens and is saved, 7 again does nothing, 8 opens and replaces it.
TEST_F(HomeEntryTest, AForcedNewsPageOpensOnceForEachNewId) {
    server_->Control().SetForceNews(7);
    Enter();
    EXPECT_EQ(Count("InfoDialog"), 1);
    EXPECT_THAT(PageLoads(), ::testing::Contains(::testing::EndsWith("/information/detail/7")));
    EXPECT_EQ(SaveDataManager::Load<std::int32_t>(SaveId::INT_FORCE_NEWS, 0), 7);
    EXPECT_EQ(Count("AnnounceDialog"), 3) << "the pop-ups run beside it";
    CloseAll();

    Enter();
    EXPECT_EQ(Count("InfoDialog"), 0) << "shown once on this device";
    server_->Control().SetForceNews(8);
    Enter();
    EXPECT_EQ(Count("InfoDialog"), 1);
    EXPECT_EQ(SaveDataManager::Load<std::int32_t>(SaveId::INT_FORCE_NEWS, 0), 8);
}

// Bonus and news are both due, so their absence is the tutorial's doing. The saved news id stays
// 0, which leaves page 7 unseen for a later entry, and the bonus is not received until the
// tutorial's end is signalled.
TEST_F(HomeEntryTest, BeforeTheTutorialIsClearedOnlyItsWelcomeOpensAndTheBonusWaitsForItsEnd) {
    server_->Control().SetLoginBonusToday(player, {1, 7, 0, 40, 3, "Great luck"});
    server_->Control().SetForceNews(7);
    Wamelo::TutorialManager::SetIsEndTutorial(false);
    Enter();
    EXPECT_EQ(Count("TutorialDialog"), 1) << "the welcome";
    EXPECT_EQ(DialogManager::GetDialogCount(), 1) << "no bonus, pop-ups or news";
    EXPECT_EQ(SaveDataManager::Load<std::int32_t>(SaveId::INT_FORCE_NEWS, 0), 0);
    EXPECT_EQ(Requests("/login_bonus/receive"), 0);
    EXPECT_FALSE(BaseSceneHeader::HeaderFlag().Value());
    EXPECT_FALSE(BaseSceneHeader::FooterFlag().Value());

    // The how-to-play dialog's close at the tutorial's end opens the bonus.
    CloseAll();
    ASSERT_TRUE(home->_tutorialManager);
    // Raised by hand, since CloseAll removed the welcome without playing the tutorial through.
    home->_tutorialManager->OnEndTutorial.Invoke();
    RunFramesUntil([] { return false; }, 2);
    EXPECT_EQ(Count("LoginBonusDialog"), 1);
    EXPECT_EQ(Requests("/login_bonus/receive"), 1);
}

// SetUp marked today's bonus as received, so the end of the tutorial has nothing to open. The
// second of frames gives a wrongly opened dialog time to appear.
TEST_F(HomeEntryTest, WithTheTutorialDueAndNoBonusItsEndOpensNothing) {
    Wamelo::TutorialManager::SetIsEndTutorial(false);
    Enter();
    EXPECT_EQ(Count("TutorialDialog"), 1);
    CloseAll();
    home->_tutorialManager->OnEndTutorial.Invoke();
    RunFramesUntil([] { return false; }, 1);
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
}

// Enter still requires the entry step to complete, so a lost answer must end the entry and not
// leave it hanging. The forced news is set so that its absence means something.
TEST_F(HomeEntryTest, AHomeStatusThatNeverArrivesEndsTheEntryThere) {
    server_->Control().SetForceNews(7);
    server_->Control().DropNextConnection("/home/status");
    Enter();
    EXPECT_EQ(DialogManager::GetDialogCount(), 0) << "no pop-ups, no news";
    EXPECT_FALSE(SaveDataManager::Exists(SaveId::CLS_HOME_POPUP_DATA));
}

// All three cases share one home, so each must leave the bars and dialogs as the next expects
// them. The server's behaviour is arranged just before the share because it applies to the next
// reward request.
TEST_F(HomeEntryTest, TheScreenShareHidesTheBarsAndBringsThemBackWhateverTheServerSays) {
    struct Case {
        const char* name;
        std::function<void(devserver::Controls&)> arrange;
        bool rewarded;
    };
    const Case cases[] = {
        {"rewarded", [](devserver::Controls&) {}, true},
        {"refused", [](devserver::Controls& c) { c.QueueResultCode("/home/accept_sns_reward", 2); }, false},
        {"no answer", [](devserver::Controls& c) { c.DropNextConnection("/home/accept_sns_reward"); }, false},
    };
    Enter();
    CloseAll();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange(server_->Control());
        // Starts from false, so that the value checked at the end comes from this case's answer
        // and not from the one before.
        Wamelo::APIServer::UpdateLocalEnableSnsHome(false);
        BaseSceneHeader::HeaderFlag().SetValue(true);
        BaseSceneHeader::FooterFlag().SetValue(true);
        ASSERT_TRUE(Wamelo::MainHeader::_photoAction) << "the home registered its share with the header";
        Wamelo::MainHeader::_photoAction();
        // Checked before any frame runs: the bars must be gone within the call itself, while the
        // photo flag marks the share as under way.
        EXPECT_FALSE(BaseSceneHeader::HeaderFlag().Value());
        EXPECT_FALSE(BaseSceneHeader::FooterFlag().Value());
        EXPECT_TRUE(BaseSceneHeader::SnsPhotoFlag().Value());
        // The photo flag falling is the sign that the share is over, whether the server rewarded
        // it, refused it or never answered.
        ASSERT_TRUE(RunFramesUntil([] { return !BaseSceneHeader::SnsPhotoFlag().Value(); }));
        EXPECT_TRUE(BaseSceneHeader::HeaderFlag().Value());
        EXPECT_TRUE(BaseSceneHeader::FooterFlag().Value());
        EXPECT_EQ(Count("PhotoUploadRewardDialog"), c.rewarded ? 1 : 0) << "open before the bars come back";
        EXPECT_EQ(Wamelo::APIServer::EnableSnsHome, c.rewarded);
        // Removes the reward dialog of the first case, which would otherwise be counted in the
        // refused one.
        CloseAll();
    }
}

}  // namespace
}  // namespace devtest
