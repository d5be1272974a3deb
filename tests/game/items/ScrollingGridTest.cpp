// The item screens' grids scroll: a grid with more rows than its view grows to hold them and
// its scroll view brings the last row into the view.
#include <gtest/gtest.h>

#include "game/foundation/dialogs/DialogLayout.h"
#include "game/items/RewardLayout.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "host/screen/Screen.h"
#include "host/ui/Canvas.h"
#include "host/ui/RectTransform.h"
#include "host/ui/ScrollRect.h"

namespace Wamelo {
namespace {

class ScrollingGridTest : public ::testing::Test {
protected:
    // The screen size is set after the reset, so each test lays out its canvas at 1080 by 1920
    // whatever ran before it.
    void SetUp() override {
        host::Engine::ResetForTests();
        host::Screen::SetResolution(1080, 1920);
    }
    void TearDown() override { host::Engine::ResetForTests(); }
};

// True only when all four edges lie within the outer rectangle, so a cell that is cut off at one
// side counts as not inside. The half unit of slack absorbs rounding in the layout, and equal
// rectangles pass.
bool Inside(const host::Rect& inner, const host::Rect& outer) {
    constexpr float slack = 0.5f;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.xMax() <= outer.xMax() + slack &&
           inner.yMax() <= outer.yMax() + slack;
}

TEST_F(ScrollingGridTest, ALongGridScrollsItsLastRowIntoTheView) {
    auto canvas = host::GameObject::Create("Canvas");
    canvas->AddComponent<host::Canvas>();
    // Four columns of 200 in a view 400 high: three rows (640) do not fit.
    auto grid = RewardLayout::Grid(canvas, "List", {0, 0}, {880, 400}, {200, 200}, {20, 20}, 4);
    std::vector<host::Ref<host::RectTransform>> cells;
    // Twelve cells in four columns make three rows: 3 * 200 + 2 * 20 = 640, which is 240 more than
    // the view shows.
    for (int i = 0; i < 12; ++i)
        cells.push_back(host::RectTransform::Of(
            DialogLayout::Place(grid, ("Cell" + std::to_string(i)).c_str(), {0, 0}, {200, 200})));
    // The rectangles are read only after the engine has run, so the grid has had its chance to
    // place the cells and grow.
    host::Engine::Instance().Run(2);
    const auto view = canvas->FindChild("ListView")->GetComponent<host::RectTransform>()->ScreenRect();
    EXPECT_TRUE(Inside(cells.front()->ScreenRect(), view)) << "the first row shows at first";
    EXPECT_FALSE(Inside(cells.back()->ScreenRect(), view));
    EXPECT_GE(grid->GetComponent<host::RectTransform>()->ScreenRect().height, 640);

    const auto scroll = grid->GetComponent<host::ScrollRect>();
    ASSERT_TRUE(scroll);
    // Position 0 is the lower end of the scroll range. The content moves by 640 - 400 = 240, more
    // than the 200 of the first row, so that row leaves the view entirely.
    scroll->SetVerticalNormalizedPosition(0);
    host::Engine::Instance().Run(2);
    EXPECT_TRUE(Inside(cells.back()->ScreenRect(), view)) << "the last row scrolled in";
    EXPECT_FALSE(Inside(cells.front()->ScreenRect(), view));
}

TEST_F(ScrollingGridTest, AShortGridKeepsItsPlace) {
    auto canvas = host::GameObject::Create("Canvas");
    canvas->AddComponent<host::Canvas>();
    auto grid = RewardLayout::Grid(canvas, "List", {0, 0}, {880, 400}, {200, 200}, {20, 20}, 4);
    auto cell = host::RectTransform::Of(DialogLayout::Place(grid, "Cell", {0, 0}, {200, 200}));
    host::Engine::Instance().Run(2);
    const auto view = canvas->FindChild("ListView")->GetComponent<host::RectTransform>()->ScreenRect();
    // One row of 200 fits in 400, so the grid keeps exactly the size of its view. Scrolling to the
    // end then has no distance to cover.
    EXPECT_EQ(grid->GetComponent<host::RectTransform>()->ScreenRect(), view);
    grid->GetComponent<host::ScrollRect>()->SetVerticalNormalizedPosition(0);
    host::Engine::Instance().Run(1);
    EXPECT_TRUE(Inside(cell->ScreenRect(), view));
    EXPECT_EQ(grid->GetComponent<host::RectTransform>()->ScreenRect(), view) << "nothing to scroll";
}

}  // namespace
}  // namespace Wamelo
