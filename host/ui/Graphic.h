// Drawn widgets: the base with colour and raycast target, the image and the text label.
#pragma once

#include <functional>
#include <string>

#include "host/assets/BuiltinAssets.h"
#include "host/engine/Component.h"
#include "host/engine/SceneGeneration.h"
#include "host/graphics/Material.h"
#include "host/graphics/Sprite.h"
#include "host/graphics/TextDrawing.h"
#include "host/ui/Canvas.h"
#include "host/ui/HitGrid.h"
#include "host/ui/RectTransform.h"

namespace host {

// A component that can veto a hit on its object at a screen point (for example a picture's
// outline polygons).
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint) const = 0;
};

class Graphic : public Component {
public:
    void OnWake() override;

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) {
        if (raycastTarget_ == v) return;
        raycastTarget_ = v;
        HitGrid::NoteHitChanged();
    }
    const MaterialPtr& material() const { return material_; }
    void SetMaterial(MaterialPtr m) { material_ = std::move(m); }
    Ref<RectTransform> rectTransform() const { return GetComponent<RectTransform>(); }

    // Whether a pointer at the point hits this widget: it is drawn, a raycast target, not
    // blocked by a group, inside its rectangle and accepted by every filter on its object.
    bool Raycast(Vector2 screenPoint) const {
        if (!IsActiveAndEnabled() || !raycastTarget_) return false;
        // Most widgets of a screen are far from the finger: those are turned away here,
        // without a call, while the kept facts are current.
        if (hit_.generation == SceneGeneration::Current() && !hit_.reach.Contains(screenPoint) &&
            (hit_.rect == nullptr || hit_.rect->KeepsPlacement(hit_.placed)))
            return false;
        return RaycastHere(screenPoint);
    }
    // What the canvas groups over the widget allow together.
    CanvasGroup::Effect GroupEffect() const { return Hit().group; }
    // A little more than the widget's screen rectangle, empty when nothing about its
    // place lets it be hit: a point outside is surely a miss. Kept like the placements.
    Rect HitReach() const { return Hit().reach; }

    // Draws into a screen-sized target (the capture); `alpha` is the groups' alpha, and
    // nothing is drawn outside `clip` (target pixels: the masks over the widget).
    virtual void Render(Texture2D& target, float alpha, const Rect& clip) const;

    // How many times a hit test has asked code of the widget's owners (a hit filter, a
    // raycast filter): such an answer may change while nothing about the screen does.
    static std::uint64_t OwnerTestsAsked() { return ownerTestsAsked_; }

protected:
    // An extra test of hits at a screen point, asked after the rectangle's own.
    void SetHitTest(std::function<bool(Vector2 screenPoint)> test) {
        hitTest_ = std::move(test);
        HitGrid::NoteHitChanged();
    }

private:
    // What hits depend on besides the point: the facts kept until the hierarchy changes,
    // the reach until the rectangle's placement is worked out again as well.
    struct HitCache {
        std::uint64_t generation = 0;
        std::uint64_t placed = 0;
        bool underCanvas = false;
        bool hasFilters = false;
        CanvasGroup::Effect group;
        const RectTransform* rect = nullptr;
        // A little more than the screen rectangle (nothing when the widget cannot be hit):
        // a point outside is surely a miss, one inside is tested exactly.
        Rect reach;
    };
    const HitCache& Hit() const;
    bool RaycastHere(Vector2 screenPoint) const;

    Color color_ = Color::White();
    bool raycastTarget_ = true;
    MaterialPtr material_;
    std::function<bool(Vector2)> hitTest_;
    mutable HitCache hit_;
    static inline std::uint64_t ownerTestsAsked_ = 0;
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical };

    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr s) { sprite_ = std::move(s); }
    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f) { fillAmount_ = std::clamp(f, 0.0f, 1.0f); }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { preserveAspect_ = v; }
    // The size of the sprite at 100 pixels per unit.
    void SetNativeSize();
    // An extra test of hits at a screen point, for pictures that are not rectangles.
    void SetHitFilter(std::function<bool(Vector2 screenPoint)> filter) { SetHitTest(std::move(filter)); }

    void Render(Texture2D& target, float alpha, const Rect& clip) const override;

private:
    SpritePtr sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
};

// A text label, drawn with its font (the device's system fonts stand in for characters it
// lacks), wrapped within its rectangle and clipped to it.
class Text : public Graphic {
public:
    // A new label reads dark grey, as a device draws one its template has not coloured.
    Text() { SetColor(Color(50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1)); }

    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    // The font by name; a font asset sets the name too, so a label reads as the font it got.
    const std::string& font() const { return font_; }
    void SetFont(std::string f) {
        font_ = std::move(f);
        fontAsset_.reset();
    }
    const FontPtr& fontAsset() const { return fontAsset_; }
    void SetFontAsset(FontPtr f) {
        font_ = f ? f->name() : std::string("Default");
        fontAsset_ = std::move(f);
    }
    // The material the font is drawn with (an outline); empty for the font's own.
    const MaterialPtr& fontMaterial() const { return fontMaterial_; }
    void SetFontMaterial(MaterialPtr m) { fontMaterial_ = std::move(m); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s) { fontSize_ = s; }
    Alignment alignment() const { return alignment_; }
    void SetAlignment(Alignment a) { alignment_ = a; }
    // With best fit, a text that does not fit the rectangle at the font size (a word split
    // across lines, or lines below its lower edge) is drawn at the largest smaller size that
    // fits, down to the least size.
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool v) { bestFit_ = v; }
    int resizeTextMinSize() const { return minSize_; }
    void SetResizeTextMinSize(int s) { minSize_ = s; }

    // How the label is drawn now: its fonts, its size in pixels (after best fit), colour and
    // alignment.
    TextDrawing::Style DrawingStyle() const;

    void Render(Texture2D& target, float alpha, const Rect& clip) const override;

private:
    std::string text_;
    std::string font_ = "Default";
    FontPtr fontAsset_;
    MaterialPtr fontMaterial_;
    int fontSize_ = 14;
    Alignment alignment_ = Alignment::UpperLeft;
    bool bestFit_ = false;
    int minSize_ = 10;
};

}  // namespace host
