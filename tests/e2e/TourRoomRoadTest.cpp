// The screens of the room, visited once in each interface language: the decoration editor's
// furniture list, and the TV with a channel opened, paid with a ticket and its reward shown.
#include <gtest/gtest.h>

#include <string>

#include "devserver/Controls.h"
#include "game/home/editor/DecoPresetManager.h"
#include "game/items/CommercialButton.h"
#include "host/engine/GameObject.h"
#include "tests/e2e/TourFixture.h"

namespace Wamelo::tour {
namespace {

class TourRoomRoadTest : public TourRoadTest {};

TEST_P(TourRoomRoadTest, TheFurnitureListAndTheTVsChannelsReadInTheLanguage) {
    ASSERT_NO_FATAL_FAILURE(ReturningHome());
    // Two ad-skip tickets, to pay for a channel.
    session->Server().Control().SetOwnedItems(*APIServer::PlayerId, 2, {{10001, 2}});
    ASSERT_NO_FATAL_FAILURE(ReturnLater());

    const std::string footer = kFooter, dialogs = kDialogs;
    const std::string editor = "BaseScene/HomeBG/HomeDecoSubScene";
    ASSERT_TRUE(Tour(Lines({
        "# step: decoration editor",
        "tap " + footer + "/HomeDecoButton",
        "waitfor " + dialogs + "/DecoHeader/Bar/ItemList visible 60",
    }))) << output.str();
    // The room on screen restored and the overlay off: the editor takes taps.
    ASSERT_TRUE(Until([] {
        const auto presets = host::GameObject::FindObjectOfType<DecoPresetManager>();
        const auto loading = LoadingScreen::Instance();
        return presets && presets->m_isInitComplate && loading && !loading->IsActive();
    })) << output.str();
    const std::string list = dialogs + "/FurnitureListDialog";
    ASSERT_TRUE(Tour(Lines({
        "# step: furniture list",
        "tap " + editor + "/ChangeButtonsRoot/ChangeButtons/ChangeWall1",
        "waitfor dialog FurnitureListDialog 30",
        "wait 1",
        "screen",
        "ink " + list,
        "tap " + list + "/Window/CloseButton",
        "waitfor " + list + " gone 10",
        "wait 0.5",
        "back",
        "waitfor BaseScene/HomeBG/HomeSubscene visible 30",
    }))) << output.str();
    ASSERT_TRUE(Settled()) << output.str();

    const std::string tv = dialogs + "/TVDialog/Window", confirm = dialogs + "/ConfirmCMWatchDialog/Window";
    ASSERT_TRUE(Tour(Lines({
        "# step: TV",
        "tap " + footer + "/CMButton",
        "waitfor dialog TVDialog 10",
        "waitfor " + tv + "/Channel2 interactable 10",
    }))) << output.str();
    // The footer's button holds the base scene's buttons until its action has run to its end,
    // and a channel's tap meanwhile is dropped.
    ASSERT_TRUE(FramesUntil([] { return !BaseScene::_isOnClick; })) << "the base scene's buttons stay held";
    ASSERT_TRUE(Tour(Lines({
        "# step: a channel opened",
        "tap " + tv + "/Channel2",
        "waitfor dialog ConfirmCMWatchDialog 10",
        "waitfor " + confirm + "/SkipButton interactable 10",
        "wait 0.5",
        "screen",
        "ink " + dialogs + "/ConfirmCMWatchDialog",
        "# step: the channel's reward",
        "tap " + confirm + "/SkipButton",
        "waitfor dialog RewardDialog 30",
        "wait 1",
        "screen",
        "ink " + dialogs + "/RewardDialog",
        "tap " + dialogs + "/RewardDialog/Window/OkButton",
        "waitfor dialog TVDialog 10",
    }))) << output.str();
    // Watched, the channel locks with the time until it opens again.
    ASSERT_TRUE(Until([] {
        for (const auto& channel : host::GameObject::FindObjectsOfType<CommercialButton>())
            if (!channel->_isFooter && channel->_channel == 2) return !channel->_button->IsInteractable();
        return false;
    })) << output.str();
    ASSERT_TRUE(Tour("# step: the channel watched\nwait 0.5\nscreen\nink " + dialogs + "/TVDialog\n"))
        << output.str();
}

INSTANTIATE_TEST_SUITE_P(Languages, TourRoomRoadTest, ::testing::ValuesIn(kLanguages), LanguageName);

}  // namespace
}  // namespace Wamelo::tour
