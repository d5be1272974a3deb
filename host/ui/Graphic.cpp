/*
 * Decides whether a widget is hit at a screen point, and draws plain, picture and text widgets
 * into a target texture. Hit tests rest on facts kept per widget, renewed when the scene
 * generation or the rectangle's placement changes; the rectangle is tested before the owner's hit
 * test, and component filters come last. Drawing takes the screen rectangle at each call,
 * multiplies the widget's own alpha by the one passed in and hands the clip on.
 */
#include "host/ui/Graphic.h"

#include <cmath>

#include "host/graphics/Graphics.h"
#include "host/graphics/TextDrawing.h"
#include "host/ui/Canvas.h"

namespace host {

void Graphic::OnWake() { RectTransform::Of(gameObject()); }

const Graphic::HitCache& Graphic::Hit() const {
    const std::uint64_t now = SceneGeneration::Current();
    // Without a rectangle there is no placement to go stale, so the entry stands until the
    // generation moves.
    if (hit_.generation == now && (hit_.rect == nullptr || hit_.rect->KeepsPlacement(hit_.placed)))
        return hit_;
    if (hit_.generation != now) {
        const GameObject& object = gameObject();
        hit_.underCanvas = static_cast<bool>(object.GetComponentInParent<Canvas>());
        hit_.group = CanvasGroup::For(object);
        hit_.rect = GetComponent<RectTransform>().Get();
        // Disabled filters count here too: RaycastHere checks Enabled at each test, so switching
        // one on needs no renewal of this flag.
        hit_.hasFilters = false;
        for (const auto& c : object.Components())
            if (dynamic_cast<const ICanvasRaycastFilter*>(c.Get())) hit_.hasFilters = true;
    }
    // Where it lies follows the rectangle's placement as well.
    hit_.reach = Rect(0, 0, -1, -1);
    hit_.placed = hit_.rect != nullptr ? hit_.rect->PlacementStamp() : 0;
    if (hit_.underCanvas && hit_.group.blocksRaycasts && hit_.rect != nullptr) {
        const Placement w = hit_.rect->WorldPlacement();
        // A zero scale leaves the reach at its negative size, which HitGrid does not file in any
        // cell.
        if (w.scale.x != 0 && w.scale.y != 0) {
            // Widened by more than the rounding of the exact test can move an edge.
            const Rect r = hit_.rect->ScreenRect();
            // For a rectangle at (100, 200) sized 300 by 50 the slack is 0.01 + 0.00001 * 650 =
            // 0.0165 on each side.
            const float slack =
                0.01f + 1e-5f * (std::abs(r.x) + std::abs(r.y) + std::abs(r.width) + std::abs(r.height));
            hit_.reach = Rect(r.x - slack, r.y - slack, r.width + 2 * slack, r.height + 2 * slack);
        }
    }
    hit_.generation = now;
    return hit_;
}

bool Graphic::RaycastHere(Vector2 screenPoint) const {
    const HitCache& hit = Hit();
    if (!hit.underCanvas || !hit.group.blocksRaycasts || hit.rect == nullptr) return false;
    if (!RectTransformUtility::RectangleContainsScreenPoint(*hit.rect, screenPoint)) return false;
    if (hitTest_) {
        // Counted before the call, so a veto counts as well as an acceptance.
        ++ownerTestsAsked_;
        if (!hitTest_(screenPoint)) return false;
    }
    if (!hit.hasFilters) return true;
    ++ownerTestsAsked_;
    for (const auto& c : gameObject().Components()) {
        if (!c || !c->Enabled()) continue;
        if (const auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(c.Get()))
            if (!filter->IsRaycastLocationValid(screenPoint)) return false;
    }
    return true;
}

void Graphic::Render(Texture2D& target, float alpha, const Rect& clip) const {
    const auto rt = rectTransform();
    if (!rt) return;
    Color tint = color_;
    tint.a *= alpha;
    Graphics::DrawSprite(target, rt->ScreenRect(), nullptr, tint, material_.get(), 1.0f, false, &clip);
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    // A sprite 200 wide at 50 pixels per unit has k = 2 and becomes 400 wide.
    const float k = 100.0f / sprite_->pixelsPerUnit();
    if (auto rt = rectTransform()) rt->SetSizeDelta({sprite_->rect().width * k, sprite_->rect().height * k});
}

void Image::Render(Texture2D& target, float alpha, const Rect& clip) const {
    const auto rt = rectTransform();
    if (!rt) return;
    Color tint = color();
    tint.a *= alpha;
    // The fill amount is kept for the other types but has no effect on them: they are drawn whole.
    const float fill = type_ == Type::Filled ? fillAmount_ : 1.0f;
    Graphics::DrawSprite(target, rt->ScreenRect(), sprite_.get(), tint, material().get(), fill,
                         fillMethod_ == FillMethod::Vertical, &clip);
}

TextDrawing::Style Text::DrawingStyle() const {
    TextDrawing::Style style;
    if (fontAsset_) style.fonts.push_back(fontAsset_->fontFile());
    style.color = color();
    // Relies on the enum's order, three columns per row: MiddleRight is 5, giving column 5 % 3 = 2
    // and row 5 / 3 = 1.
    const int a = static_cast<int>(alignment_);
    style.horizontal = static_cast<TextDrawing::HorizontalAlign>(a % 3);
    style.vertical = static_cast<TextDrawing::VerticalAlign>(a / 3);
    const auto rt = rectTransform();
    // The size is in the canvas's units; the canvas's scale makes it pixels.
    const float scale = rt ? std::abs(rt->WorldPlacement().scale.y) : 1.0f;
    style.pixelSize = static_cast<float>(fontSize_) * scale;
    if (!bestFit_ || !rt || text_.empty()) return style;
    const Rect r = rt->ScreenRect();
    // With font size 14 and least size 10 this measures 14, 13, 12 and 11; size 10 is then taken
    // unmeasured, even if the text overflows.
    for (int size = fontSize_; size > minSize_; --size) {
        style.pixelSize = static_cast<float>(size) * scale;
        const TextDrawing::Measure m = TextDrawing::MeasureText(text_, r.width, style);
        if (!m.splitsWord && m.widest <= r.width + 0.01f && m.height <= r.height + 0.01f) return style;
    }
    // The smaller of the two keeps a font size of 8 at 8 when the least size is 10, so best fit
    // never enlarges a label.
    style.pixelSize = static_cast<float>(std::min(minSize_, fontSize_)) * scale;
    return style;
}

void Text::Render(Texture2D& target, float alpha, const Rect& clip) const {
    const auto rt = rectTransform();
    if (!rt || text_.empty()) return;
    TextDrawing::Style style = DrawingStyle();
    // Scales the alpha in the local style, so the label's stored colour stays as set.
    style.color.a *= alpha;
    style.clip = clip;
    TextDrawing::Draw(target, rt->ScreenRect(), text_, style);
}

}  // namespace host
