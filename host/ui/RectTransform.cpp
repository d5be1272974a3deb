#include "host/ui/RectTransform.h"

#include "host/screen/Screen.h"

namespace host {

Ref<RectTransform> RectTransform::Of(GameObject& object) {
    if (auto rt = object.GetComponent<RectTransform>()) return rt;
    return object.AddComponent<RectTransform>();
}

void RectTransform::OnWake() { gameObject().SetTransformSlot(Self()); }

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect parent = ParentRect();
    if (axis == Axis::Horizontal)
        layout_.sizeDelta.x = size - parent.width * (layout_.anchorMax.x - layout_.anchorMin.x);
    else
        layout_.sizeDelta.y = size - parent.height * (layout_.anchorMax.y - layout_.anchorMin.y);
}

Ref<RectTransform> RectTransform::ParentRectTransform() const {
    for (auto p = gameObject().Parent(); p; p = p->Parent())
        if (auto rt = p->GetComponent<RectTransform>()) return rt;
    return {};
}

Rect RectTransform::ParentRect() const {
    if (auto parent = ParentRectTransform()) return parent->rect();
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Placement RectTransform::WorldPlacement() const {
    const auto parent = ParentRectTransform();
    const Placement base = parent ? parent->WorldPlacement() : Placement{};
    return base.Then(localPosition(), layout_.localScale);
}

void RectTransform::SetPosition(Vector2 screenPoint) {
    const auto parent = ParentRectTransform();
    const Placement base = parent ? parent->WorldPlacement() : Placement{};
    Vector2 local;
    if (base.Invert(screenPoint, local)) layout_.SetLocalPosition(ParentRect(), local);
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Placement w = WorldPlacement();
    return {w.Apply({r.xMin(), r.yMin()}), w.Apply({r.xMin(), r.yMax()}), w.Apply({r.xMax(), r.yMax()}),
            w.Apply({r.xMax(), r.yMin()})};
}

Rect RectTransform::ScreenRect() const {
    const auto c = GetWorldCorners();
    const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
    const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
    return {x0, y0, x1 - x0, y1 - y0};
}

void RectTransform::SetParent(const Ref<GameObject>& parent, bool worldPositionStays) {
    const Placement before = WorldPlacement();
    gameObject().SetParent(parent);
    if (!worldPositionStays) return;
    const auto newParent = ParentRectTransform();
    const Placement base = newParent ? newParent->WorldPlacement() : Placement{};
    if (base.scale.x != 0 && base.scale.y != 0)
        layout_.localScale = {before.scale.x / base.scale.x, before.scale.y / base.scale.y};
    Vector2 local;
    if (base.Invert(before.origin, local)) layout_.SetLocalPosition(ParentRect(), local);
}

namespace RectTransformUtility {

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& local) {
    return rect.InverseTransformPoint(screenPoint, local);
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    Vector2 local;
    return rect.InverseTransformPoint(screenPoint, local) && rect.rect().Contains(local);
}

}  // namespace RectTransformUtility

}  // namespace host
