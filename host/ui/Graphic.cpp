#include "host/ui/Graphic.h"

#include "host/graphics/Graphics.h"
#include "host/ui/Canvas.h"

namespace host {

void Graphic::OnWake() { RectTransform::Of(gameObject()); }

const Graphic::HitCache& Graphic::Hit() const {
    const std::uint64_t now = SceneGeneration::Current();
    if (hit_.generation == now) return hit_;
    const GameObject& object = gameObject();
    hit_.underCanvas = static_cast<bool>(object.GetComponentInParent<Canvas>());
    hit_.group = CanvasGroup::For(object);
    hit_.rect = GetComponent<RectTransform>().Get();
    hit_.hasFilters = false;
    for (const auto& c : object.Components())
        if (dynamic_cast<const ICanvasRaycastFilter*>(c.Get())) hit_.hasFilters = true;
    hit_.generation = now;
    return hit_;
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    if (!IsActiveAndEnabled() || !raycastTarget_) return false;
    const HitCache& hit = Hit();
    if (!hit.underCanvas || !hit.group.blocksRaycasts || hit.rect == nullptr) return false;
    if (!RectTransformUtility::RectangleContainsScreenPoint(*hit.rect, screenPoint)) return false;
    if (!AcceptsHit(screenPoint)) return false;
    if (!hit.hasFilters) return true;
    for (const auto& c : gameObject().Components()) {
        if (!c || !c->Enabled()) continue;
        if (const auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(c.Get()))
            if (!filter->IsRaycastLocationValid(screenPoint)) return false;
    }
    return true;
}

void Graphic::Render(Texture2D& target, float alpha) const {
    const auto rt = rectTransform();
    if (!rt) return;
    Color tint = color_;
    tint.a *= alpha;
    Graphics::DrawSprite(target, rt->ScreenRect(), nullptr, tint, material_.get());
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    const float k = 100.0f / sprite_->pixelsPerUnit();
    if (auto rt = rectTransform()) rt->SetSizeDelta({sprite_->rect().width * k, sprite_->rect().height * k});
}

void Image::Render(Texture2D& target, float alpha) const {
    const auto rt = rectTransform();
    if (!rt) return;
    Color tint = color();
    tint.a *= alpha;
    const float fill = type_ == Type::Filled ? fillAmount_ : 1.0f;
    Graphics::DrawSprite(target, rt->ScreenRect(), sprite_.get(), tint, material().get(), fill,
                         fillMethod_ == FillMethod::Vertical);
}

}  // namespace host
