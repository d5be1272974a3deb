// A destination's hints as a returning player meets them with nothing seeded: a journey played
// to its result makes the server's record of the destination with every hint locked, and the
// collection's detail then shows the item hints open by the visit and the season hint still
// locked.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/wamelo/Road.h"
#include "devserver/Controls.h"
#include "game/app/scenes/BaseScene.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/home/room/HomeSubscene.h"
#include "game/journey/collection/HintPanel.h"
#include "game/journey/collection/TravelCollectionDetailDialog.h"
#include "game/journey/travel/GotoTravelButtonView.h"
#include "game/journey/travel/TravelController.h"
#include "game/journey/travel/TutorialManager.h"
#include "game/session/APIServer.h"
#include "host/engine/GameObject.h"
#include "tests/e2e/RoadFixture.h"

namespace Wamelo {
namespace {

// kDepart and kFirstRow end in a slash, so a child's name is appended to them directly; kGo is a
// complete path, and kFooter needs its slash from the caller.
constexpr const char* kGo = "BaseScene/SafeArea/GotoTravelButton";
constexpr const char* kDepart = "BaseScene/PlaceHolder/TravelDepartDialog/Window/";
constexpr const char* kFooter = "BaseScene/SafeArea/MainFooter";
constexpr const char* kFirstRow =
    "BaseScene/PlaceHolder/SouvenirListSubscene/ScrollView/Content/PrefecturesItem/";

class HintByVisitRoadTest : public testing::RoadFixture {
protected:
    // The wrapped helpers end in the base scene with the home entered, and a fatal failure inside
    // either one stops the set-up here. The player id is read last, once the start has filled it.
    void SetUp() override {
        RoadFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartReturningPlayer());
        ASSERT_NO_FATAL_FAILURE(UntilHomeEntered());
        ASSERT_TRUE(CloseHomePopups()) << output.str();
        ASSERT_TRUE(APIServer::PlayerId);
        player = *APIServer::PlayerId;
    }
    // A fatal assertion here leaves only Step, so a failed script is recorded with its output
    // while the calling test runs on.
    void Step(const std::string& script) { ASSERT_EQ(Play(script), Road::kOnBaseScene) << output.str(); }
    // No button's action is running and the loading overlay is off: the next tap is taken.
    bool Settled() {
        // A missing loading screen counts as not settled, so the wait goes on instead of reading
        // through a null instance.
        return Until([] {
            const auto loading = LoadingScreen::Instance();
            return !BaseScene::_isOnClick && loading && !loading->IsActive();
        });
    }
    // Each pair is a hint's number and whether the server holds it as open. A destination without
    // a record gives an empty list, which is how the test tells "never visited" from "visited, all
    // locked".
    std::vector<std::pair<int, bool>> ServerHints(int destination) {
        for (const auto& row : session->Server().Control().Destinations(player))
            if (row.DestinationId == destination) return row.Hints;
        return {};
    }

    std::string player;
};

TEST_F(HintByVisitRoadTest, AJourneysVisitOpensTheItemHintsOfItsDestination) {
    // This has to come before the departure: the journey takes its destination from it, and all
    // later checks look for 101.
    session->Server().Control().SetNextDestination(101);
    EXPECT_TRUE(ServerHints(101).empty()) << "nothing seeded";
    const auto button = GotoTravelButtonView::Instance();
    ASSERT_TRUE(button);
    Step(
        "# step: a journey on the skip ticket\n"
        "tap " +
        std::string(kGo) +
        "\n"
        "waitfor dialog TravelDepartDialog 10\n"
        "tap " +
        kDepart +
        "SkipTicketToggle\n"
        "tap " +
        kDepart +
        "OkButton\n"
        "waitfor BaseScene/SafeArea/AnimParent/SkipticketUseAnim visible 30\n"
        "waitfor BaseScene/SafeArea/AnimParent/SkipticketUseAnim gone 10\n");
    // The result script needs a journey that is over, so the button must first reach its Return
    // state.
    ASSERT_TRUE(Until([&] { return button->State().Value() == TravelState::Return; })) << output.str();
    Step("# step: the result\n" + ResultScript() +
         "tap BaseScene/PlaceHolder/TravelResultDialog/Window/CloseButton\n"
         "waitfor BaseScene/PlaceHolder/TravelResultDialog gone 10\n");
    // The whole list is compared, so the order, the number of hints and each locked flag all
    // matter.
    EXPECT_EQ(ServerHints(101),
              (std::vector<std::pair<int, bool>>{{0, false}, {1, false}, {2, false}, {3, false}}))
        << "the server records every hint and unlocks none";

    ASSERT_TRUE(Settled()) << output.str();
    const std::string memory = std::string(kFooter) + "/Memory/MemoryContent/SouvenirListButton";
    // The list button is tapped in a later step, because it has to be visible and the footer's own
    // action finished first.
    Step(
        "# step: the collection\n"
        "tap " +
        std::string(kFooter) +
        "/MemoryButton\n"
        "waitfor " +
        memory + " visible 10\n");
    ASSERT_TRUE(Settled()) << output.str();
    Step("tap " + memory + "\nwaitfor " + kFirstRow + "Slot0/DetailButton visible 30\n");
    ASSERT_TRUE(Settled()) << output.str();
    Step("tap " + std::string(kFirstRow) +
         "Slot0/DetailButton\nwaitfor dialog TravelCollectionDetailDialog 10\n");
    const auto detail = host::GameObject::FindObjectOfType<TravelCollectionDetailDialog>();
    ASSERT_TRUE(detail);
    // The dialog can be open before its destination is set, so the null check comes first and the
    // wait lasts until 101 is shown.
    ASSERT_TRUE(Until([&] {
        return detail->CurrentZellDestination() && detail->CurrentZellDestination()->Id() == 101;
    })) << output.str();
    ASSERT_TRUE(detail->baggageItem);
    // The server's flags were all false after the result, so an open item here reflects the visit
    // and not those flags.
    EXPECT_TRUE(detail->baggageItem->IsUnlocked()) << "open by the visit";
    // Fatal, because the next two lines index elements 0 and 1.
    ASSERT_GE(detail->featureItems.size(), 2u);
    EXPECT_TRUE(detail->featureItems[0]->IsUnlocked());
    EXPECT_TRUE(detail->featureItems[1]->IsUnlocked());
    // The season hint opens with a photo in the destination's season, whichever the journey's was.
    int seasonPhotos = -1;
    // The count decides the expectation: 0 photos, or the initial -1, means locked, and 1 or more
    // means open.
    for (const auto& row : session->Server().Control().Destinations(player))
        if (row.DestinationId == 101) seasonPhotos = row.SeasonPhotoCount;
    ASSERT_TRUE(detail->seasonal);
    EXPECT_EQ(detail->seasonal->IsUnlocked(), seasonPhotos > 0);
}

}  // namespace
}  // namespace Wamelo
