#include "host/ui/Graphic.h"

#include "host/graphics/Graphics.h"
#include "host/ui/Canvas.h"

namespace host {

void Graphic::OnWake() { RectTransform::Of(gameObject()); }

bool Graphic::Raycast(Vector2 screenPoint) const {
    if (!IsActiveAndEnabled() || !raycastTarget_) return false;
    const GameObject& object = gameObject();
    if (!object.GetComponentInParent<Canvas>()) return false;
    if (!CanvasGroup::For(object).blocksRaycasts) return false;
    const auto rt = rectTransform();
    if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint)) return false;
    if (!AcceptsHit(screenPoint)) return false;
    for (const auto& c : object.Components()) {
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
