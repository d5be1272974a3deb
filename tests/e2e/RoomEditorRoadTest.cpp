// The room editor's development scene played in this process after the start-up road, so
// that its master data and pictures come from the local game server: a floor piece placed,
// set, lifted, dragged and set again; a wall piece turning with its side of the wall; a tap
// outside a diamond reaching its neighbour; the floor piece removed.
#if defined(WAMELO_DEV_TOOLS)

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/wamelo/Road.h"
#include "game/home/editor/GridManager.h"
#include "game/home/editor/MiniInteriorManager.h"
#include "game/home/editor/dev/RoomEditorDevScene.h"
#include "game/program/Program.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/engine/SceneManager.h"
#include "host/input/Input.h"
#include "host/player/ScriptedPlayer.h"
#include "host/ui/RectTransform.h"
#include "tests/e2e/RoadFixture.h"

namespace Wamelo {
namespace {

namespace fs = std::filesystem;

class RoomEditorRoadTest : public testing::RoadFixture {
protected:
    void SetUp() override {
        RoadFixture::SetUp();
        ASSERT_EQ(session->Start(), "");
        ASSERT_EQ(Play(ReadFile(WAMELO_ROAD_SCRIPT)), Road::kOnBaseScene) << output.str();
        auto load = host::SceneManager::LoadScene(RoomEditorDevScene::kAddress);
        host::Engine::Instance().RunUntil([&] { return load.IsCompleted(); }, 600);
        ASSERT_TRUE(load.IsCompletedSuccessfully());
    }
    // Plays a step of the editor; the road's verdict (not on the base scene) is not asked.
    void Step(const std::string& script) {
        const std::size_t before = output.str().size();
        Play(script);
        const std::string added = output.str().substr(before);
        EXPECT_EQ(added.find("fail: line"), std::string::npos) << added;
        EXPECT_EQ(added.find("error: line"), std::string::npos) << added;
    }
    static GridManager& Engine() { return *GridManager::instance; }
    static std::string TilePath(int index) {
        const Tile& t = *Engine().GetTargetTile(index);
        const char* grid = IsWallTile(t.GridTileType()) ? "WallGrid" : "FloorGrid";
        return std::string("Canvas/") + grid + "/Tile" + std::to_string(t.IndexX()) + std::to_string(t.IndexY());
    }
};

TEST_F(RoomEditorRoadTest, PlaceMoveMirrorTapAndRemove) {
    const std::string blue = " 0 0 1 0.7\n", red = " 1 0 0 1\n", free = " 1 0.85 0 0.7\n";
    Step("# step: a new floor piece\n"
         "tap Canvas/NewFloorAccessory\n"
         "waitfor Canvas/Cursor visible 10\n"
         "expect color " + TilePath(276) + blue + "expect color " + TilePath(291) + blue +
         "# step: set it\n"
         "tap Canvas/Cursor\n"
         "expect log 設置完了処理\n"
         "expect hidden Canvas/FloorGrid\n"
         "expect color " + TilePath(276) + red);
    auto floor = MiniInteriorManager::miniInteriorList.back();
    ASSERT_TRUE(floor);

    Step("# step: lift it and drag it\n"
         "strict off\n"
         "longpress Canvas/Layer0/FloorInterior 1.1\n"
         "strict on\n"
         "expect visible Canvas/FloorGrid\n"
         "drag Canvas/ActiveRoot/FloorInterior -120 -40 30\n"
         "frames 3\n");
    const int moved = floor->gridIndexId;
    ASSERT_NE(moved, 276);
    Step("# step: set it on the free tiles\n"
         "expect color " + TilePath(moved) + blue + "expect color " + TilePath(276) + free +
         "tap Canvas/Cursor\n"
         "expect color " + TilePath(moved) + red);

    Step("# step: a new wall piece on the left wall\n"
         "tap Canvas/NewWallAccessory\n"
         "waitfor Canvas/Cursor visible 10\n"
         "wait 2\n");
    EXPECT_EQ(host::ScriptedPlayer::SpriteName("Canvas/ActiveRoot/WallInterior"), "Sprites/House/Accessory/00004_r");
    const int right = Engine().SearchSizeGrid(5, 4, GridType::Wall1Right, GridStatus::Active);
    ASSERT_GE(right, 0);
    const host::Vector2 by = Engine().GetTargetTile(right)->Position() + host::Vector2{0, 20} -
                             host::RectTransform::Of(Engine().m_TargetActicle->gameObject())->position();
    Step("# step: dragged to the right wall\n"
         "drag Canvas/ActiveRoot/WallInterior " + std::to_string(by.x) + " " + std::to_string(by.y) + " 30\n"
         "wait 2\n");
    EXPECT_EQ(host::ScriptedPlayer::SpriteName("Canvas/ActiveRoot/WallInterior"), "Sprites/House/Accessory/00004");
    Step("frames 3\ntap Canvas/Cursor\nexpect hidden Canvas/WallGrid\n");

    Step("# step: lift the floor piece and tap beside a diamond\n"
         "strict off\n"
         "longpress Canvas/Layer0/FloorInterior 1.1\n"
         "strict on\n"
         "expect visible Canvas/Remove\n"
         "frames 3\n");
    const host::Vector2 p = Engine().GetTargetTile(75)->Position() + host::Vector2{40, 15};
    host::Input::QueueTouchDown(0, p);
    host::Input::QueueTouchUp(0);
    Step("frames 3\n");
    EXPECT_EQ(floor->gridIndexId, 90);
    Step("# step: remove it\n"
         "tap Canvas/Remove\n"
         "frames 2\n"
         "expect color " + TilePath(90) + free + "expect color " + TilePath(moved) + free);
    EXPECT_FALSE(floor);
    EXPECT_EQ(MiniInteriorManager::miniInteriorList.size(), 1u);
}

}  // namespace
}  // namespace Wamelo

#endif
