/*
 * Follows an accessory through the editor: lifted or newly made, dragged, dropped, and then set,
 * moved on or removed. Dragging only lights tiles, the release reserves them through their status,
 * and the set request turns the reservation into a lasting one. The manager's current accessory,
 * the tile statuses and the shared editor mode carry this state between frames, so most steps need
 * a frame before their effect can be seen. Other tests call the spot search, the restore of saved
 * pieces, the rotation and the draw order directly on grids built for the case.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/foundation/dialogs/CommonDialog.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/dialogs/DialogTemplates.h"
#include "game/foundation/language/LanguageManager.h"
#include "game/home/HomeTemplates.h"
#include "game/home/editor/GridColorData.h"
#include "game/items/ItemTemplates.h"
#include "game/journey/JourneyTemplates.h"
#include "host/assets/Resources.h"
#include "tests/game/home/editor/EditorFixture.h"

namespace Wamelo {
namespace {

using testing::Grid;
using V = host::Vector2;

// A 5 x 4 floor whose tiles stand 100 pixels apart; tile (x, y) has running index 4x + y.
class PlacementTest : public testing::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        host::Clock::SetFrameDelta(0.05);
        Build({Grid(GridType::Floor1, 5, 4, {200, 300}, {100, 100})});
        // The finger's position is kept between moves, so it is put back to its start for each
        // test.
        far = {1000, 1800};
    }
    // Columns hold four tiles and none is deleted, so the formula is exact: (2, 2) is index 10. It
    // does not fit the grids that some tests build in place of this one.
    static int Index(int x, int y) { return 4 * x + y; }
    // A placed accessory standing on its tiles.
    host::Ref<MiniInteriorController> Placed(int anchor, int sizeX, int sizeY, const std::string& name = "Placed") {
        auto a = MakeAccessory(GridType::Floor, sizeX, sizeY, 10001, name);
        a->gridIndexId = anchor;
        // This call takes the footprint's tiles as well as giving the position. It returns (0, 0)
        // and takes nothing when the footprint is not wholly free, so tests must pass a free
        // anchor.
        PutAt(a, manager->MiniInteriorTargetGridSet(sizeX, sizeY, anchor));
        return a;
    }
    // Holds a finger down away from every widget until the accessory follows it.
    void HoldUntilDragging() {
        // Three frames of 0.05 make 0.15 seconds, just past the 0.1 the drag waits for.
        host::Input::QueueTouchDown(0, far);
        Frames(3);
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(HomeDecoEditData::isScreenDrag);
    }
    void MoveFinger(V delta) {
        far += delta;
        host::Input::QueueTouchMove(0, far);
        Frames(1);
    }
    void Release() {
        host::Input::QueueTouchUp(0);
        Frames(2);
    }
    // Drags `a` so that it stands at `target` (the finger's moves are applied unscaled).
    void DragTo(const host::Ref<MiniInteriorController>& a, V target) {
        // The hold comes first because the accessory follows only moves made after the drag has
        // begun. The target is met exactly only without a pinch scale.
        HoldUntilDragging();
        MoveFinger(target - PositionOf(a));
    }
    // Raises the flag that asks for the accessory to be set and lets the manager act on it for one
    // frame. A refused request clears the flag and leaves the mode at Moving.
    void Set() {
        DecoDataRepository::Instance().MiniInteriorSetComplete = true;
        Frames(1);
    }
    // Where an accessory must stand for its snapping probe to sit on the tile.
    V Over(int index) const { return At(index).Position() + V{0, 20}; }

    V far;
};

TEST_F(PlacementTest, TheDragFollowsTheFingerTemperedByThePinchScale) {
    auto pinchObject = host::GameObject::Create("Pinch");
    auto pinch = pinchObject->AddComponent<PinchScalingManager>();
    // The component is off, so its own update does not compete with the scale the test writes.
    pinch->SetEnabled(false);
    manager->m_pinchScalingManager = pinch;
    auto a = Placed(Index(2, 2), 1, 1);
    StartMoving(a, false);
    // The factor is not 1 / scale, which would be about 0.67 at 1.5. The three cases fit 1 -
    // (scale - 1) / 2, so at 1.5 a move of (40, -20) becomes (30, -15).
    const struct {
        float scale, factor;
    } cases[] = {{1, 1}, {2, 0.5f}, {1.5f, 0.75f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        pinch->_scale = c.scale;
        HoldUntilDragging();
        const V before = PositionOf(a);
        MoveFinger({40, -20});
        EXPECT_EQ(PositionOf(a) - before, (V{40 * c.factor, -20 * c.factor}));
        // Each round ends its touch, so the next hold counts from zero and the accessory rests
        // before it is measured again.
        Release();
    }
}

TEST_F(PlacementTest, TheAccessoryFollowsOnlyOnceTheTouchHasLastedLongerThanATenthOfASecond) {
    auto a = Placed(Index(2, 2), 1, 1);
    StartMoving(a, false);
    host::Input::QueueTouchDown(0, far);
    // The limit is strict: at exactly 0.1 seconds the drag has not begun.
    Frames(2);  // 0.1 s
    EXPECT_FALSE(HomeDecoEditData::isScreenDrag);
    Frames(1);
    EXPECT_TRUE(HomeDecoEditData::isScreenDrag);
    // A new touch counts from zero.
    Release();
    EXPECT_FALSE(HomeDecoEditData::isScreenDrag);
    Frames(1);
    EXPECT_EQ(manager->m_touchCount, 0);
}

TEST_F(PlacementTest, SnappingTakesTheNearestFittingTileWithinTheRadiusFromAProbeBelow) {
    auto a = MakeAccessory(GridType::Floor, 1, 1);
    // The search depends on the manager's current accessory, whose kind decides which tiles fit,
    // so it has to be set before any query.
    manager->SetMiniInteriorObj(a);
    const V t = At(Index(1, 1)).Position();
    // The limit works on the squared distance: 38 * 38 + 6 * 6 = 1480 is within it and 38 * 38 + 8
    // * 8 = 1508 is not.
    EXPECT_EQ(manager->IsTargetOnGridTile(t + V{38, 6}), Index(1, 1));  // 1480
    EXPECT_EQ(manager->IsTargetOnGridTile(t + V{38, 8}), -1);           // 1508
    // The point is 70 from tile (1, 1) but only 30 from tile (2, 1), so the neighbour takes it.
    EXPECT_EQ(manager->IsTargetOnGridTile(t + V{70, 0}), Index(2, 1));
    // The probe: an accessory 20 above a tile stands on it.
    manager->OperationMiniInterior(t + V{0, 20}, false, 1, 1);
    EXPECT_TRUE(At(Index(1, 1)).m_lightActive);
    // A wall accessory fits no floor tile.
    auto w = MakeAccessory(GridType::Wall, 1, 1);
    manager->SetMiniInteriorObj(w);
    EXPECT_EQ(manager->IsTargetOnGridTile(t), -1);
}

TEST_F(PlacementTest, OfTwoTilesAtTheSameDistanceTheFirstInTheListWins) {
    // Building again replaces the grid from SetUp. Tile 0 stands at x 200, and tiles 1 and 2 both
    // at x 240 in different grids.
    Build({Grid(GridType::Floor1, 2, 1, {200, 300}, {40, 0}), Grid(GridType::Floor2, 1, 1, {240, 300}, {0, 0})});
    auto a = MakeAccessory(GridType::Floor, 1, 1);
    manager->SetMiniInteriorObj(a);
    // The point is 20 from tiles 0 and 1 alike. A later tile must be strictly nearer to replace an
    // earlier one, so list order breaks ties.
    EXPECT_EQ(manager->IsTargetOnGridTile(At(0).Position() + V{20, 0}), 0);
    // Tiles 1 and 2 stand on the same point.
    EXPECT_EQ(manager->IsTargetOnGridTile(At(1).Position()), 1);
}

TEST_F(PlacementTest, ADropOnAFreeSpotReservesItBlueAndTheSetCursorCommitsIt) {
    auto a = Placed(Index(0, 0), 2, 1);
    // Lifting frees the accessory's own tiles before any search, so they count as open for the
    // next drop.
    StartMoving(a, false);
    EXPECT_EQ(At(Index(0, 0)).gridStatus(), GridStatus::Active);
    DragTo(a, Over(Index(2, 2)));
    // Dragging only highlights.
    EXPECT_TRUE(At(Index(2, 2)).m_lightActive);
    EXPECT_TRUE(At(Index(3, 2)).m_lightActive);
    // The status must not change before the release, or the accessory would block its own path
    // while it is dragged.
    EXPECT_EQ(At(Index(2, 2)).gridStatus(), GridStatus::Active);
    Release();
    for (int cell : {Index(2, 2), Index(3, 2)}) {
        // A reserved tile has the same status as a taken one, and only the colour tells them apart
        // until the set.
        EXPECT_EQ(At(cell).gridStatus(), GridStatus::Inactive);
        EXPECT_EQ(At(cell).m_image->color(), GridColorData::RESERVE_COLOR);
    }
    EXPECT_TRUE(manager->IsPlacementMiniInterior());
    EXPECT_TRUE(a->IsGoodPosition());
    EXPECT_EQ(a->gridIndexId, Index(2, 2));
    // A floor accessory stands on the tile itself after a drop.
    EXPECT_EQ(PositionOf(a), At(Index(2, 2)).Position());
    // The cursor follows the accessory at a fixed offset, measured after the drop has moved it.
    EXPECT_EQ(host::RectTransform::Of(cursor)->position(), (PositionOf(a) + V{-110, -110}));

    Set();
    EXPECT_TRUE(Logged("設置完了処理"));
    EXPECT_EQ(DecoDataRepository::Instance().homeDecoMode, HomeDecoMode::View);
    EXPECT_EQ(At(Index(2, 2)).m_image->color(), GridColorData::INACTIVE_COLOR);
    // This reports an open reservation only. After the set it is false although the tiles stay
    // Inactive, so a later reset of the reservation can't free them.
    EXPECT_FALSE(manager->IsPlacementMiniInterior());
    EXPECT_FALSE(cursor->ActiveSelf());
    EXPECT_TRUE(saveButton->ActiveSelf());
    // Floor1 (2, 2) is in front: layer 1.
    EXPECT_EQ(a->gameObject().Parent(), layer1);
    // The mode turns to View in the frame of the set, and the grids, the target and the move flag
    // are cleared one frame later.
    Frames(1);
    EXPECT_FALSE(HomeDecoEditData::MoveModeActive);
    EXPECT_FALSE(floorGrid->ActiveSelf());
    EXPECT_FALSE(manager->m_TargetActicle);
    EXPECT_FALSE(a->m_active);
    // The record shows the change buttons turned off when the move began and on again when it
    // ended.
    EXPECT_EQ(changeButtons, (std::vector<bool>{false, true}));
}

TEST_F(PlacementTest, APartlyTakenSpotShowsRedCannotBeSetAndIsGivenBackWithoutTouchingTheOther) {
    // Takes the right half of the 2 x 1 spot at (2, 2), so the drop finds one free cell and one
    // taken.
    auto other = Placed(Index(3, 2), 1, 1, "Other");
    auto a = Placed(Index(0, 0), 2, 1);
    StartMoving(a, false);
    DragTo(a, Over(Index(2, 2)));
    EXPECT_TRUE(At(Index(2, 2)).m_lightActive);
    EXPECT_FALSE(At(Index(3, 2)).m_lightActive);
    Release();
    // Only the free cell is marked InPossible. The taken one keeps its status, because it belongs
    // to the other accessory and must survive when the blocked drop is given back.
    EXPECT_EQ(At(Index(2, 2)).gridStatus(), GridStatus::InPossible);
    EXPECT_EQ(At(Index(2, 2)).m_image->color(), GridColorData::IN_POSSIBLE_SPACE_COLOR);
    EXPECT_EQ(At(Index(3, 2)).gridStatus(), GridStatus::Inactive);
    EXPECT_FALSE(a->IsGoodPosition());

    Set();
    EXPECT_EQ(DecoDataRepository::Instance().homeDecoMode, HomeDecoMode::Moving);
    // The refused request must be cleared, or it would set the accessory by itself after the next
    // good drop.
    EXPECT_FALSE(DecoDataRepository::Instance().MiniInteriorSetComplete);
    EXPECT_FALSE(Logged("設置完了処理"));

    // The new footprint is (0, 3) and (1, 3), both free. Moving there has to return (2, 2) to
    // Active while (3, 2) stays with the other accessory.
    DragTo(a, Over(Index(0, 3)));
    Release();
    EXPECT_EQ(At(Index(2, 2)).gridStatus(), GridStatus::Active);
    EXPECT_EQ(At(Index(3, 2)).gridStatus(), GridStatus::Inactive);
    EXPECT_EQ(At(Index(0, 3)).gridStatus(), GridStatus::Inactive);
    EXPECT_EQ(At(Index(1, 3)).gridStatus(), GridStatus::Inactive);
    EXPECT_TRUE(a->IsGoodPosition());
    (void)other;
}

TEST_F(PlacementTest, ALiftedAccessoryCanBeDroppedBackOnItsOwnSpot) {
    auto a = Placed(Index(1, 1), 2, 2);
    StartMoving(a, false);
    // All four cells of the 2 x 2 footprint must be freed, not only the anchor. A cell left taken
    // would turn the drop on its own spot into a blocked one.
    for (int cell : {Index(1, 1), Index(2, 1), Index(1, 2), Index(2, 2)})
        EXPECT_EQ(At(cell).gridStatus(), GridStatus::Active);
    // The extra (5, 5) puts the probe at a squared distance of 50 from the tile, well within the
    // snapping limit.
    DragTo(a, Over(Index(1, 1)) + V{5, 5});
    Release();
    EXPECT_TRUE(a->IsGoodPosition());
    Set();
    for (int cell : {Index(1, 1), Index(2, 1), Index(1, 2), Index(2, 2)})
        EXPECT_EQ(At(cell).gridStatus(), GridStatus::Inactive);
    EXPECT_EQ(a->gridIndexId, Index(1, 1));
}

TEST_F(PlacementTest, ReleasingFarFromEveryTileKeepsTheAccessoryWhereItIsAndGivesTheSpotBack) {
    auto a = Placed(Index(0, 0), 1, 1);
    StartMoving(a, false);
    DragTo(a, Over(Index(2, 2)));
    Release();
    ASSERT_EQ(At(Index(2, 2)).gridStatus(), GridStatus::Inactive);
    // The first drop left a reservation on (2, 2). This second drop finds no tile, so the
    // reservation must go without a new one taking its place.
    DragTo(a, {900, 1500});
    Release();
    // The accessory is neither snapped nor sent back to its last spot.
    EXPECT_EQ(PositionOf(a), (V{900, 1500}));
    EXPECT_EQ(At(Index(2, 2)).gridStatus(), GridStatus::Active);
    EXPECT_FALSE(manager->IsPlacementMiniInterior());
    Set();
    // Without a reservation there is nothing to set, so the request is refused and the move goes
    // on.
    EXPECT_EQ(DecoDataRepository::Instance().homeDecoMode, HomeDecoMode::Moving);
}

TEST_F(PlacementTest, ADropWithNoFreeCellIsRefusedAndLogged) {
    Placed(Index(2, 2), 1, 1, "Other");
    auto a = Placed(Index(0, 0), 1, 1);
    StartMoving(a, false);
    DragTo(a, Over(Index(2, 2)));
    Release();
    EXPECT_TRUE(Logged("置けない"));
    // With no free cell at all nothing is reserved, unlike the partly taken spot, which keeps its
    // free cell as InPossible.
    EXPECT_FALSE(a->IsGoodPosition());
    EXPECT_FALSE(manager->IsPlacementMiniInterior());
    EXPECT_EQ(At(Index(2, 2)).gridStatus(), GridStatus::Inactive);
}

TEST_F(PlacementTest, RemovingTheMovingAccessoryDestroysItAndFreesItsTiles) {
    auto a = Placed(Index(1, 1), 1, 1);
    StartMoving(a, false);
    DragTo(a, Over(Index(3, 1)));
    Release();
    manager->OnRemoveClick();
    // The accessory is destroyed and move mode wound down by the end of this frame.
    Frames(1);
    // The ref turns empty once its object is destroyed, so it also shows that the accessory is
    // gone.
    EXPECT_FALSE(a);
    EXPECT_TRUE(MiniInteriorManager::miniInteriorList.empty());
    EXPECT_EQ(At(Index(3, 1)).gridStatus(), GridStatus::Active);
    // The first tile was freed at the lift and the second by the removal, so neither may stay
    // taken.
    EXPECT_EQ(At(Index(1, 1)).gridStatus(), GridStatus::Active);
    EXPECT_FALSE(HomeDecoEditData::MoveModeActive);
    EXPECT_EQ(DecoDataRepository::Instance().homeDecoMode, HomeDecoMode::View);
    EXPECT_FALSE(floorGrid->ActiveSelf());
    EXPECT_TRUE(saveButton->ActiveSelf());
}

TEST_F(PlacementTest, ATargetDestroyedElsewhereEndsMoveMode) {
    auto a = Placed(Index(1, 1), 1, 1);
    StartMoving(a, false);
    DragTo(a, Over(Index(3, 1)));
    Release();
    // This goes past OnRemoveClick, so the manager has to notice the lost target in its next frame
    // and give the reservation back by itself.
    host::DestroyImmediate(a->GameObjectRef());
    Frames(1);
    EXPECT_FALSE(HomeDecoEditData::MoveModeActive);
    EXPECT_EQ(At(Index(3, 1)).gridStatus(), GridStatus::Active);
    EXPECT_EQ(DecoDataRepository::Instance().homeDecoMode, HomeDecoMode::View);
    EXPECT_FALSE(floorGrid->ActiveSelf());
}

TEST_F(PlacementTest, RestoringASavedAccessoryTakesItsFootprintOnlyWhenItIsWhollyFree) {
    // A 2 x 1 footprint at (1, 0) covers (1, 0) and (2, 0). The call takes both and returns the
    // place for the accessory.
    EXPECT_EQ(manager->MiniInteriorTargetGridSet(2, 1, Index(1, 0)), At(Index(1, 0)).Position());
    EXPECT_EQ(At(Index(2, 0)).gridStatus(), GridStatus::Inactive);
    host::Log::ClearCapture();
    const auto before = Statuses();
    // The footprint needs (0, 0) and (1, 0), and the second is taken by now. The check is all or
    // nothing: (0, 0) stays free and the result is the zero vector.
    EXPECT_EQ(manager->MiniInteriorTargetGridSet(2, 1, Index(0, 0)), (V{0, 0}));
    EXPECT_TRUE(Logged("2Y1←サイズ0"));
    EXPECT_EQ(Statuses(), before);
    // Past the grid's edge, and outside the list.
    EXPECT_EQ(manager->MiniInteriorTargetGridSet(2, 1, Index(4, 3)), (V{0, 0}));
    EXPECT_EQ(manager->MiniInteriorTargetGridSet(1, 1, 57), (V{0, 0}));
    EXPECT_TRUE(Logged("1Y1←サイズ57"));
    EXPECT_EQ(Statuses(), before);
}

TEST_F(PlacementTest, RotationReReservesTheSpotByHowMuchOfItIsFree) {
    auto a = MakeAccessory(GridType::Floor, 2, 1);
    manager->SetMiniInteriorObj(a);
    Placed(Index(3, 0), 1, 1, "Other");
    // Cell (2, 0) is free and (3, 0) taken. The position is still returned so that the turned
    // accessory can be shown, but m_isPossibleSet keeps it from being set.
    EXPECT_EQ(manager->RotationOperationMiniInterior(Index(2, 0), false, 2, 1), At(Index(2, 0)).Position());
    EXPECT_FALSE(manager->m_isPossibleSet);
    EXPECT_EQ(At(Index(2, 0)).gridStatus(), GridStatus::InPossible);
    // Clears the blocked reservation, so the next call starts without cells left from this one.
    manager->ResetGridStatusActive();
    EXPECT_EQ(manager->RotationOperationMiniInterior(Index(0, 0), false, 2, 1), At(Index(0, 0)).Position());
    EXPECT_TRUE(manager->m_isPossibleSet);
    EXPECT_EQ(At(Index(1, 0)).m_image->color(), GridColorData::RESERVE_COLOR);
    // A recognisable position: when no cell is free or the anchor is -1, the call answers with
    // where the accessory already stands.
    PutAt(a, {10, 10});
    EXPECT_EQ(manager->RotationOperationMiniInterior(Index(3, 0), false, 1, 1), (V{10, 10}));
    EXPECT_FALSE(manager->IsPlacementMiniInterior());
    EXPECT_EQ(manager->RotationOperationMiniInterior(-1, false, 1, 1), (V{10, 10}));
}

// The first free spot of a new accessory; a dialog root for the message when there is none.
class FirstSpotTest : public testing::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // Templates, dialogs and language are shared between tests, so the old state is dropped
        // before the templates are registered and the texts loaded.
        host::Resources::ResetForTests();
        DialogManager::ResetForTests();
        RegisterDialogTemplates();
        RegisterItemTemplates();
        RegisterJourneyTemplates();
        RegisterHomeTemplates();
        WameloMasterData::Init({{10108, "おしらせ"}, {10350, "置くスペースがありません"}}, true);
        LanguageManager::Instance()->Initialize();
        auto root = host::CreateAt(canvas, "DialogRoot", {0, 0, 1080, 1920});
        DialogManager::SetRoot(host::RectTransform::Of(root));
    }
    void TearDown() override {
        // The shared dialogs and resources are reset before the base fixture takes down its scene,
        // so nothing leaks into the next test.
        DialogManager::ResetForTests();
        host::Resources::ResetForTests();
        EditorTest::TearDown();
    }
};

TEST_F(FirstSpotTest, FloorKindsTryThePreferenceTableFirstThenTheListFrom176) {
    // 180 floor tiles: table entries 180 and above are skipped.
    Build({Grid(GridType::Floor1, 45, 4, {0, 0}, {20, 20})});
    auto a = MakeAccessory(GridType::Floor, 1, 1);
    manager->SetMiniInteriorObj(a);
    ASSERT_TRUE(manager->TemporaryMiniInterior(1, 1, GridType::Floor));
    EXPECT_EQ(a->gridIndexId, 159);  // the first table entry below 180
    // Gives tile 159 back, so the next part starts from a grid without a reservation.
    manager->ResetGridStatusActive();

    // With every table entry taken, the search goes on at list position 176 (positions
    // below 176 outside the table, such as 10, are never tried).
    for (int index : GridManager::setTargetIndex)
        if (index < 180) At(index).SetGridStatus(GridStatus::Inactive);
    // FurnitureFloor goes through the same table and fallback as Floor.
    ASSERT_TRUE(manager->TemporaryMiniInterior(1, 1, GridType::FurnitureFloor));
    EXPECT_EQ(a->gridIndexId, 176);
    EXPECT_EQ(At(176).m_image->color(), GridColorData::RESERVE_COLOR);
    EXPECT_TRUE(manager->IsPlacementMiniInterior());
    EXPECT_EQ(At(10).gridStatus(), GridStatus::Active);

    manager->ResetGridStatusActive();
    At(176).SetGridStatus(GridStatus::Inactive);
    // With 176 taken as well the search fails, so 177 to 179 must be table entries that the loop
    // has already taken.
    EXPECT_FALSE(manager->TemporaryMiniInterior(1, 1, GridType::Floor));
    // This check looks at the whole list, so it can report room that the search for a first spot
    // does not reach.
    EXPECT_TRUE(manager->IsMiniInteriorCreateGrid(GridType::Floor, 1, 1));  // tile 10 is free
}

TEST_F(FirstSpotTest, WallsTakeTheFirstFittingTileInListOrderAtTheFootprintsMidpoint) {
    Build({Grid(GridType::Floor1, 2, 2, {0, 0}, {100, 100}),
           Grid(GridType::Wall1Right, 3, 1, {100, 800}, {60, 0}, {}, 30)});
    auto w = MakeAccessory(GridType::Wall, 2, 1);
    manager->SetMiniInteriorObj(w);
    // Indexes 0 to 3 are floor, 4 to 6 the wall. With 4 taken, the first place for a 2 x 1 piece
    // is 5 and 6.
    At(4).SetGridStatus(GridStatus::Inactive);
    ASSERT_TRUE(manager->TemporaryMiniInterior(2, 1, GridType::Wall));
    EXPECT_EQ(w->gridIndexId, 5);
    // A wall piece is centred between its first and last cell, unlike a floor piece, which stands
    // at its anchor.
    EXPECT_EQ(PositionOf(w), (At(5).Position() + At(6).Position()) * 0.5f);
    EXPECT_FALSE(w->Reverse());  // a right wall shows the plain picture
    // No tile for the far corner: no offset.
    w->gridIndexId = 6;
    EXPECT_EQ(manager->MiniInteriorOffSet(2, 1, GridType::Wall1Right, w), (V{0, 0}));
    EXPECT_EQ(manager->MiniInteriorOffSet(1, 1, GridType::Wall1Right, w), At(6).Position());
    // A left wall mirrors it.
    manager->MiniInteriorOffSet(1, 1, GridType::Wall2Left, w);
    EXPECT_TRUE(w->Reverse());
    // On floor tiles and furniture tops the result is a fixed (0, 35) offset and not a position,
    // so callers must treat it differently from the wall result.
    EXPECT_EQ(manager->MiniInteriorOffSet(1, 1, GridType::Floor2, w), (V{0, 35}));
    EXPECT_EQ(manager->MiniInteriorOffSet(1, 1, GridType::Furniture1, w), (V{0, 35}));
}

TEST_F(FirstSpotTest, ANewAccessoryWithoutSpaceIsDroppedAndTheEditorGoesBackToView) {
    Build({Grid(GridType::Floor1, 2, 1, {0, 0}, {100, 100})});
    // A 2 x 1 piece needs both tiles of this grid, so one taken tile leaves no spot at all.
    At(1).SetGridStatus(GridStatus::Inactive);
    auto a = MakeAccessory(GridType::Floor, 2, 1);
    StartMoving(a, true);
    // The message dialog is made over frames, so it can't be expected right after the move starts.
    Frames(2);
    ASSERT_EQ(DialogManager::DisplayedDialogs().size(), 1u);
    auto dialog = DialogManager::DisplayedDialogs()[0].As<CommonDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->_wording->text(), "置くスペースがありません");
    EXPECT_EQ(dialog->_head->text(), "おしらせ");
    EXPECT_FALSE(a);
    EXPECT_TRUE(MiniInteriorManager::miniInteriorList.empty());
    EXPECT_EQ(DecoDataRepository::Instance().homeDecoMode, HomeDecoMode::View);
    EXPECT_FALSE(HomeDecoEditData::MoveModeActive);
    EXPECT_FALSE(manager->IsPlacementMiniInterior());
    EXPECT_TRUE(saveButton->ActiveSelf());
    EXPECT_FALSE(cursor->ActiveSelf());
    // The same record as after a normal move: the early end must turn the buttons on again, or the
    // player could not go on editing.
    EXPECT_EQ(changeButtons, (std::vector<bool>{false, true}));
    // The one free tile must not stay reserved by the failed search.
    EXPECT_EQ(At(0).gridStatus(), GridStatus::Active);
}

TEST_F(FirstSpotTest, ANewAccessoryThatFitsIsShownOnItsSpotWithTheGridsAndControls) {
    Build({Grid(GridType::Wall2Right, 3, 1, {0, 0}, {100, 100})});
    auto a = MakeAccessory(GridType::Wall, 1, 1);
    StartMoving(a, true);
    EXPECT_EQ(a->gridIndexId, 0);
    EXPECT_EQ(PositionOf(a), At(0).Position());
    // Only the grid that matches the accessory's kind is shown.
    EXPECT_TRUE(wallGrid->ActiveSelf());
    EXPECT_FALSE(floorGrid->ActiveSelf());
    EXPECT_TRUE(cursor->ActiveSelf());
    EXPECT_TRUE(setButton->ActiveSelf());
    EXPECT_TRUE(removeButton->ActiveSelf());
    EXPECT_FALSE(saveButton->ActiveSelf());
    // No drag is needed before the set, because the first spot found is already a reservation.
    DecoDataRepository::Instance().MiniInteriorSetComplete = true;
    Frames(1);
    EXPECT_EQ(At(0).gridStatus(), GridStatus::Inactive);
    EXPECT_EQ(DecoDataRepository::Instance().homeDecoMode, HomeDecoMode::View);
}

// Furniture tops compare heights while dragging, and only then.
TEST_F(PlacementTest, OnAFurnitureTopOnlyCellsOfTheAnchorsHeightCountWhileDragging) {
    Build({Grid(GridType::Furniture1, 2, 1, {200, 300}, {100, 0})});
    // The two cells of the top differ in height, so a 2 x 1 piece would stand on a step.
    At(0).SetHeight(1);
    At(1).SetHeight(2);
    auto a = MakeAccessory(GridType::FurnitureFloor, 2, 1);
    manager->SetMiniInteriorObj(a);
    // The result is the number of cells lit. The anchor sets the height to match, so the cell at
    // height 2 does not count and the total is 1 of 2.
    EXPECT_EQ(manager->SelectSpaceHighLight(0, 2, 1, GridType::Furniture1), 1);
    EXPECT_TRUE(At(0).m_lightActive);
    EXPECT_FALSE(At(1).m_lightActive);
    manager->OperationMiniInterior(Over(0), false, 2, 1);
    EXPECT_FALSE(manager->m_isPossibleSet);
    // This count leaves height out and finds both cells. Rotation and the check for room give the
    // same answer, which is why the spot refused in the drag is accepted by the rotation below.
    EXPECT_EQ(manager->SelectSpaceCount(0, 2, 1), 2);
    EXPECT_TRUE(manager->IsMiniInteriorCreateGrid(GridType::FurnitureFloor, 2, 1));
    manager->RotationOperationMiniInterior(0, false, 2, 1);
    EXPECT_TRUE(manager->m_isPossibleSet);
}

// Which layer an accessory goes under, and the draw order within a layer.
TEST_F(PlacementTest, LayerRule) {
    // On floor tiles both coordinates matter: on Floor1 (8, 9) is in layer 1 but (9, 5) in layer
    // 0. On a wall or furniture top the case uses (0, 0) and the kinds decide. A type outside the
    // known ones is handled like a floor piece.
    const struct {
        GridType obj, tile;
        int x, y;
        host::Ref<host::GameObject>* root;
    } cases[] = {
        {GridType::Floor, GridType::Floor2, 3, 7, &layer1},  {GridType::Floor, GridType::Floor2, 4, 1, &layer0},
        {GridType::Floor, GridType::Floor2, 9, 0, &layer1},  {GridType::Floor, GridType::Floor1, 2, 15, &layer1},
        {GridType::Floor, GridType::Floor1, 8, 9, &layer1},  {GridType::Floor, GridType::Floor1, 9, 5, &layer0},
        {GridType::FurnitureFloor, GridType::Furniture2, 0, 0, &topRoot},
        {GridType::FurnitureFloor, GridType::Wall1Left, 0, 0, &layer0},
        {GridType::Wall, GridType::Wall2Left, 0, 0, &wallRoot},
        {static_cast<GridType>(4), GridType::Floor1, 9, 9, &layer1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MiniInteriorManager::GetTargetRoot(c.obj, c.tile, c.x, c.y), *c.root)
            << static_cast<int>(c.tile) << " (" << c.x << ", " << c.y << ")";
}

TEST_F(PlacementTest, DrawOrderGoesByColumnThenByDistanceFromTheOrigin) {
    // Columns hold six tiles here, so an index is 6x + y: 13 is 6 * 2 + 1.
    Build({Grid(GridType::Floor1, 3, 6, {0, 0}, {100, 100})});
    auto a = MakeAccessory(GridType::Floor, 1, 1, 1, "A");
    auto b = MakeAccessory(GridType::Floor, 1, 1, 2, "B");
    auto c = MakeAccessory(GridType::Floor, 1, 1, 3, "C");
    a->gridIndexId = 5;   // (0, 5)
    b->gridIndexId = 13;  // (2, 1)
    c->gridIndexId = 12;  // (2, 0)
    // Higher columns are drawn first, and within a column the piece farther from the origin. So
    // (2, 1) gets 0, (2, 0) gets 1 and (0, 5) comes last, on top of the others.
    MiniInteriorManager::OptimumSiblingIndexSort();
    EXPECT_EQ(a->gameObject().SiblingIndex(), 2);
    EXPECT_EQ(b->gameObject().SiblingIndex(), 0);
    EXPECT_EQ(c->gameObject().SiblingIndex(), 1);
    // A piece over (1, 3): the best one behind it is at (0, 5)? no, (0, y <= 3) none; (1, ...)
    // none; so nothing is behind it on the same grid with both indexes lower or equal
    // except nothing: it goes last.
    EXPECT_EQ(MiniInteriorManager::GetOptimumSiblingIndex(9), 3);
    // Over (2, 2): (2, 1) is the best behind it, drawn at 0.
    EXPECT_EQ(MiniInteriorManager::GetOptimumSiblingIndex(14), 0);
    // Over (2, 1) itself with (2, 0) behind at 1: the piece there is drawn at 0 < 1.
    EXPECT_EQ(MiniInteriorManager::GetOptimumSiblingIndex(13), 0);
    // An accessory without a tile gets -1 back, so the result must be checked before it is used as
    // a position.
    EXPECT_EQ(MiniInteriorManager::GetOptimumSiblingIndex(-1), -1);
}

TEST_F(PlacementTest, SpotQueriesForCharacters) {
    // Two corner cells are animal spaces. They lie within the range of x and y allowed for random
    // spots, so only their status keeps them out.
    Build({Grid(GridType::Floor1, 10, 11, {0, 0}, {10, 10},
                {{8, 9, GridStatus::MiniAnimalSpace}, {9, 10, GridStatus::MiniAnimalSpace}}),
           Grid(GridType::Floor2, 3, 9, {0, 500}, {10, 10})});
    // The choice is random, so the rules are checked over 20 draws instead of against fixed tiles.
    for (int round = 0; round < 20; ++round) {
        const auto* spots = manager->GetGridActiveStatusRandom();
        ASSERT_NE(spots, nullptr);
        EXPECT_EQ(spots->size(), 4u);
        for (std::size_t i = 0; i < spots->size(); ++i) {
            const Tile& t = *(*spots)[i];
            EXPECT_EQ(t.gridStatus(), GridStatus::Active);
            // On Floor1 column 0 or the far corner from (8, 9) on counts, on Floor2 rows 1, 2 and
            // 8. Among active tiles that makes 11 + 2 + 9 = 22 candidates.
            const bool candidate =
                (t.GridTileType() == GridType::Floor1 && (t.IndexX() == 0 || (t.IndexX() > 7 && t.IndexY() > 8))) ||
                (t.GridTileType() == GridType::Floor2 && (t.IndexY() == 1 || t.IndexY() == 2 || t.IndexY() > 7));
            EXPECT_TRUE(candidate) << t.IndexX() << "," << t.IndexY();
            for (std::size_t j = 0; j < i; ++j) {
                const Tile& u = *(*spots)[j];
                // Two spots may not touch, not even diagonally. The comparison leaves out the grid
                // type, so (0, 1) on Floor1 also rules out (1, 2) on Floor2.
                EXPECT_FALSE(std::abs(t.IndexX() - u.IndexX()) <= 1 && std::abs(t.IndexY() - u.IndexY()) <= 1);
            }
        }
    }
    const auto* animals = manager->GetGridMiniAnimalStatus();
    ASSERT_NE(animals, nullptr);
    ASSERT_EQ(animals->size(), 2u);
    EXPECT_NE((*animals)[0], (*animals)[1]);

    // This overwrites the animal spaces as well, so both queries run dry. They then return null
    // and not an empty list, which callers must check for.
    for (const auto& t : manager->m_gridTiles) t->SetGridStatus(GridStatus::Inactive);
    EXPECT_EQ(manager->GetGridActiveStatusRandom(), nullptr);
    EXPECT_EQ(manager->GetGridMiniAnimalStatus(), nullptr);
}

}  // namespace
}  // namespace Wamelo
