// The screens of a journey and of the memories it leaves, visited once in each interface
// language: the journey come home with its result and photo, the menu's photograph, and an
// album and collection of a player who has travelled, with a photo of the album and the
// collection's hints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devserver/Controls.h"
#include "game/journey/collection/HintPanel.h"
#include "game/journey/collection/TravelCollectionDetailDialog.h"
#include "game/journey/photo/AlbumSubscene.h"
#include "game/journey/photo/PhotoPanel.h"
#include "game/journey/travel/GotoTravelButtonView.h"
#include "game/journey/travel/TravelResultDialog.h"
#include "host/engine/GameObject.h"
#include "tests/e2e/TourFixture.h"

namespace Wamelo::tour {
namespace {

// A suite of its own, built on TourRoadTest's session and helpers. googletest registers tests by
// suite name, so the tests written for TourRoadTest do not run again here, and this suite needs
// its own instantiation at the end of the file.
class TourJourneyRoadTest : public TourRoadTest {
protected:
    // The base reset runs first and the album's is added to it. An override without the base call
    // would lose the reset the other tours rely on.
    void ResetProgram() override {
        TourRoadTest::ResetProgram();
        AlbumSubscene::ResetForTests();
    }
};

// A task with no handle counts as ended, so a load that was never started does not hold up a wait.
// IsValid is asked first, which keeps IsCompleted from being called on an empty task.
bool Ended(const host::Task<void>& task) { return !task.IsValid() || task.IsCompleted(); }

TEST_P(TourJourneyRoadTest, AJourneysResultAndItsPhotoDialogsReadInTheLanguage) {
    // A fatal assertion inside a helper only returns from that helper. The wrapper is what stops
    // this test when the road home fails.
    ASSERT_NO_FATAL_FAILURE(ReturningHome());
    auto& control = session->Server().Control();
    // Destination and rewards are fixed on the server before the go button is tapped, so the
    // journey that follows brings known results.
    control.SetNextDestination(101);
    // Miles and a first souvenir: the result shows quantities and a new mark.
    control.SetNextRewards({{3, 1, 1}, {7, 0, 25}});
    ASSERT_TRUE(Settled()) << output.str();

    const std::string dialogs = kDialogs, go = "BaseScene/SafeArea/GotoTravelButton";
    const std::string depart = dialogs + "/TravelDepartDialog/Window/";
    const std::string anim = "BaseScene/SafeArea/AnimParent/SkipticketUseAnim";
    // The first screen is read while the ticket's animation is still visible. The script then
    // waits until it is gone, so that the button's state is looked at with the departure played
    // out.
    ASSERT_TRUE(Tour(Lines({
        "# step: a journey on the skip ticket",
        "waitfor " + go + " interactable 60",
        "tap " + go,
        "waitfor dialog TravelDepartDialog 10",
        "tap " + depart + "SkipTicketToggle",
        "tap " + depart + "OkButton",
        "waitfor " + anim + " visible 30",
        "screen",
        "waitfor " + anim + " gone 10",
    }))) << output.str();
    const auto button = GotoTravelButtonView::Instance();
    ASSERT_TRUE(button);
    // The button that started the journey also ends it. Its state is polled, because the result's
    // script can only begin once the button offers the return.
    ASSERT_TRUE(Until([&] { return button->State().Value() == TravelState::Return; })) << output.str();

    // The result's animation, read once it shows, then the dialog with its rewards in.
    std::string result = ResultScript();
    // The marker has to match ResultScript's text to the letter, line ends included: the extra
    // screen command goes in right behind it, after the animation has shown for two seconds and
    // before the script's next command.
    const std::string shown = "TravelResultAnim visible 30\nwait 2\n";
    result.insert(result.find(shown) + shown.size(), "screen\n");
    ASSERT_TRUE(Tour("# step: journey result\n" + result)) << output.str();
    const auto dialog = host::GameObject::FindObjectOfType<TravelResultDialog>();
    ASSERT_TRUE(dialog);
    // The dialog can be found before its contents are in. All three tasks must have ended, or the
    // picture could be read with rewards or features still loading.
    ASSERT_TRUE(Until([&] {
        return Ended(dialog->Creating()) && Ended(dialog->RewardsLoading()) &&
               Ended(dialog->FeaturesLoading());
    }));
    const std::string window = dialogs + "/TravelResultDialog/Window/";
    // The photo is opened first and shared second, both from the result dialog. Each dialog opened
    // over it is waited out before the next tap, and the result itself is closed last, so that the
    // menu's part starts from the home.
    ASSERT_TRUE(Tour(Lines({
        "wait 0.5",
        "screen",
        "ink " + dialogs + "/TravelResultDialog",
        "# step: the journey's photo",
        "tap " + window + "PhotoPanel",
        "waitfor dialog PhotoDialog 10",
        "wait 1",
        "screen",
        "ink " + dialogs + "/PhotoDialog",
        "tap " + dialogs + "/PhotoDialog/Window/CloseButton",
        "waitfor " + dialogs + "/PhotoDialog gone 10",
        "waitfor dialog TravelResultDialog 10",
        "wait 0.5",
        "# step: the photo shared and its reward",
        "tap " + window + "PhotoButton",
        "waitfor dialog PhotoUploadRewardDialog 30",
        "wait 1",
        "screen",
        "ink " + dialogs + "/PhotoUploadRewardDialog",
        "tap " + dialogs + "/PhotoUploadRewardDialog/Window/OkButton",
        "waitfor " + dialogs + "/PhotoUploadRewardDialog gone 10",
        "tap " + window + "CloseButton",
        "waitfor " + dialogs + "/TravelResultDialog gone 10",
    }))) << output.str();

    // The hamburger menu's photograph and its notice.
    ASSERT_TRUE(Settled()) << output.str();
    const std::string menu = kMenu, photograph = dialogs + "/PhotographDialog";
    // The notice lies over the photograph dialog, so it takes two backs to leave. The wait for
    // PhotographDialog between them shows that the first back closed the notice alone.
    ASSERT_TRUE(Tour(Lines({
        "# step: photograph",
        "tap " + menu + "/HamburgerButton",
        "waitfor " + menu + "/MenuContent visible 5",
        "wait 1",
        "tap " + menu + "/MenuContent/PhotoGraphButton",
        "waitfor dialog PhotographDialog 10",
        "wait 1",
        "screen",
        "ink " + photograph,
        "# step: photograph notice",
        "tap " + photograph + "/Window/PhotographButton",
        "waitfor dialog CommonDialog 10",
        "wait 0.5",
        "screen",
        "back",
        "waitfor dialog PhotographDialog 5",
        "wait 1",
        "back",
        "waitfor " + photograph + " gone 5",
    }))) << output.str();
}

// A player who has travelled: twelve photos on the first area's three destinations, the first
// with a season photo and its souvenir, and two hint tickets.
TEST_P(TourJourneyRoadTest, AnAlbumsPhotoAndTheCollectionsHintsReadInTheLanguage) {
    ASSERT_NO_FATAL_FAILURE(ReturningHome());
    // The id is read only after the road home. The optional is dereferenced without a check, so it
    // must be set by then.
    const std::string player = *APIServer::PlayerId;
    auto& control = session->Server().Control();
    std::vector<OpenApi::Model::UserPhoto> photos;
    // Photos 1 and 2 go to destination 101, 3 to 7 to 102 and 8 to 12 to 103. The fifth value is
    // 10 * id modulo 100: 10 for the first photo, 90 for the ninth, 0 for the tenth and 20 for the
    // twelfth.
    for (int id = 1; id <= 12; ++id)
        photos.emplace_back(id, 1, id <= 2 ? 101 : id <= 7 ? 102 : 103, 101, 10 * id % 100, 0, false);
    control.SetPhotos(player, photos);
    control.SetTickets(player, 10001, 2);
    control.SetAlbumCapacity(player, 50);
    // The 2, 5 and 5 are the numbers of photos the loop above gave each destination, so the two
    // have to change together.
    control.SetDestinations(
        player, {{101, 2, 1, 1, 1, {{0, false}, {1, false}}}, {102, 5, 0, 0, 0, {}}, {103, 5, 0, 0, 0, {}}});
    control.SetOwnedItems(player, 3, {{1, 2}});
    // The data was set with the home already open. The player comes back so that the game loads
    // it.
    ASSERT_NO_FATAL_FAILURE(ReturnLater());

    // An album photo, and the question before it is deleted.
    const std::string dialogs = kDialogs, album = dialogs + "/AlbumSubscene";
    ASSERT_TRUE(Tour("# step: album\n"));
    ASSERT_TRUE(FromMemoryMenu("AlbumButton"));
    ASSERT_TRUE(Tour("waitfor " + album + " visible 30\n")) << output.str();
    // A visible album may still be building its list. The instance is fetched anew at each look,
    // and a missing album or task simply means not yet.
    ASSERT_TRUE(Until([] {
        const auto shown = AlbumSubscene::Instance();
        return shown && shown->Building() && shown->Building()->IsCompleted();
    })) << output.str();
    const std::string photo = dialogs + "/PhotoDialog";
    // The delete question is answered with back, so the photo stays and its dialog must come up
    // again. After that is closed, a last back leaves the album for the home.
    ASSERT_TRUE(Tour(Lines({
        "wait 1",
        "screen",
        "# step: an album photo",
        // Quoted: the scroll view's name holds a space.
        "tap \"" + album + "/WameloSlider/Scroll View/Content/PhotoPanel[0]\"",
        "waitfor dialog PhotoDialog 10",
        "wait 1",
        "screen",
        "ink " + photo,
        "# step: delete the photo",
        "tap " + photo + "/Window/DeleteButton",
        "waitfor dialog CommonDialog 10",
        "wait 0.5",
        "screen",
        "back",
        "waitfor dialog PhotoDialog 10",
        "wait 0.5",
        "tap " + photo + "/Window/CloseButton",
        "waitfor " + photo + " gone 10",
        "wait 0.5",
        "back",
        "waitfor BaseScene/HomeBG/HomeSubscene visible 30",
    }))) << output.str();
    ASSERT_TRUE(Settled()) << output.str();

    // The first destination's hints: the season explained, a locked item hint offered.
    ASSERT_TRUE(Tour("# step: souvenir list\n"));
    ASSERT_TRUE(FromMemoryMenu("SouvenirListButton"));
    const std::string row = dialogs + "/SouvenirListSubscene/ScrollView/Content/PrefecturesItem/";
    ASSERT_TRUE(Tour("waitfor " + row + "Slot0/DetailButton visible 30\n")) << output.str();
    // The base scene's buttons are held while an earlier button's action runs, and a tap made
    // meanwhile is dropped.
    ASSERT_TRUE(Until([] { return !BaseScene::_isOnClick; }));
    ASSERT_TRUE(Tour("tap " + row + "Slot0/DetailButton\nwaitfor dialog TravelCollectionDetailDialog 10\n"))
        << output.str();
    const auto detail = host::GameObject::FindObjectOfType<TravelCollectionDetailDialog>();
    ASSERT_TRUE(detail);
    // The dialog can be on top before its destination is set. The hints are checked only once it
    // holds 101, the destination in the row's first slot.
    ASSERT_TRUE(Until([&] {
        return detail->CurrentZellDestination() && detail->CurrentZellDestination()->Id() == 101;
    })) << output.str();
    ASSERT_TRUE(detail->seasonal && detail->seasonal->IsUnlocked())
        << "a season photo of the first destination";
    // Index 1 is the hint tapped below as FeatureHint1. It must be locked here, or its unlocking
    // at the end would prove nothing.
    ASSERT_TRUE(detail->featureItems.size() > 1 && !detail->featureItems[1]->IsUnlocked());
    const std::string hints = dialogs + "/TravelCollectionDetailDialog/Window/";
    const std::string unlock = dialogs + "/TravelCollectionUnlockHintDialog";
    // The season's explanation and the found hint both come up as CommonDialog. The first is
    // waited out until gone, or it could pass for the second.
    ASSERT_TRUE(Tour(Lines({
        "wait 1",
        "screen",
        "ink " + dialogs + "/TravelCollectionDetailDialog",
        "# step: the season hint",
        "tap " + hints + "SeasonalHint/SeasonButton",
        "waitfor dialog CommonDialog 10",
        "wait 0.5",
        "screen",
        "back",
        "waitfor " + dialogs + "/CommonDialog gone 10",
        "waitfor dialog TravelCollectionDetailDialog 10",
        "wait 0.5",
        "# step: a locked hint",
        "tap " + hints + "FeatureHint1/Commercial",
        "waitfor dialog TravelCollectionUnlockHintDialog 10",
        "waitfor " + unlock + "/Window/TicketButton interactable 10",
        "wait 0.5",
        "screen",
        "ink " + unlock,
        "# step: a hint found",
        "tap " + unlock + "/Window/TicketButton",
        "waitfor dialog CommonDialog 30",
        "wait 0.5",
        "screen",
        "back",
        "waitfor " + dialogs + "/CommonDialog gone 10",
        "waitfor dialog TravelCollectionDetailDialog 10",
    }))) << output.str();
    // The same dialog object is polled without being reopened: the hint has to change in place.
    ASSERT_TRUE(Until([&] { return detail->featureItems[1]->IsUnlocked(); })) << "the hint found shows";
    ASSERT_TRUE(Tour("# step: the hint shown\nwait 0.5\nscreen\n"));
}

INSTANTIATE_TEST_SUITE_P(Languages, TourJourneyRoadTest, ::testing::ValuesIn(kLanguages), LanguageName);

}  // namespace
}  // namespace Wamelo::tour
