/*
 * Checks the anchor, pivot and offset arithmetic on plain values, with no engine or scene, and
 * then how placements of position and scale chain and invert.
 */
#include "host/ui/RectLayout.h"

#include <gtest/gtest.h>

namespace host {
namespace {

const Rect kParent(-50, -100, 100, 200);  // a 100 × 200 parent with its pivot in the middle

TEST(RectLayout, FixedAnchorsPlaceThePivotFromTheAnchorPoint) {
    RectLayout r;
    r.anchorMin = r.anchorMax = {0, 1};  // top-left
    r.pivot = {0, 1};
    r.sizeDelta = {30, 20};
    r.anchoredPosition = {10, -5};
    // The parent's top-left is (-50, 100), and adding (10, -5) gives (-40, 95).
    EXPECT_EQ(r.LocalPosition(kParent), Vector2(-40, 95));
    // The rectangle is measured from the pivot: with a top-left pivot it runs right from 0 and
    // down to -20.
    EXPECT_EQ(r.LocalRect(kParent), Rect(0, -20, 30, 20));
    EXPECT_EQ(r.offsetMin(), Vector2(10, -25));
    EXPECT_EQ(r.offsetMax(), Vector2(40, -5));
}

TEST(RectLayout, StretchedAnchorsFollowTheParentAndOffsetsMoveEdges) {
    RectLayout r;
    r.Stretch();
    EXPECT_EQ(r.LocalRect(kParent), Rect(-50, -100, 100, 200));
    EXPECT_EQ(r.LocalPosition(kParent), Vector2(0, 0));

    r.SetOffsetMin({10, 20});
    r.SetOffsetMax({-30, -40});
    EXPECT_EQ(r.offsetMin(), Vector2(10, 20));
    EXPECT_EQ(r.offsetMax(), Vector2(-30, -40));
    // Stretched size is the parent's plus offsetMax minus offsetMin: 100 - 30 - 10 = 60 and 200 -
    // 40 - 20 = 140.
    EXPECT_EQ(r.Size(kParent), Vector2(60, 140));
    // Left edge at -50 + 10, right at 50 - 30.
    const Vector2 p = r.LocalPosition(kParent);
    EXPECT_FLOAT_EQ(p.x + r.LocalRect(kParent).xMin(), -40);
    EXPECT_FLOAT_EQ(p.x + r.LocalRect(kParent).xMax(), 20);

    r.SetLocalPosition(kParent, {7, 9});
    EXPECT_EQ(r.LocalPosition(kParent), Vector2(7, 9));
}

TEST(Placement, ChainsAndInverts) {
    const Placement canvas{{540, 960}, {1, 1}};
    const Placement child = canvas.Then({100, -50}, {2, 2});
    // Scale comes before the offset: 540 + 100 + 10 × 2 = 660 and 960 - 50 + 10 × 2 = 930.
    EXPECT_EQ(child.Apply({10, 10}), Vector2(660, 930));
    Vector2 local;
    ASSERT_TRUE(child.Invert({660, 930}, local));
    EXPECT_EQ(local, Vector2(10, 10));
    // A zero x scale maps every x to one value, so there is no way back and Invert returns false.
    EXPECT_FALSE(canvas.Then({0, 0}, {0, 1}).Invert({1, 1}, local));
}

}  // namespace
}  // namespace host
