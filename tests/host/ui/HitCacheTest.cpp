// Hits and captures read a draw order and world rectangles that are kept between touches;
// each change to the hierarchy, to what is active or to a layout must show at once.
#include "UiFixture.h"
#include "host/ui/EventSystem.h"
#include "host/ui/ScreenCapture.h"

#include <functional>

namespace host::testing {
namespace {

class Veto : public Component, public ICanvasRaycastFilter {
public:
    bool IsRaycastLocationValid(Vector2) const override { return false; }
};

std::string TopAt(Vector2 p) {
    auto hits = EventSystem::RaycastAll(p);
    return hits.empty() ? "" : hits.front().gameObject->Name();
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
