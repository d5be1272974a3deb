// Draws a sprite on a scene object outside the UI, at the object's transform: the sprite's
// pivot on the transform's position, its texture pixels scaled by the transform's scale
// (world units are screen pixels here). Screen captures draw every shown sprite renderer
// beneath the canvases, lower sorting orders first.
#pragma once

#include <vector>

#include "host/engine/Component.h"
#include "host/graphics/Sprite.h"

namespace host {

class Texture2D;

class SpriteRenderer : public Component {
public:
    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // The sprite's rectangle in the world; empty (zero size at the position) without a sprite.
    Rect bounds() const;
    // Whether it draws: enabled, active and with a sprite.
    bool IsVisible() const { return IsActiveAndEnabled() && sprite_ != nullptr; }

    // Draws into a screen-sized target.
    void Render(Texture2D& target) const;

    // The visible sprite renderers of the loaded scenes in drawing order: by sorting order,
    // then in hierarchy order.
    static std::vector<const SpriteRenderer*> DrawList();

private:
    SpritePtr sprite_;
    Color color_ = Color::White();
    int sortingOrder_ = 0;
};

}  // namespace host
