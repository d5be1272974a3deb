/*
 * Puts overlapping images on a canvas and checks which one a screen point hits, then whether a tap
 * at that point becomes a button click. The raycast tests go through TopAt, which asks the event
 * system directly and needs no frame. The click tests queue touches instead, so frames must run
 * before the counters are read. The engine, input and 400 × 800 screen come fresh from the fixture
 * for each test.
 */
#include "UiFixture.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Selectable.h"

namespace host::testing {
namespace {

class RaycastTest : public UiTest {};

class Veto : public Component, public ICanvasRaycastFilter {
public:
    bool IsRaycastLocationValid(Vector2 p) const override { return p.x < 50; }
};

// The hit list runs from the topmost object down, so its first entry is the one a tap would meet.
// A point that hits nothing gives an empty list, which is tested before front() is called.
std::string TopAt(Vector2 p) {
    auto hits = EventSystem::RaycastAll(p);
    return hits.empty() ? "" : hits.front().gameObject->Name();
}

TEST_F(RaycastTest, TopmostInReverseDrawOrderThroughHitFilters) {
    auto canvas = MakeCanvas();
    auto back = MakeImage(canvas, "Back", Rect(0, 0, 100, 100));
    auto front = MakeImage(canvas, "Front", Rect(0, 0, 100, 100));
    // The child covers y 0 to 20, so all three images lie under (10, 10) but just Back and Front
    // under (10, 50).
    auto child = MakeImage(back->GameObjectRef(), "BackChild", Rect(0, 0, 100, 20));

    // Draw order is the hierarchy: Back, BackChild, Front.
    const auto order = Canvas::DrawOrder();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[1]->gameObject().Name(), "BackChild");
    EXPECT_EQ(TopAt({10, 10}), "Front");
    EXPECT_EQ(EventSystem::RaycastAll({10, 10}).size(), 3u);

    // As first sibling, Front is drawn before Back and its child, which puts it at the bottom of
    // the stack.
    front->gameObject().SetSiblingIndex(0);
    EXPECT_EQ(TopAt({10, 10}), "BackChild");
    EXPECT_EQ(TopAt({10, 50}), "Back");

    // Hit filters: the image's own and any filter component on the object.
    child->SetHitFilter([](Vector2 p) { return p.x >= 50; });
    EXPECT_EQ(TopAt({10, 10}), "Back");
    EXPECT_EQ(TopAt({60, 10}), "BackChild");
    back->gameObject().AddComponent<Veto>();
    // Veto refuses x = 60 for Back and the child ends at y = 20, so the ray falls through to
    // Front.
    EXPECT_EQ(TopAt({60, 50}), "Front");
    EXPECT_EQ(TopAt({10, 50}), "Back");

    // Not a raycast target, inactive, or outside: passed through.
    back->SetRaycastTarget(false);
    EXPECT_EQ(TopAt({10, 50}), "Front");
    front->gameObject().SetActive(false);
    EXPECT_EQ(TopAt({10, 50}), "");
    EXPECT_EQ(TopAt({150, 50}), "");
}

TEST_F(RaycastTest, LaterCanvasesAndHigherSortingOrdersAreOnTop) {
    auto low = MakeCanvas("Low");
    auto high = MakeCanvas("High");
    MakeImage(low, "L", Rect(0, 0, 50, 50));
    MakeImage(high, "H", Rect(0, 0, 50, 50));
    EXPECT_EQ(TopAt({1, 1}), "H");
    low->GetComponent<Canvas>()->SetSortingOrder(5);
    EXPECT_EQ(TopAt({1, 1}), "L");
}

TEST_F(RaycastTest, ClickNeedsAnInteractableButtonAndAGroupThatLetsItThrough) {
    auto canvas = MakeCanvas();
    auto under = MakeAt(canvas, "Under", Rect(0, 0, 100, 100));
    under->AddComponent<Image>();
    int underClicks = 0;
    under->AddComponent<Button>()->onClick().AddListener([&] { ++underClicks; });
    auto panel = MakeAt(canvas, "Panel", Rect(0, 0, 100, 100));
    // The group sits on the panel above Over. Under is outside it, so the group settings reach one
    // button and not the other.
    auto group = panel->AddComponent<CanvasGroup>();
    auto over = MakeAt(panel, "Over", Rect(0, 0, 100, 100));
    over->AddComponent<Image>();
    auto button = over->AddComponent<Button>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });

    struct Case {
        const char* what;
        bool interactable, groupInteractable, blocks;
        int clicks, underClicks;
    };
    // A button that can't be clicked still stops the ray, so Under gets nothing in the two middle
    // cases. Under is clicked when the group stops blocking raycasts.
    const Case cases[] = {
        {"plain", true, true, true, 1, 0},
        {"button not interactable", false, true, true, 0, 0},
        {"group not interactable", true, false, true, 0, 0},
        {"group lets raycasts through", true, true, false, 0, 1},
    };
    for (const auto& c : cases) {
        clicks = underClicks = 0;
        button->SetInteractable(c.interactable);
        group->SetInteractable(c.groupInteractable);
        group->SetBlocksRaycasts(c.blocks);
        // The count runs on across cases, so each case compares the difference.
        const auto acted = EventSystem::current()->ActedCount();
        TapAt({50, 50});
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_EQ(underClicks, c.underClicks) << c.what;
        EXPECT_EQ(EventSystem::current()->ActedCount() - acted, static_cast<unsigned>(c.clicks + c.underClicks)) << c.what;
    }
}

TEST_F(RaycastTest, ReleaseOffTheButtonIsNoClick) {
    auto canvas = MakeCanvas();
    auto b = MakeAt(canvas, "B", Rect(0, 0, 100, 100));
    b->AddComponent<Image>();
    int clicks = 0;
    b->AddComponent<Button>()->onClick().AddListener([&] { ++clicks; });
    MakeImage(canvas, "Elsewhere", Rect(200, 0, 100, 100));
    Input::QueueTouchDown(0, {50, 50});
    Input::QueueTouchMove(0, {52, 50});  // below the drag threshold: still a click
    Input::QueueTouchUp(0);
    Frames(4);
    EXPECT_EQ(clicks, 1);
    Input::QueueTouchDown(0, {50, 50});
    // x = 250 is over Elsewhere (200 to 300), so press and release meet different objects and the
    // count stays at 1.
    Input::QueueTouchMove(0, {250, 50});
    Input::QueueTouchUp(0);
    Frames(4);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace host::testing
