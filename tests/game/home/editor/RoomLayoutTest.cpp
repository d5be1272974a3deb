/*
 * Checks the tile grid that RoomLayout builds through the GridManager that uses it: the grid types
 * and their index ranges, cells that must not repeat, the landing place of a new accessory, and
 * the tile a touch hits. SetUp runs the editor fixture's own first, then hands the manager the
 * layout made from a tile template, and only then creates the grid. The tests reach tiles by list
 * index or by cell, so a change in the layout's order shows up here.
 */
#include "game/home/editor/RoomLayout.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "game/home/editor/GridColorData.h"
#include "tests/game/home/editor/EditorFixture.h"

namespace Wamelo {
namespace {

class RoomLayoutTest : public testing::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        manager->m_gridDatas = RoomLayout::Create(RoomLayout::CreateTileTemplate(canvas));
        manager->GridCreate();
    }
};

TEST_F(RoomLayoutTest, EveryGridTypeWithTheTableOnFloorsAndTheFurnitureTopsInSlotOrder) {
    ASSERT_EQ(manager->m_gridTiles.size(), static_cast<std::size_t>(RoomLayout::kTileCount));
    std::set<GridType> types;
    std::set<std::tuple<int, int, int>> cells;
    for (const auto& t : manager->m_gridTiles) {
        types.insert(t->GridTileType());
        EXPECT_TRUE(cells.emplace(static_cast<int>(t->GridTileType()), t->IndexX(), t->IndexY()).second)
            << "cell repeated at " << t->GetIndexTiles();
    }
    EXPECT_EQ(types.size(), 8u);
    for (int index : GridManager::setTargetIndex)
        EXPECT_TRUE(IsFloorTile(At(index).GridTileType())) << index;
    // The furniture tops follow the last wall tile, 945, without a gap: ten tiles for Furniture1,
    // then nine for Furniture2.
    for (int i = 946; i <= 955; ++i) EXPECT_EQ(At(i).GridTileType(), GridType::Furniture1) << i;
    for (int i = 956; i <= 964; ++i) EXPECT_EQ(At(i).GridTileType(), GridType::Furniture2) << i;
    EXPECT_TRUE(IsWallTile(At(945).GridTileType()));
}

TEST_F(RoomLayoutTest, ATwoByOneFloorAccessoryInAnEmptyRoomLandsOnTile276) {
    auto a = MakeAccessory(GridType::Floor, 2, 1);
    manager->SetMiniInteriorObj(a);
    ASSERT_TRUE(manager->TemporaryMiniInterior(2, 1, GridType::Floor));
    EXPECT_EQ(a->gridIndexId, 276);
    // A piece two columns wide also takes the next column of the same row, so the second tile is
    // found by IndexX + 1 and not by the next list index.
    const Tile& neighbour = *manager->GetSearchSizeGridTile(At(276).IndexX() + 1, At(276).IndexY(), GridType::Floor1);
    EXPECT_EQ(neighbour.gridStatus(), GridStatus::Inactive);
    EXPECT_EQ(neighbour.m_image->color(), GridColorData::RESERVE_COLOR);
    // On the screen.
    const host::Vector2 p = At(276).Position();
    EXPECT_TRUE(p.x > 0 && p.x < 1080 && p.y > 0 && p.y < 1920);
}

TEST_F(RoomLayoutTest, TheFloorsCarryTheCellsTheLayerRuleAndTheSpotQueriesName) {
    EXPECT_TRUE(manager->GetSearchSizeGridTile(9, 10, GridType::Floor1));
    EXPECT_TRUE(manager->GetSearchSizeGridTile(4, 8, GridType::Floor2));
    ASSERT_NE(manager->GetGridActiveStatusRandom(), nullptr);
    ASSERT_NE(manager->GetGridMiniAnimalStatus(), nullptr);
    EXPECT_EQ(manager->GetGridMiniAnimalStatus()->size(), 3u);
}

TEST_F(RoomLayoutTest, TheTilePictureAnswersOnlyInsideItsDiamond) {
    // The floor tiles have to be active for the raycast to find them.
    floorGrid->SetActive(true);
    const host::Vector2 centre = At(276).Position();
    EXPECT_EQ(host::EventSystem::RaycastTop(centre), At(276).GameObjectRef());
    // Up and to the right of tile 276's centre, in its rectangle: the next column's tile.
    EXPECT_EQ(host::EventSystem::RaycastTop(centre + host::Vector2{40, 15}), At(291).GameObjectRef());
}

}  // namespace
}  // namespace Wamelo
