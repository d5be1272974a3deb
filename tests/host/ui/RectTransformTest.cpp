/*
 * Follows rectangles through a real object hierarchy to the screen and back, then moves an object
 * between parents of different scale. Screen rectangles are read straight after each change,
 * without running a frame.
 */
#include "UiFixture.h"

namespace host::testing {
namespace {

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, WorldCornersFollowAnchorsPivotAndScaleDownTheHierarchy) {
    auto canvas = MakeCanvas();
    EXPECT_EQ(RectTransform::Of(canvas)->ScreenRect(), Rect(0, 0, 400, 800));

    auto panel = MakeAt(canvas, "Panel", Rect(100, 200, 200, 400));
    auto prt = RectTransform::Of(panel);
    prt->SetLocalScale({0.5f, 0.5f});  // scales around its pivot (lower-left here)
    EXPECT_EQ(prt->ScreenRect(), Rect(100, 200, 100, 200));

    // A child stretched over the right half of the panel, inset by 10 on every side.
    auto child = GameObject::Create("Half");
    child->SetParent(panel);
    auto crt = RectTransform::Of(child);
    // In the panel's own units the child spans x 110 to 190 and y 10 to 390. The panel's scale of
    // 0.5 then halves these before its corner (100, 200) is added.
    crt->SetAnchorMin({0.5f, 0});
    crt->SetAnchorMax({1, 1});
    crt->SetOffsetMin({10, 10});
    crt->SetOffsetMax({-10, -10});
    const auto c = crt->GetWorldCorners();
    EXPECT_EQ(c[0], Vector2(155, 205));  // bottom-left: 100 + (100 + 10) × 0.5
    EXPECT_EQ(c[1], Vector2(155, 395));  // top-left
    EXPECT_EQ(c[2], Vector2(195, 395));  // top-right
    EXPECT_EQ(c[3], Vector2(195, 205));  // bottom-right

    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*crt, {175, 300}, local));
    EXPECT_EQ(local, Vector2(0, 0)) << "the centre pivot";
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*crt, {156, 206}));
    // x = 150 is inside the panel but left of the child's edge at 155.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*crt, {150, 300}));
}

TEST_F(RectTransformTest, ReparentingKeepsTheScreenPlaceOrTheLayout) {
    auto canvas = MakeCanvas();
    auto a = MakeAt(canvas, "A", Rect(0, 0, 200, 200));
    auto b = MakeAt(canvas, "B", Rect(200, 400, 200, 200));
    // B's scale differs from A's, so keeping the screen rectangle has to change the item's own
    // scale too: 1 / 2 = 0.5.
    RectTransform::Of(b)->SetLocalScale({2, 2});
    auto item = MakeAt(a, "Item", Rect(50, 60, 20, 20));
    auto rt = RectTransform::Of(item);
    const Rect before = rt->ScreenRect();

    rt->SetParent(b, true);
    EXPECT_EQ(item->Parent(), b);
    EXPECT_EQ(rt->ScreenRect(), before);
    EXPECT_EQ(rt->localScale(), Vector2(0.5f, 0.5f));

    rt->SetParent(a, false);
    // Under B the item sat at ((50 - 200) / 2, (60 - 400) / 2) = (-75, -170) with scale 0.5. A has
    // scale 1 and its corner at the origin, so those numbers become the screen place, and 20 px
    // shrinks to 10.
    EXPECT_EQ(rt->ScreenRect(), Rect(-75, -170, 10, 10)) << "layout numbers kept, so the place moves";
}

}  // namespace
}  // namespace host::testing
