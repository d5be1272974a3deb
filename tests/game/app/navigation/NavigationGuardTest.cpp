/*
 * Calls the navigation's button handlers and watches BaseScene::_isOnClick, the one guard flag
 * they share: a tap takes it, and the end of the tap's sequence gives it back. A table takes the
 * entries that open a dialog through closing, opening and settling. Separate tests cover the two
 * toggles, the Go entry, failing actions, closing the missions and the notice that ignores the
 * guard. Time is game time that moves only with frames, so the durations are checked with a few
 * frames of slack.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "game/app/navigation/MenuDialog.h"
#include "game/app/navigation/NavigationGuard.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/items/ItemListDialog.h"
#include "game/items/MissionListDialog.h"
#include "game/session/APIServer.h"
#include "game/shop/ShopDialog.h"
#include "host/settings/Settings.h"
#include "tests/game/app/navigation/NavigationFixture.h"

namespace Wamelo::testing {
namespace {

// One guarded entry: how it is tapped, the dialog it opens, the closing phase before it
// and its settle delay.
struct EntryCase {
    const char* name;
    // Gets the fixture as an argument, so the table can be built without one and each tap reaches
    // the widgets of the running test.
    std::function<void(NavigationTest&)> tap;
    std::string dialog;  // the type on top once it opened
    double before;       // seconds of closing before the target starts
    // Counted from the arrival, not from the tap. For the header menu the dialog comes after 0.35
    // s at the earliest and the guard goes 0.5 s later, about 0.85 s after the tap.
    double settle;       // seconds from the dialog's arrival to the guard's release
};

// The footer's shop and items settle in 0.15 s where the header and menu entries take 0.5 s. The
// TV waits longer before it opens, 0.5 s, and frees the guard on arrival.
std::vector<EntryCase> Entries() {
    return {
        {"header menu", [](auto& t) { t.mainHeader->OnTapMenuButton(); }, "MenuDialog", 0.35, 0.5},
        {"header shop", [](auto& t) { t.mainHeader->OnTapShopButton(); }, "ShopDialog", 0.35, 0.5},
        {"header missions", [](auto& t) { t.mainHeader->OnClickMissionButton(); }, "MissionListDialog", 0.35,
         0.5},
        {"header how to play", [](auto& t) { t.mainHeader->OnClickHowToPlayButton(); }, "HowToPlayDialog",
         0.35, 0.5},
        {"footer shop", [](auto& t) { t.mainFooter->OnClickShopButton(); }, "ShopDialog", 0.35, 0.15},
        {"footer items", [](auto& t) { t.mainFooter->OnClickItemButton(); }, "ItemListDialog", 0.35, 0.15},
        {"footer TV", [](auto& t) { t.mainFooter->OnClickCMButton(); }, "TVDialog", 0.5, 0.0},
        {"menu presents", [](auto& t) { t.entries->OnClickPresentBoxButton(); }, "PresentBoxDialog", 0.35,
         0.5},
        {"menu settings", [](auto& t) { t.entries->OnClickSettingButton(); }, "SettingDialog", 0.35, 0.5},
        {"menu photograph", [](auto& t) { t.entries->OnClickPhotoGraphButton(); }, "PhotographDialog", 0.35,
         0.5},
        {"menu language", [](auto& t) { t.entries->OnClickLanguageButton(); }, "LanguageMenuSelectDialog",
         0.35, 0.5},
    };
}

// Answers an empty string when no dialog is open, so a missing dialog fails the comparison and
// does not end the run.
std::string TopType() {
    auto top = DialogManager::TopDialog();
    return top ? top->TypeName() : std::string();
}

TEST_F(NavigationTest, EveryEntryClosesFirstOpensOnceAndReleasesTheGuardAfterItsSettle) {
    // The frame length the checks reckon with. 1/64 is exact in binary, so adding up frames brings
    // no rounding error.
    const double frame = 1.0 / 64;
    for (const EntryCase& c : Entries()) {
        SCOPED_TRACE(c.name);
        // Clears away the previous entry's dialog. The guard must be free as well, or the first
        // tap would be dropped and the case would test nothing.
        DialogManager::CloseAll();
        Frames(20);
        ASSERT_FALSE(BaseScene::_isOnClick);

        const double start = host::Clock::Time();
        c.tap(*this);
        EXPECT_TRUE(BaseScene::_isOnClick);
        // Taps while the sequence runs are dropped, its own and every other guarded button's.
        c.tap(*this);
        mainHeader->OnTapShopButton();
        mainFooter->OnClickMemoryButton();
        menu->OnChangeMenu();

        RunUntil([] { return DialogManager::GetDialogCount() > 0; });
        const double opened = Since(start);
        // For 0.35 s the earliest accepted time is about 0.334 s, one frame less.
        EXPECT_GE(opened, c.before - frame) << "the target waits for both closings";
        EXPECT_EQ(DialogManager::GetDialogCount(), 1);
        EXPECT_EQ(TopType(), c.dialog);
        EXPECT_FALSE(menu->IsOpen());

        RunUntil([] { return !BaseScene::_isOnClick; });
        EXPECT_GE(Since(start), opened + c.settle - frame);
        // With a settle of 0.5 s the release must fall between about 0.484 s and 0.563 s after the
        // dialog opened. The upper bound catches a guard that is held too long.
        EXPECT_LE(Since(start), opened + c.settle + 4 * frame);
        // A tap that was queued and not dropped would open its dialog in these frames.
        Frames(5);
        EXPECT_EQ(DialogManager::GetDialogCount(), 1) << "no dropped tap ran afterwards";
    }
}

TEST_F(NavigationTest, TheHamburgerToggleHoldsTheGuardForItsAnimationAndEntriesCloseTheOpenMenu) {
    const double frame = 1.0 / 64;
    menu->OnChangeMenu();
    // No frame ran since the tap, so the time RunUntil answers is the whole time the guard was
    // held.
    const double held = RunUntil([] { return !BaseScene::_isOnClick; });
    EXPECT_NEAR(held, 0.2, 2 * frame);
    EXPECT_TRUE(menu->IsOpen()) << "\"Down\" opens the menu";
    EXPECT_EQ(menu->_buttonAnim->TriggerLog().back(), "Down");

    // An entry closes the open menu first: "Up", then the page dialog of the route.
    host::Settings::Override("WAMELO_WEB_URL_4", "http://127.0.0.1:9/web");
    APIServer::SetServerID(APIServer::WameloServerID::AWSPrd);
    entries->OnClickInvitationButton();
    RunUntil([] { return DialogManager::GetDialogCount() > 0; });
    EXPECT_EQ(menu->_buttonAnim->TriggerLog().back(), "Up");
    EXPECT_FALSE(menu->IsOpen());
    auto page = DialogManager::TopDialog().As<WebViewDialog>();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->_webView);
    RunUntil([] { return !BaseScene::_isOnClick; });
    APIServer::ResetForTests();
    host::Settings::ClearOverride("WAMELO_WEB_URL_4");
}

TEST_F(NavigationTest, TheMemoryToggleOpensAndClosesItsPanelWithoutTheClosingPhase) {
    const double frame = 1.0 / 64;
    mainFooter->OnClickMemoryButton();
    // The trigger names run the other way round here: "Up" opens the memory panel, while the
    // hamburger menu opens with "Down".
    EXPECT_EQ(mainFooter->_memoryAnim->TriggerLog().back(), "Up");
    // Had this tap gone through, it would have closed the panel again; the active content checked
    // below shows that it did not.
    mainFooter->OnClickMemoryButton();  // within 0.15 s: dropped
    const double held = RunUntil([] { return !BaseScene::_isOnClick; });
    EXPECT_NEAR(held, 0.15, 2 * frame);
    Frames(15);
    EXPECT_TRUE(mainFooter->_memoryContent->ActiveSelf());

    // A shop tap with the panel open: "Down" fires and the panel is hidden at once.
    mainFooter->OnClickShopButton();
    // 15 frames are about 0.23 s, still inside the 0.35 s before the shop opens, so the panel is
    // seen to close ahead of the dialog.
    Frames(15);
    EXPECT_EQ(mainFooter->_memoryAnim->TriggerLog().back(), "Down");
    EXPECT_FALSE(mainFooter->_memoryContent->ActiveSelf());
    RunUntil([] { return !BaseScene::_isOnClick; });
    EXPECT_EQ(TopType(), "ShopDialog");
}

TEST_F(NavigationTest, TheGoEntryPassesTheTapOnHalfASecondLaterWhateverTheGuardSaidAtTheTap) {
    const double frame = 1.0 / 64;
    int journeys = 0;
    go->Init(Wamelo::TravelState::Athome, [&] { ++journeys; }, nullptr);
    BaseScene::_isOnClick = true;  // another action is running at the tap
    const double start = host::Clock::Time();
    mainFooter->OnClickGotoTravel();
    Frames(10);
    // Cleared by hand after 10 frames, about 0.16 s, since no real action owns the flag here. It
    // is free well before the half second is over.
    BaseScene::_isOnClick = false;
    RunUntil([&] { return journeys > 0; });
    EXPECT_EQ(journeys, 1);
    EXPECT_GE(Since(start), 0.5 - frame);
}

TEST_F(NavigationTest, AFailingActionOrEntriesWithoutAHomeStillReleaseTheGuardAndGiveTheScreenBack) {
    // Run answers true because it accepted the action. The action waits a frame before it throws,
    // so the error comes up later in the sequence and not inside this call.
    ASSERT_TRUE(NavigationGuard::Run({}, {}, []() -> host::Task<void> {
        co_await host::NextFrameAsync();
        throw std::runtime_error("broken");
    }));
    RunUntil([] { return !BaseScene::_isOnClick; });
    EXPECT_FALSE(BaseScene::_isOnClick) << "an error frees every button again";

    for (auto tap : {&MainFooter::OnClickAlbumButton, &MainFooter::OnClickSouvenirListButton,
                     &MainFooter::OnClickHomeDecoButton}) {
        // Set again before each tap, so the result for one entry does not depend on what the
        // previous one left behind.
        BaseSceneHeader::HeaderFlag().SetValue(true);
        ((*mainFooter).*tap)();
        RunUntil([] { return !BaseScene::_isOnClick; });
        EXPECT_FALSE(BaseScene::_isOnClick);
        EXPECT_TRUE(BaseSceneHeader::HeaderFlag().Value()) << "no home: the header comes back";
        EXPECT_FALSE(LoadingScreen::Instance()->IsActive());
    }
    entries->OnClickOtherButton();
    RunUntil([] { return !BaseScene::_isOnClick; });
    EXPECT_TRUE(BaseSceneHeader::HeaderFlag().Value());
}

TEST_F(NavigationTest, TheItemListFromTheFooterStartsFromSortOrderZero) {
    mainFooter->OnClickItemButton();
    RunUntil([] { return DialogManager::GetDialogCount() > 0; });
    Frames(2);
    auto items = DialogManager::TopDialog().As<ItemListDialog>();
    ASSERT_TRUE(items);
    ASSERT_TRUE(items->_itemListsController);
    EXPECT_EQ(items->_itemListsController->InitsortItem, 0);
    // Lets the sequence finish before the fixture is torn down.
    RunUntil([] { return !BaseScene::_isOnClick; });
}

TEST_F(NavigationTest, TheMissionDialogOpenedByTheHeaderClosesExactlyOneDialog) {
    // A notice is put underneath first, so that closing one dialog too many would show as a count
    // of 0 where 1 is expected.
    host::Forget(DialogManager::CreateCommonDialogOk(10, 11));
    RunUntil([] { return DialogManager::GetDialogCount() == 1; });
    // The header's own button is not reachable under a dialog; its handler is.
    mainHeader->OnClickMissionButton();
    RunUntil([] { return !BaseScene::_isOnClick; });
    auto missions = DialogManager::TopDialog().As<MissionListDialog>();
    ASSERT_TRUE(missions);
    ASSERT_TRUE(missions->OnTapCloseButton);
    missions->OnClickCloseButton();
    Frames(20);
    EXPECT_EQ(DialogManager::GetDialogCount(), 1) << "the notice below stays";
}

TEST_F(NavigationTest, AMissionCloseThatFailsStillReleasesTheGuard) {
    host::Forget(DialogManager::CreateCommonDialogOk(10, 11));
    RunUntil([] { return DialogManager::GetDialogCount() == 1; });
    // The close brings the header back; a failure there comes out of the close.
    BaseSceneHeader::HeaderFlag().SetValue(false);
    BaseSceneHeader::HeaderFlag().BindOnce(
        [](const Pallex::PropertyChangedEventArgs<bool>&) { throw std::runtime_error("header"); });
    // The error leaves the call itself, so the guard can be checked without running a frame.
    EXPECT_THROW(mainHeader->OnCloseMissionButton({}), std::runtime_error);
    EXPECT_FALSE(BaseScene::_isOnClick) << "a failed close leaves the buttons usable";
    host::Forget(DialogManager::CreateCommonDialogOk(10, 11));
    RunUntil([] { return DialogManager::GetDialogCount() == 1; });
    mainHeader->OnCloseMissionButton({});
    EXPECT_EQ(DialogManager::GetDialogCount(), 0) << "the next close goes through";
}

TEST_F(NavigationTest, TheNoticeEntryOpensEvenWhileAGuardedSequenceRuns) {
    mainHeader->OnTapShopButton();
    entries->OnShowPreparationDialog();
    // The two dialogs are the shop and the notice. The count is checked again below because
    // RunUntil also returns when its limit is reached.
    RunUntil([] { return DialogManager::GetDialogCount() == 2; });
    EXPECT_EQ(DialogManager::GetDialogCount(), 2);
    RunUntil([] { return !BaseScene::_isOnClick; });
}

}  // namespace
}  // namespace Wamelo::testing
