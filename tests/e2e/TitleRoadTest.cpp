// The title screen as a player meets it, against the local game server: the menu's data
// repair downloads the pictures again and gives its button back; the deletion of this
// device's data, with every box ticked, makes the next start a new player in the default
// room while the old account stays on the server. And a first start that watches the
// opening movie: the skip button comes two seconds into the movie and the game goes on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/wamelo/Road.h"
#include "devserver/Controls.h"
#include "game/app/media/StreamingMovie.h"
#include "game/foundation/language/Configure.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/home/editor/DecoPresetManager.h"
#include "game/home/editor/HomeDecoData.h"
#include "game/journey/travel/TutorialManager.h"
#include "game/session/APIServer.h"
#include "host/player/ScriptedPlayer.h"
#include "host/settings/Settings.h"
#include "host/ui/Selectable.h"
#include "host/video/VideoPlayer.h"
#include "tests/e2e/RoadFixture.h"

namespace Wamelo {
namespace {

using SaveId = SaveDataManager::SaveId;

constexpr const char* kMenu = "Canvas/TitleMenu/MenuContent";
constexpr const char* kDialogs = "Canvas/PlaceHolder";
constexpr const char* kHomeRoom = "BaseScene/HomeBG/HomeSubscene/RoomBackground/Room";

class TitleRoadTest : public testing::RoadFixture {
protected:
    void TearDown() override {
        host::Settings::ClearOverride(StreamingMovie::VideoServerSetting);
        RoadFixture::TearDown();
    }
    void Step(const std::string& script) { ASSERT_EQ(Play(script), Road::kOnBaseScene) << output.str(); }
    // Steps that end on the title, where the road's end (the base scene) is not reached.
    void OnTitle(const std::string& script) {
        const std::size_t from = output.str().size();
        ASSERT_EQ(Play(script + "expect scene Scene/TitleScene\n"), Road::kStepFailed) << output.str();
        const std::string said = output.str().substr(from);
        ASSERT_EQ(said.find("the road stopped"), std::string::npos) << said;
        ASSERT_NE(said.find("the road ended off the base scene"), std::string::npos) << said;
    }
    static bool Usable(const std::string& path) {
        auto button = host::ScriptedPlayer::Find(path)->GetComponent<host::Button>();
        return button && button->interactable();
    }
    // The bundles the server has sent since its log was last cleared, in order.
    std::vector<std::string> BundleDownloads() {
        std::vector<std::string> out;
        for (const auto& r : session->Server().Control().Requests())
            if (r.Path.rfind("/assets/", 0) == 0 && r.Path.ends_with(".bundle")) out.push_back(r.Path);
        return out;
    }
};

TEST_F(TitleRoadTest, RepairDownloadsAgainAndADeletedDeviceStartsAsANewPlayerInTheDefaultRoom) {
    ASSERT_EQ(session->Start(), "");
    TutorialManager::SetIsEndTutorial(true);
    Step(ReturningRoadScript());
    ASSERT_TRUE(CloseHomePopups()) << output.str();
    ASSERT_TRUE(APIServer::PlayerId);
    const std::string first = *APIServer::PlayerId;
    constexpr const char* kPictures = "/assets/bundles/pictures.bundle";
    ASSERT_THAT(BundleDownloads(), ::testing::Contains(kPictures)) << "the first start's download";
    ASSERT_EQ(session->Restart(), "");
    // The room this device keeps (written at the title, where no room is open) is furnished apart from the
    // default.
    HomeDecoData furnished = *DecoPresetManager::DefaultRecord();
    (*furnished.decoData->furniturePresetData)[FurnitureType::Wall1] = 10020;
    SaveDataManager::SaveRecordBytes(SaveId::CLS_HOME_DECO_DATA, furnished.Encode());

    session->Server().Control().ClearRequests();
    OnTitle(
        "# step: repair\n"
        "waitfor Canvas/StartButton visible 60\n"
        "tap Canvas/TitleMenu/MenuButton\n"
        "tap " +
        std::string(kMenu) +
        "/DataRepairButton\n"
        "waitfor dialog CommonDialog 30\n"
        "screen\n");
    EXPECT_FALSE(Usable(std::string(kMenu) + "/DataRepairButton")) << "held while the repair runs";
    OnTitle(
        "tap text Yes\n"
        "waitfor Canvas/PlaceHolder/CommonDialog gone 10\n"
        // The size of the pictures to download again, as at a first start.
        "waitfor dialog CommonDialog 30\n"
        "wait 0.5\n"
        "screen\n"
        "tap text Yes\n"
        "waitfor " +
        std::string(kMenu) +
        "/DataRepairButton interactable 60\n"
        "expect dialogs\n");
    EXPECT_THAT(BundleDownloads(), ::testing::Contains(kPictures)) << "the pictures again";
    EXPECT_FALSE(LoadingScreen::Instance()->IsActive()) << "the overlay is off";

    const std::string confirm = std::string(kDialogs) + "/AccountDeleteConfimDialog/Window";
    OnTitle(
        "# step: deletion\n"
        "tap " +
        std::string(kMenu) +
        "/AccountDeleteButton\n"
        "waitfor dialog AccountDeleteDialog 30\n"
        "screen\n"
        "tap " +
        kDialogs +
        "/AccountDeleteDialog/Window/OkButton\n"
        "waitfor dialog AccountDeleteConfimDialog 30\n"
        "tap " +
        confirm +
        "/CheckBox1/Box\n"
        "tap " +
        confirm + "/CheckBox2/Box\n");
    EXPECT_FALSE(Usable(confirm + "/OkButton")) << "one box is still empty";
    OnTitle("tap " + confirm +
            "/CheckBox3/Box\n"
            "tap " +
            confirm +
            "/OkButton\n"
            "waitfor dialog AccountDeleteSuccessDialog 30\n"
            "expect text " +
            kDialogs +
            "/AccountDeleteSuccessDialog/Window/Text \"This device's data was deleted.\"\n"
            "tap " +
            kDialogs +
            "/AccountDeleteSuccessDialog/Window/CloseButton\n"
            "waitfor " +
            kDialogs + "/AccountDeleteSuccessDialog gone 10\n");
    EXPECT_FALSE(SaveDataManager::Exists(SaveId::CLS_HOME_DECO_DATA));
    EXPECT_FALSE(SaveDataManager::LoadString(SaveId::STR_LOGIN_TOKEN));

    Step(
        "# step: a new start\n"
        "tap Canvas/StartButton\n"
        "waitfor dialog TosConfimDialog 30\n"
        "tap text Agree\n"
        "waitfor dialog CommonDialog 30\n"
        "tap text Skip\n"
        "waitfor scene Scene/BaseScene 60\n"
        "waitfor BaseScene/HomeBG/HomeSubscene visible 60\n"
        // A fresh device's home: the first-run tutorial opens.
        "waitfor dialog TutorialDialog 60\n");
    EXPECT_EQ(Requests("/account/create"), 1) << "a new account";
    ASSERT_TRUE(APIServer::PlayerId);
    EXPECT_NE(*APIServer::PlayerId, first);
    EXPECT_TRUE(session->Server().Control().FindAccount(first)) << "the old one stays on the server";
    EXPECT_EQ(host::ScriptedPlayer::SpriteName(std::string(kHomeRoom) + "/Furniture/Wall1"),
              "Sprites/House/Furniture/10010")
        << "the default room";
}

TEST_F(TitleRoadTest, AFirstStartShowsTheTitlePictureOfNoEvent) {
    ASSERT_EQ(session->Start(), "");
    const std::string road = RoadScript();
    OnTitle(road.substr(0, road.find("tap Canvas/StartButton")));
    // No event id is saved yet: the picture of event 0, in the language just chosen.
    EXPECT_TRUE(Until(
        [] { return host::ScriptedPlayer::SpriteName("Canvas/TitleImage") == "Sprites/Event/TITLE_0_EN"; },
        10))
        << host::ScriptedPlayer::SpriteName("Canvas/TitleImage");
}

TEST_F(TitleRoadTest, AFirstStartWatchesTheMovieSkipsItAfterTwoSecondsAndReachesTheHome) {
    // The movie the local server's movie host describes, which the road watches to its end.
    ASSERT_EQ(session->Start(), "");
    std::string road = RoadScript();
    const std::string watched = "tap text Watch\n";
    const auto offer = road.find(watched);
    const auto end = road.find("expect pref BOOL_OPENING_MOVIE true\n", offer);
    ASSERT_NE(offer, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    road.replace(offer, end + std::string("expect pref BOOL_OPENING_MOVIE true\n").size() - offer,
                 "tap text Watch\n"
                 "# step: opening movie\n"
                 "waitfor TitleScene/StreamingMovie visible 10\n"
                 "expect hidden TitleScene/StreamingMovie/SkipButton\n"
                 "wait 1.5\n"
                 "expect hidden TitleScene/StreamingMovie/SkipButton\n"
                 "waitfor TitleScene/StreamingMovie/SkipButton visible 2\n"
                 "screen\n"
                 "tap TitleScene/StreamingMovie/SkipButton\n"
                 "expect pref BOOL_OPENING_MOVIE true\n");
    Step(road);
    EXPECT_TRUE(Requested("/account/login"));
}

}  // namespace
}  // namespace Wamelo
