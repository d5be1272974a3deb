/*
 * Exercises transforms and the sprite renderers that draw through them, with concrete numbers.
 * Make builds an object whose transform carries given local values, and the tests then read world
 * places derived through the parent chain. The placement tests move, re-parent and copy objects,
 * while the drawing test puts sprites and a UI image on one screen, takes a screenshot and probes
 * single pixels. The steps within a test build on one another, so changing an early value changes
 * the numbers expected further down.
 */
#include "host/world/Transform.h"

#include <gtest/gtest.h>

#include "../ui/UiFixture.h"
#include "host/graphics/Graphics.h"
#include "host/ui/ScreenCapture.h"
#include "host/world/SpriteRenderer.h"

namespace host::testing {
namespace {

using TransformTest = UiTest;

// The parent is set before the position and scale, so both are taken as local to that parent and
// the re-parenting cannot alter them afterwards.
Ref<Transform> Make(const std::string& name, Vector2 local, Vector2 scale = {1, 1}, const Ref<GameObject>& parent = {}) {
    auto o = GameObject::Create(name);
    if (parent) o->SetParent(parent);
    auto t = Transform::Of(o);
    t->SetLocalPosition(local);
    t->SetLocalScale(scale);
    return t;
}

TEST_F(TransformTest, WorldPlacementFollowsTheParentsPositionAndScale) {
    auto room = Make("Room", {100, 200}, {2, 2});
    auto spot = Make("Spot", {10, -5}, {0.5f, 1}, room->GameObjectRef());
    // World position is the parent's position plus its scale times the local one: 100 + 2 * 10 =
    // 120 and 200 + 2 * -5 = 190. The scales multiply: 2 * 0.5 = 1 and 2 * 1 = 2.
    EXPECT_EQ(spot->position(), (Vector2{120, 190}));
    EXPECT_EQ(spot->lossyScale(), (Vector2{1, 2}));
    // Points go through the object's own world scale (1, 2): 120 + 1 * 4 = 124 and 190 + 2 * 1 =
    // 192.
    EXPECT_EQ(spot->TransformPoint({4, 1}), (Vector2{124, 192}));
    Vector2 local;
    ASSERT_TRUE(spot->InverseTransformPoint({124, 192}, local));
    EXPECT_EQ(local, (Vector2{4, 1}));
    EXPECT_EQ(Transform::Of(spot->GameObjectRef()), spot) << "one transform per object";

    spot->SetPosition({300, 400});
    // A world position is stored as a local one by undoing the parent: (300 - 100) / 2 = 100 and
    // (400 - 200) / 2 = 100.
    EXPECT_EQ(spot->localPosition(), (Vector2{100, 100}));
    room->SetLocalPosition({0, 0});
    EXPECT_EQ(spot->position(), (Vector2{200, 200})) << "moving the parent moves the child";

    // Re-parenting keeps the world place, or the local numbers when asked.
    spot->SetParent({}, true);
    EXPECT_EQ(spot->position(), (Vector2{200, 200}));
    EXPECT_EQ(spot->lossyScale(), (Vector2{1, 2}));
    spot->SetParent(room->GameObjectRef(), false);
    // With false the local (200, 200) stays as it is, and the room at the origin with scale 2 now
    // puts it at (400, 400).
    EXPECT_EQ(spot->localPosition(), (Vector2{200, 200}));
    EXPECT_EQ(spot->position(), (Vector2{400, 400}));

    // A zero scale above makes a world point unreachable: the position stays.
    room->SetLocalScale({0, 0});
    spot->SetPosition({1, 1});
    EXPECT_EQ(spot->localPosition(), (Vector2{200, 200}));
}

TEST_F(TransformTest, APlainObjectUnderARectangleFollowsItsPivotAndACopyKeepsItsNumbers) {
    auto canvas = MakeCanvas();
    auto panel = MakeAt(canvas, "Panel", {50, 60, 100, 100});
    RectTransform::Of(panel)->SetLocalScale({2, 2});
    auto marker = Make("Marker", {5, 5}, {1, 1}, panel);
    // The panel's pivot lies at (50, 60) and its scale of 2 doubles the local offset: 50 + 2 * 5 =
    // 60 and 60 + 2 * 5 = 70.
    EXPECT_EQ(marker->position(), (Vector2{60, 70}));

    auto copy = Instantiate(marker->GameObjectRef(), panel);
    auto t = copy->GetComponent<Transform>();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->localPosition(), (Vector2{5, 5}));
    EXPECT_EQ(copy->TransformSlot(), Ref<Component>(t)) << "the copy's transform lays it out";
}

TexturePtr Solid(int w, int h, Color32 c) { return std::make_shared<Texture2D>(w, h, c); }

TEST_F(TransformTest, SpriteRenderersDrawAtTheirTransformBeneathTheCanvasesInSortingOrder) {
    const Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255};
    // A 20 x 10 picture with its pivot at the centre, drawn twice as wide at (100, 100).
    auto ghost = Make("Ghost", {100, 100}, {2, 1});
    auto r = ghost->gameObject().AddComponent<SpriteRenderer>();
    r->SetSprite(Sprite::FromTexture(Solid(20, 10, red)));
    // The scaled width is 20 * 2 = 40, so the centred picture starts at 100 - 40 / 2 = 80 across
    // and 100 - 10 / 2 = 95 down.
    EXPECT_EQ(r->bounds(), (Rect{80, 95, 40, 10}));

    // Overlapping it, higher sorting order: drawn over it.
    auto cat = Make("Cat", {115, 100});
    auto over = cat->gameObject().AddComponent<SpriteRenderer>();
    over->SetSprite(Sprite::Create(Solid(10, 10, blue), {0, 0, 10, 10}, {0, 0}));
    over->SetSortingOrder(5);
    // A pivot of (0, 0) puts the picture's corner, not its centre, at the transform's position.
    EXPECT_EQ(over->bounds(), (Rect{115, 100, 10, 10}));
    ASSERT_EQ(SpriteRenderer::DrawList().size(), 2u);
    // The list runs from back to front, so the renderer with the lower sorting order comes first.
    EXPECT_EQ(SpriteRenderer::DrawList().front(), r.Get());

    // A UI image over part of both.
    auto canvas = MakeCanvas();
    auto image = MakeImage(canvas, "Banner", {110, 90, 5, 30});
    image->SetColor(Color(green));

    auto shot = ScreenCapture::CaptureScreenshotAsTexture();
    // Each probe isolates one rule: the first lies in the red picture alone, the second in red and
    // blue, the third in red and the banner, the last below the red picture's lower edge at 105.
    EXPECT_EQ(shot->GetPixel32(85, 97), red);
    EXPECT_EQ(shot->GetPixel32(118, 103), blue) << "higher sorting order on top";
    EXPECT_EQ(shot->GetPixel32(112, 97), green) << "the canvases cover the world";
    EXPECT_EQ(shot->GetPixel32(85, 110), (Color32{0, 0, 0, 255})) << "outside every picture";

    // Hidden: disabled, inactive or without a picture.
    over->SetEnabled(false);
    ghost->gameObject().SetActive(false);
    EXPECT_TRUE(SpriteRenderer::DrawList().empty());
    // Enabling it again does not bring it back, because the missing sprite alone keeps it out of
    // the list.
    over->SetEnabled(true);
    over->SetSprite(nullptr);
    EXPECT_TRUE(SpriteRenderer::DrawList().empty());
    EXPECT_EQ(over->bounds(), (Rect{115, 100, 0, 0}));
}

}  // namespace
}  // namespace host::testing
