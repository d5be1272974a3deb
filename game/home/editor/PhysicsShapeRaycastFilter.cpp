/*
 * Decides whether a pointer hits the picture's outline: the screen point is taken into the
 * rectangle's local space, scaled to the sprite's units and tested against the outline polygons
 * until one holds it. A lacking image, rectangle, sprite or outline means no hit.
 */
#include "game/home/editor/PhysicsShapeRaycastFilter.h"

#include "host/ui/RectTransform.h"

namespace Wamelo {

bool PhysicsShapeRaycastFilter::IsRaycastLocationValid(host::Vector2 screenPoint) const {
    const host::Image* image = m_image.Get();
    if (image == nullptr) return false;
    const auto rect = image->rectTransform();
    const auto& sprite = image->sprite();
    if (!rect || !sprite) return false;
    host::Vector2 local;
    if (!host::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPoint, local)) return false;
    const host::Rect r = rect->rect();
    if (r.width == 0 || r.height == 0) return false;
    const host::Vector2 pivot = rect->pivot();
    const float u = sprite->pixelsPerUnit();
    // Dividing by the rectangle's size makes the result independent of how far the picture is
    // stretched, and the origin moves to the centre. On a 120 x 40 tile with centred pivot, local
    // x 60 gives 120 * (0.5 + 0.5 - 0.5) / 100 = 0.6.
    const host::Vector2 p{sprite->rect().width * (pivot.x + local.x / r.width - 0.5f) / u,
                          sprite->rect().height * (pivot.y + local.y / r.height - 0.5f) / u};
    const int count = sprite->GetPhysicsShapeCount();
    for (int i = 0; i < count; ++i) {
        sprite->GetPhysicsShape(i, m_verts);
        if (IsInPolygon(m_verts, p)) return true;
    }
    return false;
}

bool PhysicsShapeRaycastFilter::IsInPolygon(const std::vector<host::Vector2>& polygon, host::Vector2 p) {
    bool inside = false;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        host::Vector2 a = polygon[i] - p;
        host::Vector2 b = polygon[(i + 1) % n] - p;
        if (a.y > b.y) std::swap(a, b);  // a is the lower end, b the upper
        // With a below b, a positive product means the edge passes to the right of p: (1, -1) to
        // (1, 1) gives 2 and counts, while the same edge at x = -1 gives -2.
        if (b.y > 0 && a.y <= 0 && CrossProduct(a, b) > 0) inside = !inside;
    }
    return inside;
}

}  // namespace Wamelo
