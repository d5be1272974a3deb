/*
 * Turns a sprite and its object's placement into an upright world rectangle, which Render draws;
 * DrawList gathers the visible renderers, back to front, as raw pointers that do not keep them
 * alive.
 */
#include "host/world/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "host/engine/GameObject.h"
#include "host/graphics/Graphics.h"
#include "host/world/Transform.h"

namespace host {

Rect SpriteRenderer::bounds() const {
    const Placement at = Transform::PlacementOf(gameObject());
    if (!sprite_) return {at.origin.x, at.origin.y, 0, 0};
    const Rect r = sprite_->rect();
    const Vector2 pivot = sprite_->pivot();
    // A negative scale is drawn unmirrored over the rectangle it spans.
    const Vector2 a = at.Apply({-pivot.x, -pivot.y});
    const Vector2 b = at.Apply({r.width - pivot.x, r.height - pivot.y});
    // Corners at x 120 and 60, as a negative scale gives them, become x 60 and width 60.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

void SpriteRenderer::Render(Texture2D& target) const {
    if (!IsVisible()) return;
    Graphics::DrawSprite(target, bounds(), sprite_.get(), color_);
}

std::vector<const SpriteRenderer*> SpriteRenderer::DrawList() {
    std::vector<const SpriteRenderer*> out;
    for (GameObject* object : GameObject::LoadedObjects(true)) {
        for (const auto& r : object->GetComponents<SpriteRenderer>())
            if (r->IsVisible()) out.push_back(r.Get());
    }
    // The sort must be stable: renderers of equal order keep the order they were gathered in,
    // which decides what covers what.
    std::stable_sort(out.begin(), out.end(),
                     [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortingOrder_ < b->sortingOrder_; });
    return out;
}

}  // namespace host
