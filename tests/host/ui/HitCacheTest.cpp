// Hits and captures read a draw order and world rectangles that are kept between touches;
// each change to the hierarchy, to what is active or to a layout must show at once.
#include "UiFixture.h"
#include "host/ui/EventSystem.h"
#include "host/ui/ScreenCapture.h"
#include "host/ui/Selectable.h"

#include <functional>
#include <map>
#include <vector>

namespace host::testing {
namespace {

class Veto : public Component, public ICanvasRaycastFilter {
public:
    bool IsRaycastLocationValid(Vector2) const override { return false; }
};

// The topmost widget's name, asked both ways: the topmost of every hit, and the topmost
// alone (which a finger held at the same point asks frame after frame).
std::string TopAt(Vector2 p) {
    auto hits = EventSystem::RaycastAll(p);
    const std::string all = hits.empty() ? "" : hits.front().gameObject->Name();
    const Ref<GameObject> top = EventSystem::RaycastTop(p);
    EXPECT_EQ(top ? top->Name() : "", all) << "the topmost alone at (" << p.x << ", " << p.y << ")";
    return all;
}

// The graphics the raycast finds at `p`, topmost first.
std::vector<const Graphic*> RaycastGraphics(Vector2 p) {
    std::vector<const Graphic*> hits;
    for (const auto& h : EventSystem::RaycastAll(p)) hits.push_back(h.graphic);
    return hits;
}

// What a walk over the whole draw list, from the top down, finds at `p`: what the raycast's
// cells must agree with. Ask the raycast first: the walk rebuilds the draw list the cells are
// filed from, and would hide a raycast that missed a change.
std::vector<const Graphic*> DrawListHits(Vector2 p) {
    std::vector<const Graphic*> hits;
    const auto order = Canvas::DrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if ((*it)->Raycast(p)) hits.push_back(*it);
    return hits;
}

// Canvas (400 x 800)
//   Back    image (0, 0, 200, 200)
//   Panel   no picture, at (200, 0, 200, 200)
//     Button  image (200, 0, 50, 50) on the screen
//   Top     image (0, 0, 50, 50)
//   Corner  image 50 x 50 in the screen's upper-right corner
// Overlay canvas, sorting order -1: image (0, 0, 30, 30)
struct Screenful {
    Ref<GameObject> canvas, back, panel, button, top, corner, overlay;
};

class HitCacheTest : public UiTest {
protected:
    Screenful Build() {
        Screenful s;
        s.canvas = MakeCanvas();
        s.back = MakeImage(s.canvas, "Back", Rect(0, 0, 200, 200))->GameObjectRef();
        s.panel = MakeAt(s.canvas, "Panel", Rect(200, 0, 200, 200));
        s.button = MakeImage(s.panel, "Button", Rect(0, 0, 50, 50))->GameObjectRef();
        s.top = MakeImage(s.canvas, "Top", Rect(0, 0, 50, 50))->GameObjectRef();
        s.corner = MakeImage(s.canvas, "Corner", Rect(0, 0, 50, 50))->GameObjectRef();
        auto rt = RectTransform::Of(s.corner);
        rt->SetAnchorMin({1, 1});
        rt->SetAnchorMax({1, 1});
        rt->SetPivot({1, 1});
        rt->SetAnchoredPosition({0, 0});
        auto overlay = MakeCanvas("Overlay");
        overlay->GetComponent<Canvas>()->SetSortingOrder(-1);
        s.overlay = MakeImage(overlay, "OverlayImage", Rect(0, 0, 30, 30))->GameObjectRef();
        return s;
    }
};

TEST_F(HitCacheTest, EachChangeShowsInTheVeryNextHit) {
    struct Probe {
        Vector2 at;
        std::string hit;
    };
    struct Case {
        const char* name;
        std::function<void(Screenful&)> change;
        std::vector<Probe> probes;
    };
    const std::vector<Case> cases = {
        {"moved", [](Screenful& s) { RectTransform::Of(s.top)->SetAnchoredPosition({300, 300}); },
         {{{10, 10}, "Back"}, {{310, 310}, "Top"}}},
        {"parent moved", [](Screenful& s) { RectTransform::Of(s.panel)->SetAnchoredPosition({0, 300}); },
         {{{210, 10}, ""}, {{10, 310}, "Button"}}},
        {"parent scaled", [](Screenful& s) { RectTransform::Of(s.panel)->SetLocalScale({2, 2}); },
         {{{290, 90}, "Button"}}},
        {"re-parented, layout numbers kept",
         [](Screenful& s) { RectTransform::Of(s.button)->SetParent(s.canvas, false); },
         {{{210, 10}, ""}, {{10, 10}, "Button"}}},
        {"re-parented under a moved parent",
         [](Screenful& s) {
             RectTransform::Of(s.panel)->SetAnchoredPosition({0, 400});
             RectTransform::Of(s.top)->SetParent(s.panel, false);
         },
         {{{10, 10}, "Back"}, {{10, 410}, "Top"}}},
        {"deactivated", [](Screenful& s) { s.top->SetActive(false); }, {{{10, 10}, "Back"}}},
        {"parent deactivated", [](Screenful& s) { s.panel->SetActive(false); }, {{{210, 10}, ""}}},
        {"deactivated and back", [](Screenful& s) { s.top->SetActive(false); s.top->SetActive(true); },
         {{{10, 10}, "Top"}}},
        {"picture disabled", [](Screenful& s) { s.top->GetComponent<Image>()->SetEnabled(false); },
         {{{10, 10}, "Back"}}},
        {"destroyed now", [](Screenful& s) { DestroyImmediate(s.top); }, {{{10, 10}, "Back"}}},
        {"destroyed at the end of the frame", [](Screenful& s) { Destroy(s.top); Frames(1); },
         {{{10, 10}, "Back"}}},
        {"picture destroyed", [](Screenful& s) { DestroyImmediate(s.top->GetComponent<Image>()); },
         {{{10, 10}, "Back"}}},
        {"parent destroyed", [](Screenful& s) { DestroyImmediate(s.panel); }, {{{210, 10}, ""}}},
        {"reordered", [](Screenful& s) { s.top->SetAsFirstSibling(); }, {{{10, 10}, "Back"}}},
        {"group added that lets touches through",
         [](Screenful& s) { s.top->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
         {{{10, 10}, "Back"}}},
        {"group over the parent changed",
         [](Screenful& s) {
             auto g = s.panel->AddComponent<CanvasGroup>();
             EXPECT_EQ(TopAt({210, 10}), "Button");
             g->SetBlocksRaycasts(false);
         },
         {{{210, 10}, ""}}},
        {"filter added", [](Screenful& s) { s.top->AddComponent<Veto>(); }, {{{10, 10}, "Back"}}},
        {"no longer a raycast target",
         [](Screenful& s) { s.top->GetComponent<Image>()->SetRaycastTarget(false); }, {{{10, 10}, "Back"}}},
        {"a raycast target again",
         [](Screenful& s) {
             auto image = s.top->GetComponent<Image>();
             image->SetRaycastTarget(false);
             EXPECT_EQ(TopAt({10, 10}), "Back");
             image->SetRaycastTarget(true);
         },
         {{{10, 10}, "Top"}}},
        {"hit filter set",
         [](Screenful& s) {
             s.top->GetComponent<Image>()->SetHitFilter([](Vector2 p) { return p.x >= 20; });
         },
         {{{10, 10}, "Back"}}},
        {"added on top", [](Screenful&) { MakeImage(GameObject::Find("Canvas"), "New", Rect(0, 0, 20, 20)); },
         {{{10, 10}, "New"}, {{30, 30}, "Top"}}},
        {"screen resized", [](Screenful&) { Screen::SetResolution(200, 300); },
         {{{390, 790}, ""}, {{190, 290}, "Corner"}}},
        {"sorting order raised",
         [](Screenful& s) { s.overlay->GetComponentInParent<Canvas>()->SetSortingOrder(1); },
         {{{10, 10}, "OverlayImage"}}},
    };
    for (const auto& c : cases) {
        Reset();
        Screenful s = Build();
        // Warm every cache first, so that a stale one would answer.
        ASSERT_EQ(TopAt({10, 10}), "Top") << c.name;
        ASSERT_EQ(TopAt({210, 10}), "Button") << c.name;
        ASSERT_EQ(TopAt({390, 790}), "Corner") << c.name;
        for (const auto& p : c.probes) (void)TopAt(p.at);
        c.change(s);
        for (const auto& p : c.probes)
            EXPECT_EQ(TopAt(p.at), p.hit) << c.name << " at (" << p.at.x << ", " << p.at.y << ")";
    }
}

// Taps through the event system, each after a change made between frames or by the
// previous tap's own handler, land on the button that is there now.
TEST_F(HitCacheTest, TapsLandOnTheButtonThatIsThereNow) {
    auto canvas = MakeCanvas();
    std::map<std::string, int> clicks;
    auto button = [&](const Ref<GameObject>& parent, const std::string& name, Rect r) {
        auto o = MakeAt(parent, name, r);
        o->AddComponent<Image>();
        o->AddComponent<Button>()->onClick().AddListener([&clicks, name] { ++clicks[name]; });
        return o;
    };
    auto a = button(canvas, "A", Rect(0, 0, 100, 100));
    auto b = button(canvas, "B", Rect(100, 0, 100, 100));
    auto c = button(canvas, "C", Rect(200, 0, 100, 100));
    auto shelf = MakeAt(canvas, "Shelf", Rect(0, 300, 400, 100));
    auto under = button(canvas, "Under", Rect(0, 600, 100, 100));
    auto over = button(canvas, "Over", Rect(0, 600, 100, 100));
    auto tapped = [&](Vector2 p) {
        clicks.clear();
        TapAt(p);
        std::string who;
        for (const auto& [name, n] : clicks) who += name + (n == 1 ? "" : "x" + std::to_string(n));
        return who;
    };
    EXPECT_EQ(tapped({50, 50}), "A");
    EXPECT_EQ(tapped({150, 50}), "B");

    RectTransform::Of(a)->SetAnchoredPosition({300, 0});
    EXPECT_EQ(tapped({50, 50}), "");
    EXPECT_EQ(tapped({350, 50}), "A");

    b->SetActive(false);
    EXPECT_EQ(tapped({150, 50}), "");
    b->SetActive(true);
    EXPECT_EQ(tapped({150, 50}), "B");

    RectTransform::Of(c)->SetParent(shelf, false);  // same layout numbers, under the shelf
    EXPECT_EQ(tapped({250, 50}), "");
    EXPECT_EQ(tapped({250, 350}), "C");
    RectTransform::Of(shelf)->SetAnchoredPosition({0, 400});
    EXPECT_EQ(tapped({250, 350}), "");
    EXPECT_EQ(tapped({250, 450}), "C");

    EXPECT_EQ(tapped({50, 650}), "Over");
    over->SetAsFirstSibling();
    EXPECT_EQ(tapped({50, 650}), "Under");

    // The handler itself moves its button away: the next tap at the same place misses it.
    under->GetComponent<Button>()->onClick().AddListener(
        [&] { RectTransform::Of(under)->SetAnchoredPosition({200, 600}); });
    EXPECT_EQ(tapped({50, 650}), "Under");
    EXPECT_EQ(tapped({50, 650}), "Over");
    EXPECT_EQ(tapped({250, 650}), "Under");
}

// The raycast files widgets by screen cells; whatever the cells, it must answer what a
// walk over the whole draw list answers, on cell edges, off the screen and for widgets
// that reach past it.
TEST_F(HitCacheTest, RaycastAgreesWithTheWholeDrawListEverywhere) {
    auto canvas = MakeCanvas();
    unsigned seed = 7;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
    };
    std::vector<Ref<GameObject>> parents{canvas};
    for (int i = 0; i < 120; ++i) {
        const Rect r(static_cast<float>(next(500) - 50), static_cast<float>(next(900) - 50),
                     static_cast<float>(next(120)), static_cast<float>(next(120)));
        auto image = MakeImage(parents[static_cast<std::size_t>(next(static_cast<int>(parents.size())))],
                               "W" + std::to_string(i), r);
        if (i % 9 == 0) RectTransform::Of(image->gameObject())->SetLocalScale({0.5f, 1.5f});
        if (i % 4 == 0) parents.push_back(image->GameObjectRef());
    }
    MakeImage(canvas, "Beyond", Rect(420, 10, 40, 40));  // wholly off the screen
    auto check = [&](Vector2 p) {
        const std::vector<const Graphic*> got = RaycastGraphics(p);
        EXPECT_EQ(got, DrawListHits(p)) << "at (" << p.x << ", " << p.y << ")";
        const Ref<GameObject> top = EventSystem::RaycastTop(p);
        EXPECT_EQ(top.Get(), got.empty() ? nullptr : &got.front()->gameObject());
    };
    std::vector<float> xs{-30, -0.001f, 0, 399.999f, 400, 430, 440};
    std::vector<float> ys{-30, -0.001f, 0, 799.999f, 800, 860};
    for (int k = 0; k <= 48; ++k) {
        const float x = 400.0f * static_cast<float>(k) / 48, y = 800.0f * static_cast<float>(k) / 48;
        for (float d : {-0.01f, 0.0f, 0.01f}) {
            xs.push_back(x + d);
            ys.push_back(y + d);
        }
    }
    for (float x : xs)
        for (float y : {-10.0f, 5.0f, 333.3f, 790.0f}) check({x, y});
    for (float y : ys)
        for (float x : {-10.0f, 5.0f, 211.1f, 395.0f}) check({x, y});
    for (int i = 0; i < 2000; ++i) check({static_cast<float>(next(480) - 40), static_cast<float>(next(880) - 40)});
    EXPECT_EQ(TopAt({440, 30}), "Beyond");

    // A widget nudged within its cell is still under the points it covers, once.
    auto nudged = RectTransform::Of(GameObject::Find("W7"));
    const Rect before = nudged->ScreenRect();
    nudged->SetAnchoredPosition(nudged->anchoredPosition() + Vector2{1, 1});
    for (float f : {0.25f, 0.5f, 0.75f})
        check({before.x + 1 + before.width * f, before.y + 1 + before.height * f});

    // Subtrees moved between raycasts (as a scroll moves its content), some several times,
    // one onto the screen from beyond it, then a change of the hierarchy on top.
    for (int round = 0; round < 12; ++round) {
        for (int k = 0; k < 3; ++k) {
            const auto& moving = parents[static_cast<std::size_t>(1 + next(static_cast<int>(parents.size()) - 1))];
            RectTransform::Of(moving)->SetAnchoredPosition(
                {static_cast<float>(next(400) - 50), static_cast<float>(next(800) - 50)});
        }
        if (round == 5) RectTransform::Of(GameObject::Find("Beyond"))->SetAnchoredPosition({10, 700});
        if (round == 8) parents[3]->SetActive(false);
        for (int i = 0; i < 300; ++i)
            check({static_cast<float>(next(480) - 40), static_cast<float>(next(880) - 40)});
    }
    EXPECT_EQ(TopAt({440, 30}), "");
    EXPECT_EQ(TopAt({20, 710}), "Beyond");
}

// A panel slid every frame (a scroll, a tween) is looked up where it was filed, shifted:
// each step must answer what the whole draw list answers, also once the slide stops being a
// plain shift (scaled, resized, a child moved inside it) and when it leaves the screen.
TEST_F(HitCacheTest, ASlidingPanelIsHitWhereItIsAtEveryStep) {
    auto canvas = MakeCanvas();
    MakeImage(canvas, "Floor", Rect(0, 0, 400, 800));
    auto panel = MakeAt(canvas, "Panel", Rect(20, 100, 200, 120));
    panel->AddComponent<Image>();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            MakeImage(panel, "Cell" + std::to_string(r) + std::to_string(c),
                      Rect(static_cast<float>(c * 40), static_cast<float>(r * 30), 36, 26));
    auto stretched = MakeAt(panel, "Stretched", Rect(0, 0, 10, 10));
    RectTransform::Of(stretched)->SetAnchorMin({0.5f, 0});
    RectTransform::Of(stretched)->SetAnchorMax({1, 0.25f});
    RectTransform::Of(stretched)->SetSizeDelta({0, 0});
    stretched->AddComponent<Image>();
    auto inner = MakeAt(panel, "Inner", Rect(150, 90, 40, 20));
    MakeImage(inner, "InnerCell", Rect(0, 0, 40, 20));
    MakeImage(canvas, "Above", Rect(300, 500, 60, 60));

    int step = 0;
    auto checkAround = [&] {
        const Rect r = RectTransform::Of(panel)->ScreenRect();
        for (float fx = -0.1f; fx <= 1.1f; fx += 0.05f)
            for (float fy = -0.1f; fy <= 1.1f; fy += 0.07f) {
                const Vector2 p{r.x + r.width * fx, r.y + r.height * fy};
                const std::vector<const Graphic*> got = RaycastGraphics(p);
                EXPECT_EQ(got, DrawListHits(p)) << "step " << step << " at (" << p.x << ", " << p.y << ")";
            }
        EXPECT_EQ(TopAt({330, 530}), "Above") << "step " << step;
    };
    checkAround();
    auto rt = RectTransform::Of(panel);
    for (step = 1; step <= 40; ++step) {
        rt->SetAnchoredPosition(rt->anchoredPosition() + Vector2{3.5f, 7.25f});
        if (step == 10) rt->SetLocalScale({1.5f, 0.75f});
        if (step == 14) rt->SetLocalScale({1, 1});
        if (step == 18) rt->SetSizeDelta({260, 150});
        if (step == 24) RectTransform::Of(inner)->SetAnchoredPosition({10, 10});
        if (step == 30) rt->SetAnchoredPosition({-500, 100});
        if (step == 31) rt->SetAnchoredPosition({390, 780});
        checkAround();
    }
}

// A subtree that moves beside one that stays: each is hit where it is now, down through
// objects that have no rectangle of their own, and the still one keeps its placements.
TEST_F(HitCacheTest, AMovingSubtreeAndAStillOneAreBothHitWhereTheyAre) {
    auto canvas = MakeCanvas();
    MakeImage(canvas, "Floor", Rect(0, 0, 400, 800));
    auto still = MakeAt(canvas, "Still", Rect(0, 0, 200, 200));
    auto stillHolder = GameObject::Create("StillHolder");  // no rectangle: its children sit in Still's
    stillHolder->SetParent(still);
    MakeImage(stillHolder, "StillCell", Rect(10, 10, 50, 50));
    MakeImage(still, "StillSide", Rect(100, 10, 50, 50));
    auto moving = MakeAt(canvas, "Moving", Rect(200, 300, 150, 150));
    auto row = MakeAt(moving, "Row", Rect(0, 0, 150, 50));
    MakeImage(row, "Cell", Rect(10, 10, 40, 30));
    auto holder = GameObject::Create("Holder");
    holder->SetParent(moving);
    MakeImage(holder, "Held", Rect(100, 100, 40, 40));

    // Centres on the screen, worked out here from the layout numbers above.
    struct Probe {
        Vector2 at;
        const char* hit;
    };
    auto expectHits = [](const char* when, std::initializer_list<Probe> probes) {
        for (const Probe& p : probes)
            EXPECT_EQ(TopAt(p.at), p.hit) << when << " at (" << p.at.x << ", " << p.at.y << ")";
    };
    const Probe stillProbes[] = {{{35, 35}, "StillCell"}, {{125, 35}, "StillSide"}, {{80, 150}, "Floor"}};
    auto expectStill = [&](const char* when) {
        for (const Probe& p : stillProbes) EXPECT_EQ(TopAt(p.at), p.hit) << when;
    };
    expectStill("at first");
    expectHits("at first", {{{230, 325}, "Cell"}, {{320, 420}, "Held"}});
    const auto stillCell = RectTransform::Of(GameObject::Find("StillCell"));
    const auto stamp = stillCell->PlacementStamp();

    RectTransform::Of(moving)->SetAnchoredPosition({230, 340});
    expectHits("moved", {{{230, 325}, "Floor"}, {{260, 365}, "Cell"}, {{350, 460}, "Held"}});
    expectStill("moved");
    EXPECT_EQ(stillCell->PlacementStamp(), stamp) << "the still subtree keeps its placements";

    // Moved twice with only the panel itself placed in between: its children were not.
    (void)RectTransform::Of(moving)->ScreenRect();
    RectTransform::Of(moving)->SetAnchoredPosition({200, 400});
    RectTransform::Of(moving)->SetAnchoredPosition({150, 500});
    expectHits("moved twice", {{{260, 365}, "Floor"}, {{180, 525}, "Cell"}, {{270, 620}, "Held"}});

    // A child inside it moves, then the panel scales: the grandchild follows both.
    RectTransform::Of(row)->SetAnchoredPosition({0, 60});
    expectHits("row moved", {{{180, 525}, "Floor"}, {{180, 585}, "Cell"}, {{270, 620}, "Held"}});
    RectTransform::Of(moving)->SetLocalScale({2, 2});
    expectHits("scaled", {{{210, 670}, "Cell"}, {{390, 740}, "Held"}, {{180, 585}, "Floor"}});

    // The still subtree moves its own child: only that one goes.
    RectTransform::Of(GameObject::Find("StillCell"))->SetAnchoredPosition({10, 100});
    expectHits(
        "still cell moved",
        {{{35, 35}, "Floor"}, {{35, 125}, "StillCell"}, {{125, 35}, "StillSide"}, {{210, 670}, "Cell"}});
    EXPECT_NE(stillCell->PlacementStamp(), stamp);
}

TEST_F(HitCacheTest, AResetEngineHasNothingToHit) {
    Build();
    ASSERT_EQ(TopAt({10, 10}), "Top");
    Reset();
    EXPECT_EQ(TopAt({10, 10}), "");
    EXPECT_TRUE(Canvas::DrawOrder().empty());
}

TEST_F(HitCacheTest, CaptureDrawsWhereTheWidgetIsNow) {
    Screenful s = Build();
    auto red = Sprite::FromTexture(std::make_shared<Texture2D>(2, 2, Color32{255, 0, 0, 255}));
    s.top->GetComponent<Image>()->SetSprite(red);
    const Color32 white{255, 255, 255, 255};
    const Color32 redPx{255, 0, 0, 255};
    EXPECT_EQ(ScreenCapture::CaptureScreenshotAsTexture()->GetPixel32(10, 10), redPx);

    RectTransform::Of(s.top)->SetAnchoredPosition({300, 300});
    auto shot = ScreenCapture::CaptureScreenshotAsTexture();
    EXPECT_EQ(shot->GetPixel32(10, 10), white) << "the white back image shows where the picture was";
    EXPECT_EQ(shot->GetPixel32(310, 310), redPx);

    s.top->SetActive(false);
    EXPECT_EQ(ScreenCapture::CaptureScreenshotAsTexture()->GetPixel32(310, 310), (Color32{0, 0, 0, 255}));

    s.top->SetActive(true);
    s.top->AddComponent<CanvasGroup>()->SetAlpha(0);
    EXPECT_EQ(ScreenCapture::CaptureScreenshotAsTexture()->GetPixel32(310, 310), (Color32{0, 0, 0, 255}))
        << "a group faded out hides it";
}

}  // namespace
}  // namespace host::testing
