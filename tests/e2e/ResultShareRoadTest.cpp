// A returning player's journey result, played in this process against the local game server
// on the manual clock: the result dialog's rewards and marks, then the photo shared as a
// player shares it, its reward claimed once.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/wamelo/Road.h"
#include "devserver/Controls.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/journey/travel/GotoTravelButtonView.h"
#include "game/journey/travel/TravelController.h"
#include "game/journey/travel/TravelResultDialog.h"
#include "game/journey/travel/TutorialManager.h"
#include "game/program/Program.h"
#include "game/session/APIServer.h"
#include "host/screen/DeviceDialogs.h"
#include "host/ui/Graphic.h"
#include "host/engine/Clock.h"
#include "host/engine/GameObject.h"
#include "tests/e2e/RoadFixture.h"

namespace Wamelo {
namespace {

// Adds nothing to the fixture and does not start the session in SetUp; the test begins with
// StartReturningPlayer instead.
class ResultShareRoadTest : public testing::RoadFixture {};

// A returning player's journey to its result dialog: the rewards with their quantities and new
// mark, then the photo shared twice, its reward claimed once.
TEST_F(ResultShareRoadTest, AJourneysResultShowsItsRewardsAndSharesThePhotoWithOneReward) {
    // An ASSERT inside a helper returns only from that helper; this wrapper makes its failure end
    // the test as well.
    ASSERT_NO_FATAL_FAILURE(StartReturningPlayer());
    ASSERT_TRUE(CloseHomePopups()) << output.str();
    const std::string go = "BaseScene/SafeArea/GotoTravelButton";
    const std::string depart = "BaseScene/PlaceHolder/TravelDepartDialog/Window/";
    // The destination and rewards are set before the departure is played, so that this journey is
    // the one that gets them. The last number of each reward is its quantity, here 1 and 25.
    session->Server().Control().SetNextDestination(101);
    session->Server().Control().SetNextRewards({{3, 1, 1}, {7, 0, 25}});
    ASSERT_EQ(Play("# step: departure\n"
                   "waitfor " + go + " interactable 60\n"
                   "tap " + go + "\n"
                   "waitfor dialog TravelDepartDialog 10\n"
                   "tap " + depart + "SkipTicketToggle\n"
                   "tap " + depart + "OkButton\n"
                   "waitfor BaseScene/SafeArea/AnimParent/SkipticketUseAnim visible 30\n"
                   "waitfor BaseScene/SafeArea/AnimParent/SkipticketUseAnim gone 10\n"),
              Road::kOnBaseScene)
        << output.str();
    auto button = GotoTravelButtonView::Instance();
    ASSERT_TRUE(button);
    // The ticket's animation being gone does not yet mean the journey can be ended; the result
    // script starts only when the button offers the return.
    ASSERT_TRUE(Until([&] { return button->State().Value() == TravelState::Return; }));
    ASSERT_EQ(Play("# step: result\n" + ResultScript() + "wait 2\n"), Road::kOnBaseScene) << output.str();
    auto dialog = host::GameObject::FindObjectOfType<TravelResultDialog>();
    ASSERT_TRUE(dialog);
    // A task that was never started is not valid and counts as ended, so waiting on it can't hang.
    const auto ended = [](const host::Task<void>& task) { return !task.IsValid() || task.IsCompleted(); };
    // The dialog is found before its contents are complete. Reading badges and marks earlier could
    // catch slots that are still being filled.
    ASSERT_TRUE(Until([&] {
        return ended(dialog->Creating()) && ended(dialog->RewardsLoading()) && ended(dialog->FeaturesLoading());
    }));
    // Returns a marker for an inactive badge, so that a hidden slot can't pass for one with an old
    // or empty label.
    const auto badge = [&](std::size_t slot) {
        const auto& b = dialog->_rewardQuantity.at(slot);
        return b->ActiveSelf() ? b->GetComponentInChildren<host::Text>(true)->text() : std::string("(hidden)");
    };
    // The slots run opposite to the order in which the rewards were set: 25 comes first, then 1,
    // and the third slot has no reward to show.
    EXPECT_EQ(badge(0), "×25");
    EXPECT_EQ(badge(1), "×1");
    EXPECT_EQ(badge(2), "(hidden)");
    EXPECT_TRUE(dialog->_rewardItemNewIconAnimator[0]->gameObject().ActiveSelf()) << "a first souvenir";
    EXPECT_TRUE(dialog->_photoIconUpdate->ActiveSelf()) << "the share reward is open";

    // The share: the sheet gets the text, no link and the 512×384 PNG; the reward follows.
    const auto shares = host::ShareSheet::Requests().size();
    ASSERT_EQ(Play("# step: share\n"
                   "tap BaseScene/PlaceHolder/TravelResultDialog/Window/PhotoButton\n"
                   "waitfor dialog PhotoUploadRewardDialog 30\n"),
              Road::kOnBaseScene)
        << output.str();
    // Compared with the count taken before the tap, so requests from earlier do not matter.
    ASSERT_EQ(host::ShareSheet::Requests().size(), shares + 1);
    const auto shared = host::ShareSheet::Requests().back();
    // The destination's name in the player's language (English on this road).
    EXPECT_NE(shared.text.find("Harbour"), std::string::npos) << shared.text;
    ASSERT_TRUE(APIServer::InvaiteCode);
    EXPECT_NE(shared.text.find(*APIServer::InvaiteCode), std::string::npos) << shared.text;
    EXPECT_EQ(shared.link, "");
    EXPECT_TRUE(shared.filePath.ends_with("Photo/photo.png")) << shared.filePath;
    // The first 24 bytes of a PNG are enough: an 8-byte signature, the header chunk's length and
    // type, then width at byte 16 and height at byte 20.
    std::ifstream png(shared.filePath, std::ios::binary);
    std::vector<unsigned char> head(24);
    png.read(reinterpret_cast<char*>(head.data()), 24);
    // The stream fails both when the file can't be opened and when it holds fewer than 24 bytes.
    ASSERT_TRUE(png) << "the share file is there";
    // PNG stores its numbers with the highest byte first. A width of 512 is the bytes 0, 0, 2, 0,
    // and 2 shifted by 8 gives 512; a height of 384 is 0, 0, 1, 128, so 256 + 128.
    const auto be32 = [&](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
    EXPECT_EQ(be32(16), 512);
    EXPECT_EQ(be32(20), 384);
    EXPECT_EQ(Requests("/home/accept_sns_reward"), 1);
    EXPECT_FALSE(dialog->_photoIconUpdate->ActiveSelf());
    // The reward dialog is closed first, then the same photo button starts the second share.
    ASSERT_EQ(Play("wait 1\n"
                   "tap BaseScene/PlaceHolder/PhotoUploadRewardDialog/Window/OkButton\n"
                   "waitfor BaseScene/PlaceHolder/PhotoUploadRewardDialog gone 10\n"
                   "# step: second share\n"
                   "tap BaseScene/PlaceHolder/TravelResultDialog/Window/PhotoButton\n"),
              Road::kOnBaseScene)
        << output.str();
    // The second share sends the claim again, so the request count reaches 2. That no second
    // reward is shown is seen below, where the result dialog must be the only one open after the
    // share has ended.
    ASSERT_TRUE(Until([&] { return Requests("/home/accept_sns_reward") == 2 && ended(dialog->Sharing()); }));
    ASSERT_EQ(Play("wait 2\n"
                   "expect dialogs TravelResultDialog\n"),
              Road::kOnBaseScene)
        << output.str();
    // The sheet itself opens on both shares; only the reward is limited to the first.
    EXPECT_EQ(host::ShareSheet::Requests().size(), shares + 2);
}

}  // namespace
}  // namespace Wamelo
