// The screens a player reaches from a first start, visited once in each interface language:
// the start, the title, the home and its menus, the inventory, the departure, the shop and the
// memories; the opening movie, the first scene's connection error and the clock notice.
#include <gtest/gtest.h>

#include <string>

#include "game/app/navigation/MainHeader.h"
#include "host/engine/GameObject.h"
#include "tests/e2e/TourFixture.h"

namespace Wamelo::tour {
namespace {

// A first start, the title and its menu, the home and what its header, footer and menus open.
TEST_P(TourRoadTest, TheStartTitleHomeAndItsMenusReadInTheLanguage) {
    // Start and Restart hand back a message, and an empty one means success. Comparing with the
    // empty string prints the reason when a start fails.
    ASSERT_EQ(session->Start(), "");
    // The tutorial is marked as ended before the road is played, so that the home comes up for a
    // returning player instead of running the first-run steps.
    TutorialManager::SetIsEndTutorial(true);
    ASSERT_TRUE(Tour(ReturningRoadScript())) << output.str();
    ASSERT_TRUE(ClosePopups()) << output.str();
    // The id is there only once the player has logged in. It is checked here because the next
    // lines dereference it.
    ASSERT_TRUE(APIServer::PlayerId);

    // A present in the box.
    const std::string player = *APIServer::PlayerId;
    auto& control = session->Server().Control();
    const Language& language = GetParam();
    // The present's title and text come from the language under test, so the box is read in that
    // language too. The last value lies 86400 seconds, one day, after the test clock's start.
    control.AddGift(player, {1, 1, language.gift, language.giftText, 6, 0, 100,
                             host::Clock::kTestStartUnixSeconds + 86400});
    // The present was added after the home had loaded. The second start also brings up the title
    // as a returning player sees it.
    ASSERT_EQ(session->Restart(), "");

    const std::string title = "waitfor scene Scene/TitleScene 60\nwaitfor Canvas/StartButton visible 30\n";
    // The title menu is pictured and then closed by the button that opened it. The start button is
    // tapped only once the menu's content is gone.
    ASSERT_TRUE(Tour("# step: title\n" + title +
                     "wait 0.5\nscreen\n"
                     "# step: title menu\ntap Canvas/TitleMenu/MenuButton\n"
                     "waitfor Canvas/TitleMenu/MenuContent visible 5\nwait 0.5\nscreen\n"
                     "tap Canvas/TitleMenu/MenuButton\nwaitfor Canvas/TitleMenu/MenuContent gone 5\n"
                     "# step: a returning start\ntap Canvas/StartButton\nwaitfor scene Scene/BaseScene 60\n"
                     "waitfor BaseScene/HomeBG/HomeSubscene visible 60\n"))
        << output.str();
    // Both have to hold before the home is pictured: no dialog lies over it, and no earlier
    // button's action still holds the base scene's buttons.
    ASSERT_TRUE(Until([] { return DialogManager::GetDialogCount() == 0 && !BaseScene::_isOnClick; }));
    ASSERT_TRUE(Tour("# step: home\nwaitfor " + std::string(kHeader) + " visible 60\nwait 1\nscreen\n"));
    // The day's login goal is reached: the screen read just now had the mission badge on it.
    const auto mainHeader = host::GameObject::FindObjectOfType<MainHeader>();
    // A missing header or badge object stops the test here, since the next line dereferences it. A
    // badge that is merely hidden is recorded as a failure there and the tour goes on.
    ASSERT_TRUE(mainHeader && mainHeader->_missionUpdate);
    EXPECT_TRUE(Shown(*mainHeader->_missionUpdate)) << "the mission badge shows at the home";

    const std::string header = kHeader, footer = kFooter, menu = kMenu, dialogs = kDialogs;
    // Shared by the four steps that go through the hamburger menu. It expects the menu to be
    // closed, as the same button also closes it.
    const std::string openMenu =
        "tap " + menu + "/HamburgerButton\nwaitfor " + menu + "/MenuContent visible 5\nwait 1\n";
    // The menu is closed again after its picture. Left open, the next openMenu would shut it and
    // then wait in vain for its content.
    ASSERT_TRUE(Tour("# step: hamburger menu\n" + openMenu + "screen\ntap " + menu +
                     "/HamburgerButton\nwaitfor " + menu + "/MenuContent gone 5\nwait 1\n"));
    // The scripts given to Visit end with their dialog open and hold no screen or back for it;
    // that end is left to Visit. Screens passed on the way, as in the longer visits of the next
    // test, are written into the script.
    Visit("menu dialog", "tap " + header + "/MenuButton\nwaitfor dialog MenuDialog 10\n");
    Visit("settings",
          openMenu + "tap " + menu + "/MenuContent/SettingButton\nwaitfor dialog SettingDialog 10\n");
    Visit("how to play", "tap " + header + "/HowToPlayButton\nwaitfor dialog HowToPlayDialog 10\n");
    Visit("missions", "tap " + header + "/MissionButton\nwaitfor dialog MissionListDialog 10\nwait 1\n");
    Visit("present box", openMenu + "tap " + menu +
                             "/MenuContent/PresentBoxButton\nwaitfor dialog PresentBoxDialog 10\nwait 1\n");
    Visit("TV", "tap " + footer + "/CMButton\nwaitfor dialog TVDialog 10\nwait 1\n");
    Visit("shop", "tap " + header + "/ShopButton\nwaitfor dialog ShopDialog 10\nwait 1\n");
    ASSERT_TRUE(Settled()) << output.str();
    const std::string other = dialogs + "/OtherSubscene";
    // The other menu is a subscene, so it is waited for by its path and not as a dialog. The first
    // back closes the invitation dialog and the second returns to the home, which is why this part
    // plays as a plain Tour.
    ASSERT_TRUE(Tour("# step: other menu\n" + openMenu + "tap " + menu + "/MenuContent/OtherButton\n" +
                     "waitfor " + other + " visible 30\nwait 1\nscreen\n" + "# step: invitation code\n" +
                     "tap " + other + "/InvitationInputButton\n" +
                     "waitfor dialog InvitationInputDialog 10\nwait 0.5\nscreen\n" +
                     "back\nwait 0.5\nback\n" + "waitfor BaseScene/HomeBG/HomeSubscene visible 30\nwait 1\n"))
        << output.str();
}

// The inventory, the departure, the shop's products and the memories, with something in each
// list: accessories, foods and tickets.
TEST_P(TourRoadTest, TheInventoryDepartureShopAndMemoriesReadInTheLanguage) {
    ASSERT_NO_FATAL_FAILURE(ReturningHome());
    auto& control = session->Server().Control();
    const std::string player = *APIServer::PlayerId;
    // The second argument is the kind of item, and each pair is an id with the number owned: {1,
    // 4} gives four of item 1.
    control.SetOwnedItems(player, 3, {{1, 4}, {2, 1}, {3, 1}});
    control.SetOwnedItems(player, 4, {{1, 2}});
    control.SetOwnedItems(player, 2, {{10001, 1}, {10002, 1}});
    // The items were set with the home already loaded, so the player returns before the lists are
    // opened.
    ASSERT_NO_FATAL_FAILURE(ReturnLater());

    const std::string header = kHeader, footer = kFooter, dialogs = kDialogs;
    const std::string list = dialogs + "/ItemListDialog/Window/Lists/";
    const std::string detail = dialogs + "/SouvenirContentDialog/Window/";
    // One back from the sale's question leads to the list and not to the item's detail. That is
    // why the item panel is tapped a second time before the remake.
    Visit("inventory", Lines({
                           "tap " + footer + "/ItemButton",
                           "waitfor dialog ItemListDialog 30",
                           "wait 1",
                           "screen",
                           "# step: inventory, home items",
                           "tap " + list + "Tabs/HomeDecoTab",
                           "wait 1",
                           "screen",
                           // The accessories: the filter goes from all to foods to accessories.
                           "tap " + list + "Filter",
                           "tap " + list + "Filter",
                           "wait 1",
                           "# step: item detail",
                           "tap " + list + "List/ItemPanel",
                           "waitfor dialog SouvenirContentDialog 30",
                           "wait 0.5",
                           "screen",
                           "# step: sell",
                           "tap " + detail + "SellButton",
                           "waitfor dialog ConfirmSellItemDialog 30",
                           "wait 1",
                           "screen",
                           "back",
                           "waitfor dialog ItemListDialog 10",
                           "wait 0.5",
                           "# step: remake",
                           "tap " + list + "List/ItemPanel",
                           "waitfor dialog SouvenirContentDialog 30",
                           "wait 0.5",
                           "tap " + detail + "RemakeButton",
                           "waitfor dialog RemakeDialog 30",
                           "wait 1",
                       }));
    // The go button can be on screen before it takes taps, so the script waits for it to be
    // interactable. The visit ends with the item picker open over the departure dialog, which has
    // had its own picture by then.
    Visit("departure", Lines({
                           "waitfor BaseScene/SafeArea/GotoTravelButton interactable 60",
                           "tap BaseScene/SafeArea/GotoTravelButton",
                           "waitfor dialog TravelDepartDialog 30",
                           "wait 0.5",
                           "screen",
                           "# step: item picker",
                           "tap " + dialogs + "/TravelDepartDialog/Window/BaggageButton",
                           "waitfor dialog ToolStorageDialog 30",
                           "wait 0.5",
                       }));
    const std::string shop = dialogs + "/ShopDialog/Window/";
    // The tab's products are waited for by the path of the one to be tapped, so the picture and
    // the tap both come after the list has been filled.
    Visit("shop product", Lines({
                              "tap " + header + "/ShopButton",
                              "waitfor dialog ShopDialog 10",
                              "tap " + shop + "Tabs/Tab2",
                              "waitfor " + shop + "Contents/View2/Layout/Product3 visible 30",
                              "wait 1",
                              "screen",
                              "tap " + shop + "Contents/View2/Layout/Product3",
                              "waitfor dialog ExShopPurchaseDialog 10",
                              "wait 0.5",
                          }));
    // The next visit opens a product that is bought through the billing service, so the service
    // must report its support first.
    ASSERT_TRUE(Until([] { return Pallex::Billing::BillingService::Instance().IsBillingSupported(); }));
    // OK in the purchase dialog brings up the question for the birth month. The script enters
    // none, so the visit ends there with the purchase not carried further.
    Visit("age", Lines({
                     "tap " + header + "/ShopButton",
                     "waitfor dialog ShopDialog 10",
                     "tap " + shop + "Tabs/Tab1",
                     "waitfor " + shop + "Contents/View1/Layout/Product1 visible 30",
                     "wait 1",
                     "screen",
                     "tap " + shop + "Contents/View1/Layout/Product1",
                     "waitfor dialog PayShopPurchaseDialog 10",
                     "wait 0.5",
                     "screen",
                     "tap " + dialogs + "/PayShopPurchaseDialog/Window/OkButton",
                     "waitfor dialog BirthMonthDialog 30",
                     "wait 0.5",
                 }));

    // Added to the scripts below that leave by back on their own. It makes sure that the home is
    // showing again before the next part taps its footer or menus.
    const std::string home = "waitfor BaseScene/HomeBG/HomeSubscene visible 30\nwait 1\n";
    // FromMemoryMenu makes its own taps, so the step is named in a Tour before it. The wait for
    // the album follows in a third piece.
    ASSERT_TRUE(Tour("# step: album\n"));
    ASSERT_TRUE(FromMemoryMenu("AlbumButton"));
    ASSERT_TRUE(
        Tour(Lines({"waitfor " + dialogs + "/AlbumSubscene visible 30", "wait 1", "screen", "back"}) + home));
    ASSERT_TRUE(Tour("# step: souvenir list\n"));
    ASSERT_TRUE(FromMemoryMenu("SouvenirListButton"));
    const std::string row = dialogs + "/SouvenirListSubscene/ScrollView/Content/PrefecturesItem/";
    // Two backs are needed: the first closes the detail dialog and the second leaves the souvenir
    // list.
    ASSERT_TRUE(Tour(Lines({
                         "waitfor " + row + " visible 30",
                         "wait 1",
                         "screen",
                         "# step: collection detail",
                         "tap " + row + "Slot0/DetailButton",
                         "waitfor dialog TravelCollectionDetailDialog 10",
                         "wait 1",
                         "screen",
                         "back",
                         "wait 0.5",
                         "back",
                     }) +
                     home));
    // The editor counts as open once the item list in its header is visible, which is given up to
    // 60 seconds. One back is enough to leave it, as nothing was changed.
    ASSERT_TRUE(Tour(Lines({
                         "# step: decoration editor",
                         "tap " + footer + "/HomeDecoButton",
                         "waitfor " + dialogs + "/DecoHeader/Bar/ItemList visible 60",
                         "wait 1",
                         "screen",
                         "back",
                     }) +
                     home));
}

// A returning player's first start on a fresh device that watches the opening movie: the
// movie, and then the offer of the picture download.
TEST_P(TourRoadTest, TheOpeningMovieWatchedThenTheDownloadReadInTheLanguage) {
    ASSERT_EQ(session->Start(), "");
    TutorialManager::SetIsEndTutorial(true);
    // This is the full road of a first start, where the other tests play ReturningRoadScript. Only
    // the part before the login step is used.
    std::string road = RoadScript();
    const auto login = road.find("# step: login");
    // Without this check a renamed step would go unnoticed: substr would keep the whole road, and
    // the download steps would be played after its end.
    ASSERT_NE(login, std::string::npos);
    // If the road came to skip the movie, the rest could still pass. This keeps the test tied to
    // what its name says.
    ASSERT_NE(road.find("tap text Watch\n"), std::string::npos) << "the road watches the movie";
    // The login step and all that follows it give way to the download offer. It is pictured before
    // Yes is tapped, and the road then runs on to the home.
    road = road.substr(0, login) +
           Lines({"# step: download after the movie", "waitfor dialog CommonDialog 30", "wait 0.5", "screen",
                  "tap text Yes", "waitfor scene Scene/BaseScene 60",
                  "waitfor BaseScene/HomeBG/HomeSubscene visible 60"});
    ASSERT_TRUE(Tour(road)) << output.str();
    EXPECT_TRUE(ClosePopups()) << output.str();
}

// The first scene's connection error, the server's status not answered: its dialog reads in
// the language just chosen, and its OK runs the start again.
TEST_P(TourRoadTest, TheFirstScenesConnectionErrorReadsInTheLanguage) {
    ASSERT_EQ(session->Start(), "");
    // Set before the language is chosen, so that the start's status request meets it. Only the
    // next connection is dropped: the start that OK sets off gets its answer.
    session->Server().Control().DropNextConnection("/metadata/status");
    // Reaching the title scene at the end shows that the start ran again after the error and got
    // through.
    ASSERT_TRUE(Tour(Lines({
        "# step: language panel",
        "waitfor Canvas/LanguageSelect visible 30",
        "tap text English",
        "# step: connection error",
        "waitfor dialog CommonDialog 60",
        "wait 0.5",
        "screen",
        "tap text OK",
        "waitfor scene Scene/TitleScene 60",
    })));
}

// The home of a device whose clock runs more than half an hour ahead of the server's: the
// clock notice.
TEST_P(TourRoadTest, TheClockNoticeReadsInTheLanguage) {
    ASSERT_EQ(session->Start(), "");
    TutorialManager::SetIsEndTutorial(true);
    ASSERT_TRUE(Tour(ReturningRoadScript())) << output.str();
    ASSERT_TRUE(ClosePopups()) << output.str();
    // Six hours on, so that the server's clock, set back, still reads the day of the bonus
    // already taken: the notice is the one dialog the start brings.
    Play("settime " + std::to_string(host::Clock::kTestStartUnixSeconds + 6 * 3600) + "\n");
    // 1900 seconds is 31 minutes 40 seconds, just over the half hour that brings the notice. The
    // server then reads 21600 - 1900 = 19700 seconds after the test's start, still later than the
    // first login.
    session->Server().Control().SetClockOffset(-1900);
    // The steps are handed to ReturnLater because the notice belongs to that start: it is pictured
    // while it is still open.
    ASSERT_NO_FATAL_FAILURE(
        ReturnLater({"# step: clock notice", "waitfor dialog CommonDialog 60", "wait 0.5", "screen"}));
    // Nothing has closed a dialog since the picture, so a second notice or a login bonus would
    // raise the count to two.
    EXPECT_EQ(DialogManager::GetDialogCount(), 1) << "the notice alone, and once";
}

// Runs each test of this suite once for each entry of kLanguages, with LanguageName supplying the
// ending of the test's name. Suites derived from TourRoadTest are not covered by this and
// instantiate themselves.
INSTANTIATE_TEST_SUITE_P(Languages, TourRoadTest, ::testing::ValuesIn(kLanguages), LanguageName);

}  // namespace
}  // namespace Wamelo::tour
