/*
 * Builds small grids from cell counts, a start point, a step, per-cell exceptions and slants, and
 * checks the tiles that result. The running index in m_gridTiles is the key that ties everything
 * together: position, status, searches and moves all go through it. A deleted cell gets no tile
 * and uses up no index, so an index can't be computed from x and y alone once a grid has such
 * cells. Later tests change statuses on the built tiles and check that searches, colours and the
 * reset follow the live status.
 */
#include <gtest/gtest.h>

#include "game/home/editor/GridColorData.h"
#include "tests/game/home/editor/EditorFixture.h"

namespace Wamelo {
namespace {

using testing::Grid;

class GridModelTest : public testing::EditorTest {
protected:
    // A 3 x 2 floor with a deleted cell and a doubly set one, then a slanted 2 x 2 wall.
    void BuildSmall() {
        // The floor has 6 cells less the deleted (1, 1), giving indexes 0 to 4, and the wall adds
        // 5 to 8. Cell (2, 0) is listed twice and the first entry wins. The last two numbers of
        // the wall are its slants: 10 is added to y per column and 5 to x per row.
        Build({Grid(GridType::Floor1, 3, 2, {100, 100}, {100, 50},
                    {{1, 1, GridStatus::Delete}, {2, 0, GridStatus::MiniAnimalSpace}, {2, 0, GridStatus::None}}),
               Grid(GridType::Wall1Right, 2, 2, {100, 800}, {60, 40}, {}, 10, 5)});
    }
};

TEST_F(GridModelTest, TilesAreBuiltRowsFastestWithTheRunningIndexSkippingDeletedCells) {
    BuildSmall();
    ASSERT_EQ(manager->m_gridTiles.size(), 9u);
    struct Expected {
        GridType type;
        int x, y;
        GridStatus status;
    };
    // Within a column y runs first, then x moves on. After (1, 0) at index 2 comes (2, 0) at index
    // 3, because (1, 1) is skipped.
    const Expected expected[] = {
        {GridType::Floor1, 0, 0, GridStatus::Active},        {GridType::Floor1, 0, 1, GridStatus::Active},
        {GridType::Floor1, 1, 0, GridStatus::Active},        {GridType::Floor1, 2, 0, GridStatus::MiniAnimalSpace},
        {GridType::Floor1, 2, 1, GridStatus::Active},        {GridType::Wall1Right, 0, 0, GridStatus::Active},
        {GridType::Wall1Right, 0, 1, GridStatus::Active},    {GridType::Wall1Right, 1, 0, GridStatus::Active},
        {GridType::Wall1Right, 1, 1, GridStatus::Active},
    };
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const Tile& t = At(i);
        EXPECT_EQ(t.GetIndexTiles(), i);
        EXPECT_EQ(t.GridTileType(), expected[i].type);
        EXPECT_EQ(t.IndexX(), expected[i].x);
        EXPECT_EQ(t.IndexY(), expected[i].y);
        EXPECT_EQ(t.gridStatus(), expected[i].status);
        EXPECT_TRUE(t.gameObject().ActiveSelf());
    }
    // Floor tiles under the floor parent, wall tiles under the wall parent; names collide.
    EXPECT_EQ(At(0).gameObject().Parent(), floorGrid);
    EXPECT_EQ(At(5).gameObject().Parent(), wallGrid);
    // A name is "Tile" followed by x and y, and both grids start at (0, 0), so a tile must be
    // found by index and not by name.
    EXPECT_EQ(At(4).gameObject().Name(), "Tile21");
    // One past the end and a negative index both give an empty ref.
    EXPECT_FALSE(manager->GetTargetTile(9));
    EXPECT_FALSE(manager->GetTargetTile(-1));
}

TEST_F(GridModelTest, PositionsFollowStartStepAndBothSlants) {
    BuildSmall();
    // Positions are compared as differences from the first tile, so the offset of the parent
    // object does not enter.
    const host::Vector2 floor0 = At(0).Position();
    EXPECT_EQ(At(1).Position() - floor0, (host::Vector2{0, 50}));
    EXPECT_EQ(At(2).Position() - floor0, (host::Vector2{100, 0}));
    // Tile 4 is cell (2, 1): two column steps of 100 and one row step of 50. The deleted cell
    // leaves a gap and does not pull later tiles closer.
    EXPECT_EQ(At(4).Position() - floor0, (host::Vector2{200, 50}));
    const host::Vector2 wall0 = At(5).Position();
    // Both grids start at x 100, and the start heights 800 and 100 differ by 700.
    EXPECT_EQ(wall0 - floor0, (host::Vector2{0, 700}));
    // Column step plus the row slant; row step plus the column slant.
    EXPECT_EQ(At(7).Position() - wall0, (host::Vector2{60, 10}));
    EXPECT_EQ(At(6).Position() - wall0, (host::Vector2{5, 40}));
    // Both slants add up at (1, 1): x is 60 + 5 and y is 10 + 40.
    EXPECT_EQ(At(8).Position() - wall0, (host::Vector2{65, 50}));
}

TEST_F(GridModelTest, BuildingAgainReplacesEveryTile) {
    BuildSmall();
    auto first = manager->GetTargetTile(0);
    // The old tiles must be gone when the call returns. No frame runs before the checks, so tiles
    // destroyed later would leave 10 children under the floor parent instead of 5.
    manager->GridCreate();
    EXPECT_FALSE(first);
    EXPECT_EQ(manager->m_gridTiles.size(), 9u);
    EXPECT_EQ(floorGrid->ChildCount(), 5);
}

TEST_F(GridModelTest, SizeSearchesFindACellWhateverItsStatusOnlyWhenAskedWithoutOne) {
    BuildSmall();
    // The search returns a running index, or -1 when no cell has the type, both coordinates and
    // the status asked for.
    EXPECT_EQ(manager->SearchSizeGrid(0, 1, GridType::Floor1, GridStatus::Active), 1);
    EXPECT_EQ(manager->SearchSizeGrid(2, 0, GridType::Floor1, GridStatus::Active), -1);
    EXPECT_EQ(manager->SearchSizeGrid(2, 0, GridType::Floor1, GridStatus::MiniAnimalSpace), 3);
    // The variant without a status finds the animal cell that the search for Active just missed.
    EXPECT_EQ(manager->GetSearchSizeGridTile(2, 0, GridType::Floor1), manager->GetTargetTile(3));
    // A deleted cell, another grid's type and a cell past the grid are absent.
    EXPECT_FALSE(manager->GetSearchSizeGridTile(1, 1, GridType::Floor1));
    EXPECT_FALSE(manager->GetSearchSizeGridTile(0, 0, GridType::Floor2));
    EXPECT_EQ(manager->SearchSizeGrid(3, 0, GridType::Floor1, GridStatus::Active), -1);
    // A status changed at run time is seen by the next search.
    At(1).SetGridStatus(GridStatus::Inactive);
    // The same cell is now missed as Active and found as Inactive, so a search must read the
    // status from the tile each time.
    EXPECT_EQ(manager->SearchSizeGrid(0, 1, GridType::Floor1, GridStatus::Active), -1);
    EXPECT_EQ(manager->SearchSizeGrid(0, 1, GridType::Floor1, GridStatus::Inactive), 1);
    // Index 5 is the first wall tile. An index without a tile gives kNoGridType, which callers
    // have to handle.
    EXPECT_EQ(manager->GetMiniInteriorTargetGridType(5), GridType::Wall1Right);
    EXPECT_EQ(manager->GetMiniInteriorTargetGridType(99), kNoGridType);
}

TEST_F(GridModelTest, StatusColours) {
    BuildSmall();
    Tile& t = At(0);
    // Delete shares BASE_COLOR with Active, so the colour does not identify the status.
    const struct {
        GridStatus status;
        host::Color colour;
    } cases[] = {
        {GridStatus::None, GridColorData::NONE_COLOR},
        {GridStatus::Active, GridColorData::BASE_COLOR},
        {GridStatus::Inactive, GridColorData::INACTIVE_COLOR},
        {GridStatus::MiniAnimalSpace, GridColorData::GOURMET_CHARA_SPACE_COLOR},
        {GridStatus::GourmetObjSpace, GridColorData::GOURMET_OBJECT_SPACE_COLOR},
        {GridStatus::InPossible, GridColorData::IN_POSSIBLE_SPACE_COLOR},
        {GridStatus::Delete, GridColorData::BASE_COLOR},
    };
    for (const auto& c : cases) {
        // One tile goes through all the cases, so each status has to replace the colour left by
        // the one before.
        t.SetGridStatus(c.status);
        EXPECT_EQ(t.m_image->color(), c.colour) << static_cast<int>(c.status);
    }
    // Tile 3 was never set by this test. Its colour shows that building a tile also paints its
    // first status.
    EXPECT_EQ(At(3).m_image->color(), GridColorData::GOURMET_CHARA_SPACE_COLOR);
    t.SetReserveGridStatus(GridStatus::Inactive);
    EXPECT_EQ(t.m_image->color(), GridColorData::RESERVE_COLOR);
    // Reserving with Active leaves the tile free but red, so here status and colour differ on
    // purpose: the status decides what may be placed, the colour is only shown.
    t.SetReserveGridStatus(GridStatus::Active);
    EXPECT_EQ(t.gridStatus(), GridStatus::Active);
    EXPECT_EQ(t.m_image->color(), GridColorData::IN_POSSIBLE_SPACE_COLOR);
}

TEST_F(GridModelTest, ResetTurnsOnlyPlacedTilesFreeAndTileMovesKeepTheirHeight) {
    BuildSmall();
    At(0).SetGridStatus(GridStatus::Inactive);
    At(2).SetGridStatus(GridStatus::InPossible);
    // The reset frees Inactive tiles only. InPossible and the animal space keep their status, so
    // the reset is no way to clear a blocked drop.
    manager->GridStatusReset();
    EXPECT_EQ(At(0).gridStatus(), GridStatus::Active);
    EXPECT_EQ(At(0).m_image->color(), GridColorData::BASE_COLOR);
    EXPECT_EQ(At(2).gridStatus(), GridStatus::InPossible);
    EXPECT_EQ(At(3).gridStatus(), GridStatus::MiniAnimalSpace);

    // The two vectors are added, (500 + 10, 500 - 5), and the last argument becomes the tile's
    // height.
    manager->TileSetPosition(4, {500, 500}, {10, -5}, 3);
    EXPECT_EQ(At(4).Position(), (host::Vector2{510, 495}));
    EXPECT_EQ(At(4).Height(), 3);
    manager->TileSetPosition(40, {0, 0}, {0, 0}, 1);  // no such tile
}

TEST_F(GridModelTest, EachKindOfGridHasItsParentAndItsFit) {
    EXPECT_EQ(manager->IsGridTypeParent(GridType::Wall2Left), wallGrid);
    EXPECT_EQ(manager->IsGridTypeParent(GridType::Wall), wallGrid);
    EXPECT_EQ(manager->IsGridTypeParent(GridType::Floor), floorGrid);
    EXPECT_EQ(manager->IsGridTypeParent(GridType::FurnitureFloor), topGrid);
    EXPECT_EQ(manager->IsGridTypeParent(GridType::Furniture2), topGrid);
    // A type outside the known kinds falls back to the manager's own object instead of an empty
    // ref.
    EXPECT_EQ(manager->IsGridTypeParent(static_cast<GridType>(11)), manager->GameObjectRef());
    // The fit is not symmetric: a FurnitureFloor piece may stand on floor tiles as well as
    // furniture tops, while a Floor piece may not stand on a furniture top.
    const struct {
        GridType tile, kind;
        bool fits;
    } fits[] = {
        {GridType::Wall1Left, GridType::Wall, true},          {GridType::Wall2Right, GridType::Floor, false},
        {GridType::Floor1, GridType::Floor, true},            {GridType::Floor2, GridType::FurnitureFloor, true},
        {GridType::Floor2, GridType::Wall, false},            {GridType::Furniture1, GridType::FurnitureFloor, true},
        {GridType::Furniture2, GridType::Floor, false},       {static_cast<GridType>(11), GridType::Floor, false},
    };
    for (const auto& f : fits)
        EXPECT_EQ(GridManager::IsGridTypeMiniInterior(f.tile, f.kind), f.fits)
            << static_cast<int>(f.tile) << " " << static_cast<int>(f.kind);
}

}  // namespace
}  // namespace Wamelo
