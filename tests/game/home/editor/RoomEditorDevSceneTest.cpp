// The room editor's development scene played as a player meets it, through the scripted
// player's commands, with the master data, pictures and templates of the local game
// server's sample catalogue.
#if defined(WAMELO_DEV_TOOLS)

#include "game/home/editor/dev/RoomEditorDevScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "devserver/DevServer.h"
#include "devserver/sample/SampleMasterData.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/home/editor/AccessoryTemplates.h"
#include "game/home/editor/DecoDataRepository.h"
#include "game/home/editor/GridManager.h"
#include "game/home/editor/HomeDecoEditData.h"
#include "game/home/editor/MiniInteriorManager.h"
#include "host/assets/Addressables.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/engine/Log.h"
#include "host/engine/SceneManager.h"
#include "host/input/Input.h"
#include "host/player/PlayerScript.h"
#include "host/player/ScriptedPlayer.h"
#include "host/screen/Screen.h"
#include "host/settings/Settings.h"
#include "host/tasks/Awaitables.h"
#include "host/ui/RectTransform.h"
#include "tests/game/support/SampleCatalog.h"

namespace Wamelo {
namespace {

class RoomEditorDevSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        host::Settings::Override("WAMELO_PSK", "test-psk-0123456789abcdef0123456789abcdef");
        host::Settings::Override("WAMELO_SHORT_TAG", "tAg4");
        host::Settings::Override("WAMELO_LONG_TAG", "longtag-1234");
        std::string pattern = (std::filesystem::temp_directory_path() / "editor-dev-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        dir = pattern;
        devserver::DevServerOptions options;
        options.DataDir = dir / "data";
        options.Log = [](const std::string&) {};
        server = std::make_unique<devserver::DevServer>(options);
        server->Start();
        host::Screen::SetResolution(1080, 1920);
        RegisterAccessoryTemplates();
        testing::UseSampleCatalog(*server);
        WameloMasterData::Init(std::make_shared<OpenApi::Model::MasterData>(devserver::sample::BuildMasterData(1)));
        RoomEditorDevScene::Register();
        auto load = host::SceneManager::LoadScene(RoomEditorDevScene::kAddress);
        host::Engine::Instance().RunUntil([&] { return load.IsCompleted(); }, 60);
        ASSERT_TRUE(load.IsCompletedSuccessfully());
    }
    void TearDown() override {
        Reset();
        server.reset();
        host::Settings::ResetForTests();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    static void Reset() {
        host::Engine::ResetForTests();
        host::Input::ResetForTests();
        host::Log::ResetForTests();
        host::ScriptedPlayer::ResetForTests();
        ResourceLoader::ResetForTests();
        host::Addressables::ResetForTests();
        WameloMasterData::ResetForTests();
        DecoDataRepository::ResetForTests();
        MiniInteriorManager::ResetForTests();
        HomeDecoEditData::Initialized();
        host::Screen::ResetForTests();
    }
    // Plays the lines one after another; each must pass.
    static void Play(std::initializer_list<const char*> lines) {
        for (const char* line : lines) {
            const auto reply = host::PlayerScript::RunLine(line);
            ASSERT_EQ(reply.outcome, host::PlayerScript::Outcome::Passed) << line << ": " << reply.text;
        }
    }
    static GridManager& Engine() { return *GridManager::instance; }
    static std::string TilePath(int index) {
        const Tile& t = *Engine().GetTargetTile(index);
        const char* grid = IsWallTile(t.GridTileType()) ? "WallGrid" : "FloorGrid";
        return std::string("Canvas/") + grid + "/Tile" + std::to_string(t.IndexX()) + std::to_string(t.IndexY());
    }

    std::filesystem::path dir;
    std::unique_ptr<devserver::DevServer> server;
};

TEST_F(RoomEditorDevSceneTest, PlaceMoveMirrorAndRemoveAccessories) {
    const std::string t276 = TilePath(276);
    const std::string t291 = TilePath(291);
    ASSERT_EQ(t276, "Canvas/FloorGrid/Tile186");
    // A new 2 x 1 floor piece lands on tile 276 and its neighbour, reserved in blue.
    Play({"tap Canvas/NewFloorAccessory", "waitfor Canvas/Cursor visible 5", "expect visible Canvas/FloorGrid"});
    Play({("expect color " + t276 + " 0 0 1 0.7").c_str(), ("expect color " + t291 + " 0 0 1 0.7").c_str(),
          "expect hidden Canvas/Save"});
    auto floor = MiniInteriorManager::miniInteriorList.back();
    // The cursor sets it: placed in red, grids hidden.
    Play({"tap Canvas/Cursor", "expect log 設置完了処理", "expect hidden Canvas/FloorGrid", "expect visible Canvas/Save",
          ("expect color " + t276 + " 1 0 0 1").c_str()});
    // Floor1 (18, 6) lies behind: layer 0.
    const std::string floorPath = "Canvas/Layer0/FloorInterior";
    EXPECT_EQ(floor->gameObject().Parent()->Name(), "Layer0");

    // Held for a second it lifts (grids shown, its tiles free); one finger drags it onto
    // free tiles and the cursor sets it there.
    // The hold acts through the piece's pointer-down, which the player does not count as a
    // hold's own action: its effect is checked instead.
    Play({"strict off", ("longpress " + floorPath + " 1.1").c_str(), "strict on", "expect visible Canvas/FloorGrid"});
    EXPECT_EQ(floor->gameObject().Parent()->Name(), "ActiveRoot");
    // The finger rests a moment after the drop, as a player's does before the next tap.
    Play({"drag Canvas/ActiveRoot/FloorInterior -120 -40 30", "frames 3"});
    EXPECT_NE(floor->gridIndexId, 276);
    const int moved = floor->gridIndexId;
    ASSERT_GE(moved, 0);
    Play({("expect color " + TilePath(moved) + " 0 0 1 0.7").c_str(), ("expect color " + t276 + " 1 0.85 0 0.7").c_str()});
    Play({"tap Canvas/Cursor", ("expect color " + TilePath(moved) + " 1 0 0 1").c_str()});
    EXPECT_EQ(floor->gridIndexId, moved);

    // A wall piece starts on the left wall, mirrored, and turns plain on the right wall.
    Play({"tap Canvas/NewWallAccessory", "waitfor Canvas/Cursor visible 5", "wait 1"});
    EXPECT_EQ(host::ScriptedPlayer::SpriteName("Canvas/ActiveRoot/WallInterior"), "Sprites/House/Accessory/00004_r");
    const int right = Engine().SearchSizeGrid(5, 4, GridType::Wall1Right, GridStatus::Active);
    const auto wall = Engine().m_TargetActicle;
    const host::Vector2 by = Engine().GetTargetTile(right)->Position() + host::Vector2{0, 20} -
                             host::RectTransform::Of(wall->gameObject())->position();
    Play({("drag Canvas/ActiveRoot/WallInterior " + std::to_string(by.x) + " " + std::to_string(by.y) + " 8").c_str(),
          "wait 1"});
    EXPECT_EQ(host::ScriptedPlayer::SpriteName("Canvas/ActiveRoot/WallInterior"), "Sprites/House/Accessory/00004");
    Play({"frames 3"});
    Play({"tap Canvas/Cursor", "expect hidden Canvas/WallGrid"});

    // Lifted again, a tap in tile 75's rectangle but outside its diamond reaches tile 90,
    // whose diamond is there, and the piece goes to it.
    Play({"strict off", ("longpress Canvas/" + floor->gameObject().Parent()->Name() + "/FloorInterior 1.1").c_str(),
          "strict on", "expect visible Canvas/Remove", "frames 3"});
    const host::Vector2 p = Engine().GetTargetTile(75)->Position() + host::Vector2{40, 15};
    ASSERT_TRUE(host::RectTransform::Of(Engine().GetTargetTile(75)->gameObject())->ContainsScreenPoint(p));
    host::Input::QueueTouchDown(0, p);
    host::Input::QueueTouchUp(0);
    Play({"frames 3"});
    EXPECT_EQ(floor->gridIndexId, 90);
    Play({("expect color " + TilePath(90) + " 1 0 0 1").c_str(), ("expect color " + TilePath(75) + " 1 0.85 0 0.7").c_str()});

    // Removed: gone, and its tiles free again.
    Play({"tap Canvas/Remove", "frames 2", ("expect color " + TilePath(90) + " 1 0.85 0 0.7").c_str(),
          ("expect color " + TilePath(moved) + " 1 0.85 0 0.7").c_str(), "expect hidden Canvas/FloorGrid"});
    EXPECT_FALSE(floor);
    EXPECT_EQ(MiniInteriorManager::miniInteriorList.size(), 1u);
}

}  // namespace
}  // namespace Wamelo

#endif
