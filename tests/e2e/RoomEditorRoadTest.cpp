// The room editor played in this process against the local game server on a 1080 x 2400
// screen: from the home's footer, an accessory from the item list placed, moved and set, a
// wall changed through its list and swapped with the other wall, the thumbnail, save and
// back to the home's room, which a new start restores; a move dropped on the way back. And
// the editor's development scene: a floor piece placed, set, lifted, dragged and set again; a
// wall piece turning with its side of the wall; a tap outside a diamond reaching its
// neighbour; the floor piece removed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/wamelo/Road.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/home/editor/DecoPresetManager.h"
#include "game/home/editor/GridManager.h"
#include "game/home/editor/HomeDecoData.h"
#include "game/home/editor/MiniInteriorManager.h"
#include "game/journey/travel/TutorialManager.h"
#include "host/graphics/ImageConversion.h"
#include "host/graphics/Texture2D.h"
#include "host/prefs/Preferences.h"
#include "host/screen/Screen.h"
#if defined(WAMELO_DEV_TOOLS)
#include "game/home/editor/dev/RoomEditorDevScene.h"
#endif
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

// Scripted taps drive the room editor, and the checks then read the live objects: sprite names,
// MiniInteriorManager::miniInteriorList and the tiles of GridManager. RoomEditorHomeTest reaches
// the editor through the home's footer, so its tests also follow the layout into the stored record
// and back to the home. The development fixture loads the editor's own scene after the road and
// looks at tile colours and touches. Within a test each step builds on the state the step before
// it left, so steps can't be reordered or dropped alone. Scripts end in waits or a few frames
// because the checks after them read state at once.
constexpr const char* kHomeRoom = "BaseScene/HomeBG/HomeSubscene/RoomBackground/Room";
constexpr const char* kEditor = "BaseScene/HomeBG/HomeDecoSubScene";
constexpr const char* kHeader = "BaseScene/PlaceHolder/DecoHeader/Bar";

// The game from a first start to the home, then the editor as a player meets it.
class RoomEditorHomeTest : public testing::RoadFixture {
protected:
    // The base SetUp makes the session, so it comes first. A fatal failure here keeps the test
    // body from running, while TearDown still runs.
    void SetUp() override {
        RoadFixture::SetUp();
        ASSERT_EQ(session->Start(), "");
        host::Screen::SetResolution(1080, 2400);
        // A returning player (the first-run tutorial cleared), offered the picture download
        // before the login.
        TutorialManager::SetIsEndTutorial(true);
        ASSERT_EQ(Play(ReturningRoadScript()), Road::kOnBaseScene) << output.str();
        // The road's script ends as soon as the home is shown, with the login bonus and
        // announcements still to come. They are closed here so that they don't cover the footer
        // button OpenEditor taps.
        ASSERT_TRUE(CloseHomePopups()) << output.str();
        WaitForRoom();
    }
    // A failed ASSERT returns from Step alone: the failure is recorded with the output so far, and
    // the calling test goes on to its next line.
    void Step(const std::string& script) { ASSERT_EQ(Play(script), Road::kOnBaseScene) << output.str(); }
    static std::string In(const char* at, const std::string& rest) { return std::string(at) + "/" + rest; }
    // A snapshot of the placed accessories in the form the stored layout uses, so that whole
    // layouts compare with ==. The first field is always written as 0, which is why expected
    // values begin with 0. Accessory 3, not reversed, on tile 276 reads {0, 276, false, 3}. Empty
    // references are skipped, and the list's order is kept, so it counts in a comparison.
    static std::vector<MiniInteriorPresetData> Placed() {
        std::vector<MiniInteriorPresetData> out;
        for (const auto& a : MiniInteriorManager::miniInteriorList)
            if (a) out.push_back({0, a->gridIndexId, a->Reverse(), a->miniInteriorId});
        return out;
    }
    // The steps that put the item list's first accessory on the first free spot and set it.
    static std::string PlaceFirstAccessoryScript() {
        // Needs the editor's header on screen and no dialog open. The put button sits in a second
        // dialog above the list, so the script waits for the list to go and the cursor to show
        // before it taps the cursor, which sets the piece.
        return "tap " + std::string(kHeader) + "/ItemList\n"
               "waitfor dialog ItemListDialog 30\n"
               "waitfor BaseScene/PlaceHolder/ItemListDialog/Window/Lists/List/ItemPanel visible 30\n"
               "wait 0.5\n"
               "tap BaseScene/PlaceHolder/ItemListDialog/Window/Lists/List/ItemPanel\n"
               "waitfor dialog SouvenirContentDialog 30\n"
               "wait 0.5\n"
               "tap BaseScene/PlaceHolder/SouvenirContentDialog/Window/PutButton\n"
               "waitfor BaseScene/PlaceHolder/ItemListDialog gone 10\n"
               "waitfor " + In(kEditor, "Room/Cursor") + " visible 30\n"
               "tap " + In(kEditor, "Room/Cursor") + "\n"
               "frames 3\n";
    }
    // The steps that lift the floor piece on `layer`, drag it and set it again.
    static std::string MoveFloorPieceScript(const std::string& layer) {
        // A set piece hangs under its layer and a lifted one under ActiveRoot, so the long press
        // and the drag name different paths for the same piece. Callers must read `layer` while
        // the piece is still set.
        return "strict off\n"
               "longpress " + In(kEditor, "Room/" + layer + "/FloorInterior") + " 1.1\n"
               "strict on\n"
               "drag " + In(kEditor, "Room/ActiveRoot/FloorInterior") + " -120 -40 30\n"
               "frames 3\n"
               "tap " + In(kEditor, "Room/Cursor") + "\n"
               "frames 3\n";
    }
    // The room an earlier visit left, as stored on the device, and the editor opened on it.
    void OpenEditorOn(const HomeDecoData& record) {
        // The order counts: the record is stored, then what the preset manager kept from the home
        // SetUp opened is dropped, and then the editor opens and shows the record.
        SaveDataManager::SaveRecordBytes(SaveDataManager::SaveId::CLS_HOME_DECO_DATA, record.Encode());
        DecoPresetManager::ResetForTests();
        OpenEditor();
    }
    void OpenEditor() {
        Step("# step: the footer's decoration\n"
             "tap BaseScene/SafeArea/MainFooter/HomeDecoButton\n"
             "waitfor " + std::string(kHeader) + "/ItemList visible 60\n");
        // The header's buttons can be visible before the room is restored. WaitForRoom polls up to
        // 240 times 0.25 s, 60 s in all, and running out is no failure in itself; the caller's
        // checks on the room have to tell.
        WaitForRoom();
    }

};

// One visit carried through to the end: the accessory goes from tile 276 to `moved`, Wall1 from
// 10010 to 10020 and, by the swap, on to Wall2. The saved result is compared at the home and again
// after a restart.
TEST_F(RoomEditorHomeTest, APlayerFurnishesTheRoomAndFindsItAtHomeAndAfterARestart) {
    EXPECT_EQ(host::ScriptedPlayer::SpriteName(In(kHomeRoom, "Furniture/Wall1")), "Sprites/House/Furniture/10010");
    EXPECT_EQ(host::ScriptedPlayer::SpriteName(In(kHomeRoom, "Furniture/Bed2")), "Sprites/House/Furniture/10007");
    EXPECT_TRUE(MiniInteriorManager::miniInteriorList.empty()) << "the default room has no accessories";
    OpenEditor();

    // The inventory lists the player's own accessories: the first is accessory 3.
    Step("# step: an accessory from the item list\n" + PlaceFirstAccessoryScript());
    // An ASSERT, since the lines below index element 0 and an empty list has none.
    ASSERT_EQ(Placed().size(), 1u);
    EXPECT_EQ(Placed()[0].gridIndex, 276) << "the first spot";
    // The reference is kept across the move: the same object is lifted and set again, so its
    // gridIndexId later gives the new tile.
    auto piece = MiniInteriorManager::miniInteriorList[0];
    const std::string layer = piece->gameObject().Parent()->Name();

    Step("# step: lifted, dragged, dropped and set\n" + MoveFloorPieceScript(layer));
    // The tile the drag ends on is read, not fixed in the test. It has to differ from 276, and it
    // is the value the home must show later.
    const int moved = piece->gridIndexId;
    EXPECT_NE(moved, 276);
    EXPECT_FALSE(piece->m_active);

    Step("# step: a new Wall1 through its button and list\n"
         "tap " + In(kEditor, "ChangeButtonsRoot/ChangeButtons/ChangeWall1") + "\n"
         "waitfor dialog FurnitureListDialog 30\n"
         "frames 2\n"
         "tap BaseScene/PlaceHolder/FurnitureListDialog/Window/List/Furniture10020\n"
         "tap BaseScene/PlaceHolder/FurnitureListDialog/Window/CloseButton\n"
         "waitfor BaseScene/PlaceHolder/FurnitureListDialog gone 10\n"
         "wait 1\n");
    EXPECT_EQ(host::ScriptedPlayer::SpriteName(In(kEditor, "Room/Furniture/Wall1")), "Sprites/House/Furniture/10020");
    // The new wall's picture changes with its side: 10020 on Wall1 becomes 10021 on Wall2, while
    // Wall1 shows 10010 again. Carrying the same number across would fail the Wall2 check.
    Step("# step: the swap area exchanges the walls\n"
         "tap " + In(kEditor, "Room/ChangeArea") + "\n"
         "wait 1\n");
    EXPECT_EQ(host::ScriptedPlayer::SpriteName(In(kEditor, "Room/Furniture/Wall1")), "Sprites/House/Furniture/10010");
    EXPECT_EQ(host::ScriptedPlayer::SpriteName(In(kEditor, "Room/Furniture/Wall2")), "Sprites/House/Furniture/10021");

    Step("# step: the thumbnail\n"
         "tap " + std::string(kHeader) + "/Thumbnail\n"
         "frames 3\n"
         "expect visible " + std::string(kHeader) + "/Save\n");
    // The default is an empty byte array, so a thumbnail that was never stored reaches LoadImage
    // with no bytes. The texture starts at 1 x 1, so the 512 x 512 below can come only from the
    // loaded picture.
    const auto png = SaveDataManager::Load<SaveDataManager::Bytes>(SaveDataManager::SaveId::BYTE_ARY_HOME_THUMBNAIL_0, {});
    host::Texture2D thumbnail(1, 1);
    ASSERT_TRUE(host::ImageConversion::LoadImage(thumbnail, png));
    EXPECT_EQ(thumbnail.width(), 512);
    EXPECT_EQ(thumbnail.height(), 512);

    // With everything saved, Back has nothing to ask: the bare `expect dialogs` three frames after
    // the tap checks that no dialog is up. In the two tests below, Back with an unsaved change
    // opens CommonDialog.
    Step("# step: save, then back without a question\n"
         "tap " + std::string(kHeader) + "/Save\n"
         "waitfor dialog CommonDialog 30\n"
         "tap text Yes\n"
         "waitfor BaseScene/PlaceHolder/CommonDialog gone 10\n"
         "tap " + std::string(kHeader) + "/Back\n"
         "frames 3\n"
         "expect dialogs\n"
         "waitfor BaseScene/HomeBG/HomeSubscene visible 60\n");
    WaitForRoom();
    // Accessory 3, not reversed, on the tile where the drag left it.
    const std::vector<MiniInteriorPresetData> home = {{0, moved, false, 3}};
    EXPECT_EQ(Placed(), home);
    ASSERT_TRUE(MiniInteriorManager::miniInteriorList[0]);
    const Tile& anchor = *GridManager::instance->GetTargetTile(moved);
    // The expected layout names a tile but no layer, so the parent is checked on its own: it must
    // be the root that GetTargetRoot works out from the tile's type and its two indexes.
    EXPECT_EQ(MiniInteriorManager::miniInteriorList[0]->gameObject().Parent(),
              MiniInteriorManager::GetTargetRoot(GridType::Floor, anchor.GridTileType(), anchor.IndexX(), anchor.IndexY()));
    EXPECT_EQ(host::ScriptedPlayer::SpriteName(In(kHomeRoom, "Furniture/Wall2")), "Sprites/House/Furniture/10021");

    // A new start of the program on the same data restores the room from the device.
    ASSERT_NO_FATAL_FAILURE(RestartToRoom("second start"));
    EXPECT_EQ(Placed(), home);
    EXPECT_EQ(host::ScriptedPlayer::SpriteName(In(kHomeRoom, "Furniture/Wall1")), "Sprites/House/Furniture/10010");
    EXPECT_EQ(host::ScriptedPlayer::SpriteName(In(kHomeRoom, "Furniture/Wall2")), "Sprites/House/Furniture/10021");
}

// Closing the question on the way back gives up the move, so the home shows the stored tile 276
// and not the one the editor had last.
TEST_F(RoomEditorHomeTest, AMoveDroppedOnTheWayBackLeavesTheStoredLayout) {
    // A stored room with one accessory, as an earlier visit left it.
    HomeDecoData record = *DecoPresetManager::DefaultRecord();
    record.decoData->miniInteriorData->push_back({0, 276, false, 1});
    OpenEditorOn(record);
    ASSERT_EQ(Placed().size(), 1u);
    const std::string layer = MiniInteriorManager::miniInteriorList[0]->gameObject().Parent()->Name();
    Step("# step: one moved\n" + MoveFloorPieceScript(layer));
    // Without a real move the last check would pass with nothing dropped, so the test stops here
    // if the piece is still on 276.
    ASSERT_NE(Placed()[0].gridIndex, 276);
    Step("# step: back, and close the question\n"
         "tap " + std::string(kHeader) + "/Back\n"
         "waitfor dialog CommonDialog 30\n"
         "tap text Close\n"
         "waitfor BaseScene/HomeBG/HomeSubscene visible 60\n");
    WaitForRoom();
    EXPECT_EQ(Placed(), (std::vector<MiniInteriorPresetData>{{0, 276, false, 1}}));
}

// The stored room differs from the default in two ways, a wall and an accessory, and the reset
// must undo both. The piece placed afterwards is accessory 3 and the stored one was accessory 1,
// so the final check tells them apart although both stand on tile 276.
TEST_F(RoomEditorHomeTest, AResetGivesTheDefaultRoomAndAnAnsweredQuestionKeepsTheNewPiece) {
    HomeDecoData record = *DecoPresetManager::DefaultRecord();
    (*record.decoData->furniturePresetData)[FurnitureType::Wall1] = 10020;
    record.decoData->miniInteriorData->push_back({0, 276, false, 1});
    OpenEditorOn(record);
    ASSERT_EQ(Placed().size(), 1u);
    // Shows that the stored wall reached the editor; otherwise finding 10010 after the reset would
    // prove nothing.
    EXPECT_EQ(host::ScriptedPlayer::SpriteName(In(kEditor, "Room/Furniture/Wall1")), "Sprites/House/Furniture/10020");

    Step("# step: reset\n"
         "tap " + std::string(kHeader) + "/Reset\n"
         "waitfor dialog CommonDialog 30\n"
         "tap text Yes\n"
         "waitfor " + std::string(kHeader) + "/ItemList visible 60\n");
    WaitForRoom();
    EXPECT_TRUE(Placed().empty());
    EXPECT_EQ(host::ScriptedPlayer::SpriteName(In(kEditor, "Room/Furniture/Wall1")), "Sprites/House/Furniture/10010");

    // The reset has freed tile 276, so the new piece lands there again. Yes on the way back keeps
    // the change, where Close in the test above drops it.
    Step("# step: a new piece, then back and keep it\n" + PlaceFirstAccessoryScript() +
         "tap " + std::string(kHeader) + "/Back\n"
         "waitfor dialog CommonDialog 30\n"
         "tap text Yes\n"
         "waitfor BaseScene/HomeBG/HomeSubscene visible 60\n");
    WaitForRoom();
    EXPECT_EQ(Placed(), (std::vector<MiniInteriorPresetData>{{0, 276, false, 3}}));
    EXPECT_EQ(host::ScriptedPlayer::SpriteName(In(kHomeRoom, "Furniture/Wall1")), "Sprites/House/Furniture/10010");
}

#if defined(WAMELO_DEV_TOOLS)

// Goes to the development scene after the full first-start road, tutorial included. Paths
// therefore start at Canvas and not at BaseScene.
class RoomEditorRoadTest : public testing::RoadFixture {
protected:
    void SetUp() override {
        RoadFixture::SetUp();
        ASSERT_EQ(session->Start(), "");
        ASSERT_EQ(Play(RoadScript()), Road::kOnBaseScene) << output.str();
        auto load = host::SceneManager::LoadScene(RoomEditorDevScene::kAddress);
        // The load advances only while frames run, so the engine is run until it has completed. A
        // completed load may still have failed, hence the second question.
        host::Engine::Instance().RunUntil([&] { return load.IsCompleted(); }, 600);
        ASSERT_TRUE(load.IsCompletedSuccessfully());
    }
    // Plays a step of the editor; the road's verdict (not on the base scene) is not asked.
    void Step(const std::string& script) {
        // The output grows over the whole test, so only the text added by this script is searched
        // and an earlier failure isn't reported again. These are EXPECTs: the test goes on after a
        // failed line.
        const std::size_t before = output.str().size();
        Play(script);
        const std::string added = output.str().substr(before);
        EXPECT_EQ(added.find("fail: line"), std::string::npos) << added;
        EXPECT_EQ(added.find("error: line"), std::string::npos) << added;
    }
    static GridManager& Engine() { return *GridManager::instance; }
    // The two indexes are joined with nothing between them: a floor tile with indexes 3 and 12 is
    // "Canvas/FloorGrid/Tile312". The index must name an existing tile, as the result is
    // dereferenced unchecked.
    static std::string TilePath(int index) {
        const Tile& t = *Engine().GetTargetTile(index);
        const char* grid = IsWallTile(t.GridTileType()) ? "WallGrid" : "FloorGrid";
        return std::string("Canvas/") + grid + "/Tile" + std::to_string(t.IndexX()) + std::to_string(t.IndexY());
    }
};

// The floor piece goes from tile 276 to `moved`, then to 90, and is removed; the wall piece set in
// between stays.
TEST_F(RoomEditorRoadTest, PlaceMoveMirrorTapAndRemove) {
    // Endings for `expect color` lines, each with its leading space and line break. Blue marks
    // tiles under a piece not yet set, red those a set piece holds, and `free` those nothing
    // stands on.
    const std::string blue = " 0 0 1 0.7\n", red = " 1 0 0 1\n", free = " 1 0.85 0 0.7\n";
    // The new piece covers more than one tile, so both 276 and 291 are blue. Setting it hides the
    // grid, yet the colour of a tile can still be checked.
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
    // Lifting and moving the piece gives up its old tile: 276 is free before the piece is set at
    // its new place.
    Step("# step: set it on the free tiles\n"
         "expect color " + TilePath(moved) + blue + "expect color " + TilePath(276) + free +
         "tap Canvas/Cursor\n"
         "expect color " + TilePath(moved) + red);

    Step("# step: a new wall piece on the left wall\n"
         "tap Canvas/NewWallAccessory\n"
         "waitfor Canvas/Cursor visible 10\n"
         "wait 2\n");
    EXPECT_EQ(host::ScriptedPlayer::SpriteName("Canvas/ActiveRoot/WallInterior"), "Sprites/House/Accessory/00004_r");
    // A negative result is no tile, so the test stops before using it as an index.
    const int right = Engine().SearchSizeGrid(5, 4, GridType::Wall1Right, GridStatus::Active);
    ASSERT_GE(right, 0);
    // The drag takes a distance, not a target, so the piece's present position is subtracted. With
    // the tile at (700, 900) and the piece at (300, 1000), the drag is (700, 920) - (300, 1000) =
    // (400, -80).
    const host::Vector2 by = Engine().GetTargetTile(right)->Position() + host::Vector2{0, 20} -
                             host::RectTransform::Of(Engine().m_TargetActicle->gameObject())->position();
    Step("# step: dragged to the right wall\n"
         "drag Canvas/ActiveRoot/WallInterior " + std::to_string(by.x) + " " + std::to_string(by.y) + " 30\n"
         "wait 2\n");
    // The picture loses its _r on the other side of the wall, so the piece turned during the drag,
    // before it was set.
    EXPECT_EQ(host::ScriptedPlayer::SpriteName("Canvas/ActiveRoot/WallInterior"), "Sprites/House/Accessory/00004");
    Step("frames 3\ntap Canvas/Cursor\nexpect hidden Canvas/WallGrid\n");

    Step("# step: lift the floor piece and tap beside a diamond\n"
         "strict off\n"
         "longpress Canvas/Layer0/FloorInterior 1.1\n"
         "strict on\n"
         "expect visible Canvas/Remove\n"
         "frames 3\n");
    // The touch lands (40, 15) away from the position of tile 75 and must count for its neighbour,
    // tile 90. It is queued as a raw point because a script's tap names an object; the frames that
    // follow handle the down and the up.
    const host::Vector2 p = Engine().GetTargetTile(75)->Position() + host::Vector2{40, 15};
    host::Input::QueueTouchDown(0, p);
    host::Input::QueueTouchUp(0);
    Step("frames 3\n");
    EXPECT_EQ(floor->gridIndexId, 90);
    // Both the tile the piece was just moved to and the one it was last set on must be free after
    // the removal.
    Step("# step: remove it\n"
         "tap Canvas/Remove\n"
         "frames 2\n"
         "expect color " + TilePath(90) + free + "expect color " + TilePath(moved) + free);
    // The reference turns empty once the object is destroyed, and the one entry left in the list
    // is the wall piece.
    EXPECT_FALSE(floor);
    EXPECT_EQ(MiniInteriorManager::miniInteriorList.size(), 1u);
}

#endif

}  // namespace
}  // namespace Wamelo
