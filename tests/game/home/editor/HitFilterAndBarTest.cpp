/*
 * Tests how a touch finds its target, first as pure geometry, then on tiles, then on a placed
 * accessory. Tiles have rectangles that overlap, so a hit counts only inside the outline of the
 * tile's picture, and a miss passes through to the tile below. The last group holds a finger on an
 * accessory and steps frames of 0.1 seconds to follow the bar until it lifts the accessory into
 * move mode. The press, the editor mode and the manager's target are shared state, so the order of
 * touches and frames matters.
 */
#include <gtest/gtest.h>

#include "tests/game/home/editor/EditorFixture.h"

namespace Wamelo {
namespace {

using testing::Grid;
using V = host::Vector2;

TEST(PhysicsShapeRaycastFilterPolygon, EvenOddWithARayTowardsPlusX) {
    // An odd number of crossed edges to the right of the point means inside. Each sloped or
    // upright edge holds its lower end but not its upper one, so a ray through a vertex is counted
    // consistently.
    const std::vector<V> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // From (-3, 0) the ray meets (6, 0), the upper end of one edge and the lower end of the next:
    // one crossing, inside. From (-7, 0) the left vertex adds one more, which makes two, outside.
    const std::vector<V> diamond{{-6, 0}, {0, -2}, {6, 0}, {0, 2}};
    // An outline with a notch: the ray from (2, 5) passes the notch's vertex at (5, 5).
    const std::vector<V> notched{{0, 0}, {10, 0}, {10, 10}, {5, 5}, {0, 10}};
    const struct {
        const char* what;
        const std::vector<V>* polygon;
        V p;
        bool inside;
    } cases[] = {
        {"centre", &square, {5, 5}, true},
        {"left of it", &square, {-1, 5}, false},
        {"right of it", &square, {11, 5}, false},
        // The lower edge holds its points, the upper edge does not (horizontal edges never
        // count; the side edges hold their lower end only).
        {"on the lower edge", &square, {5, 0}, true},
        {"on the upper edge", &square, {5, 10}, false},
        {"ray through the right vertex", &diamond, {-3, 0}, true},
        {"ray through both side vertices", &diamond, {-7, 0}, false},
        {"ray through a shared vertex of a notch", &notched, {2, 5}, true},
        {"inside the notch", &notched, {5, 8}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PhysicsShapeRaycastFilter::IsInPolygon(*c.polygon, c.p), c.inside) << c.what;
    EXPECT_FALSE(PhysicsShapeRaycastFilter::IsInPolygon({}, {0, 0}));
    // The cross product is x1 * y2 - y1 * x2, here 1 * 4 - 2 * 3.
    EXPECT_EQ(PhysicsShapeRaycastFilter::CrossProduct({1, 2}, {3, 4}), -2);
}

// Two overlapping diamonds: tile 1 lies over the upper right corner of tile 0's rectangle.
class HitFilterTest : public testing::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // The single slant is 20 per column, so tile 1 stands at (60, 20) from tile 0.
        Build({Grid(GridType::Floor1, 2, 1, {300, 300}, {60, 0}, {}, 20)});
        floorGrid->SetActive(true);
        Frames(1);
    }
};

TEST_F(HitFilterTest, APointOutsideTheTopDiamondReachesTheDiamondBelow) {
    // Seen from tile 1 this point is at (-40, -12), near a corner of its rectangle.
    const V p = At(0).Position() + V{20, 8};
    // In tile 1's rectangle and outside its diamond, inside tile 0's diamond.
    ASSERT_TRUE(host::RectTransform::Of(At(1).gameObject())->ContainsScreenPoint(p));
    EXPECT_EQ(host::EventSystem::RaycastTop(p), At(0).GameObjectRef());
    // At its own centre tile 1 wins, so the overlap is decided by the outline and not by a fixed
    // preference for tile 0.
    EXPECT_EQ(host::EventSystem::RaycastTop(At(1).Position()), At(1).GameObjectRef());
    // A corner of tile 0's rectangle that no diamond covers.
    ASSERT_TRUE(host::RectTransform::Of(At(0).gameObject())->ContainsScreenPoint(At(0).Position() + V{-50, 15}));
    EXPECT_FALSE(host::EventSystem::RaycastTop(At(0).Position() + V{-50, 15}));
}

TEST_F(HitFilterTest, ATapMovesTheAccessoryToTheTileWhoseDiamondWasTapped) {
    auto a = MakeAccessory(GridType::Floor, 1, 1);
    PutAt(a, {900, 1700});
    StartMoving(a, false);
    // Down and up are queued together, so the touch is too short to become a drag and is taken as
    // a tap.
    host::Input::QueueTouchDown(0, At(0).Position() + V{20, 8});
    host::Input::QueueTouchUp(0);
    Frames(3);
    EXPECT_EQ(a->gridIndexId, 0);
    // A tap leaves the accessory 35 above the tile, the same offset MiniInteriorOffSet gives on
    // floor tiles, whereas a drop after a drag ends on the tile itself.
    EXPECT_EQ(PositionOf(a), (At(0).Position() + V{0, 35}));
    EXPECT_EQ(At(0).gridStatus(), GridStatus::Inactive);
}

TEST_F(HitFilterTest, APictureWithoutOutlineIsNeverHit) {
    // A sprite without an outline and no sprite at all both count as a miss, not as a hit on the
    // full rectangle.
    At(0).m_image->SetSprite(testing::DiamondSprite(false));
    EXPECT_FALSE(host::EventSystem::RaycastTop(At(0).Position()));
    At(0).m_image->SetSprite(nullptr);
    EXPECT_FALSE(host::EventSystem::RaycastTop(At(0).Position()));
}

// The long-press bar over a placed accessory.
class LongPressTest : public testing::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        host::Clock::SetFrameDelta(0.1);
        Build({Grid(GridType::Floor1, 3, 3, {300, 300}, {100, 100})});
        placed = MakeAccessory(GridType::Floor, 1, 1);
        // In a 3 x 3 grid index 4 is cell (1, 1). The index and the taken status are set together,
        // because lifting later frees the tile through this index.
        placed->gridIndexId = 4;
        At(4).SetGridStatus(GridStatus::Inactive);
        PutAt(placed, {700, 1200});
        Frames(1);
    }
    void Press() {
        // No release is queued, so the finger stays down through the frames that follow until a
        // test lifts it.
        host::Input::QueueTouchDown(0, {700, 1200});
        Frames(1);
    }
    host::Ref<MiniInteriorController> placed;
};

TEST_F(LongPressTest, AFullBarAfterOneSecondLiftsTheAccessoryForMoving) {
    Press();
    ASSERT_TRUE(bar->gameObject().ActiveSelf());
    EXPECT_EQ(host::RectTransform::Of(bar->gameObject())->position(), (PositionOf(placed) + V{0, 110}));
    Frames(8);
    // Nine frames have run since the touch, yet the fill shows 0.8: it trails the frame count by
    // one step. That is why two more frames are stepped before the bar is expected to be full.
    EXPECT_NEAR(bar->m_progress->fillAmount(), 0.8f, 1e-4);
    EXPECT_EQ(DecoDataRepository::Instance().homeDecoMode, HomeDecoMode::View);
    Frames(2);
    EXPECT_FALSE(bar->gameObject().ActiveSelf());
    EXPECT_EQ(DecoDataRepository::Instance().homeDecoMode, HomeDecoMode::Moving);
    EXPECT_FALSE(DecoDataRepository::Instance().isNewMiniInterior);
    EXPECT_EQ(manager->m_TargetActicle, placed);
    EXPECT_EQ(placed->gameObject().Parent(), activeRoot);
    // The next frame starts move mode and frees the accessory's own tile.
    Frames(1);
    EXPECT_TRUE(HomeDecoEditData::MoveModeActive);
    EXPECT_TRUE(placed->m_active);
    EXPECT_EQ(At(4).gridStatus(), GridStatus::Active);
    EXPECT_TRUE(floorGrid->ActiveSelf());
    EXPECT_TRUE(cursor->ActiveSelf());
    EXPECT_FALSE(saveButton->ActiveSelf());
    // The list records each switch of the change buttons, and a single false means they were
    // turned off once.
    EXPECT_EQ(changeButtons, std::vector<bool>{false});
}

TEST_F(LongPressTest, LiftingTheFingerBeforeTheBarIsFullSelectsNothingAndTheNextPressStartsAgain) {
    Press();
    Frames(8);
    host::Input::QueueTouchUp(0);
    Frames(1);
    EXPECT_FALSE(bar->gameObject().ActiveSelf());
    EXPECT_FALSE(manager->m_TargetActicle);
    // The extra frames would complete the bar if it went on counting after the finger was lifted.
    Frames(5);
    EXPECT_EQ(DecoDataRepository::Instance().homeDecoMode, HomeDecoMode::View);
    Press();
    // One frame of the new press gives 0.1, so nothing of the first press is carried over.
    EXPECT_FLOAT_EQ(bar->m_time, 0.1f);
    EXPECT_EQ(DecoDataRepository::Instance().homeDecoMode, HomeDecoMode::View);
}

TEST_F(LongPressTest, NoBarWhileAnotherAccessoryIsMoving) {
    DecoDataRepository::Instance().homeDecoMode = HomeDecoMode::Moving;
    Press();
    EXPECT_FALSE(bar->gameObject().ActiveSelf());
    // Twelve more frames are longer than a full bar takes, so the empty target is not just a bar
    // still filling.
    Frames(12);
    EXPECT_FALSE(manager->m_TargetActicle);
}

}  // namespace
}  // namespace Wamelo
