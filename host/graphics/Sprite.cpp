/*
 * Builds sprites from a checked texture rectangle and maps sprite coordinates to the whole texture
 * for sampling. FromTexture goes through Create, so both apply the same checks.
 */
#include "host/graphics/Sprite.h"

#include <stdexcept>

namespace host {

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, Rect rect, Vector2 pivot, float pixelsPerUnit) {
    if (!texture) throw std::invalid_argument("Sprite::Create: texture is null");
    if (rect.x < 0 || rect.y < 0 || rect.width < 0 || rect.height < 0 || rect.xMax() > texture->width() ||
        rect.yMax() > texture->height())
        throw std::invalid_argument("Sprite::Create: rectangle lies outside the texture");
    if (!(pixelsPerUnit > 0)) throw std::invalid_argument("Sprite::Create: pixels per unit must be positive");
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<Sprite> s(new Sprite());
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    // Stored in pixels: a pivot of 0.5 on a rectangle 32 wide becomes 16.
    s->pivot_ = {pivot.x * rect.width, pivot.y * rect.height};
    s->ppu_ = pixelsPerUnit;
    return s;
}

std::shared_ptr<Sprite> Sprite::FromTexture(TexturePtr texture, float pixelsPerUnit) {
    if (!texture) throw std::invalid_argument("Sprite::FromTexture: texture is null");
    const Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return Create(std::move(texture), whole, {0.5f, 0.5f}, pixelsPerUnit);
}

int Sprite::GetPhysicsShape(int index, std::vector<Vector2>& out) const {
    if (index < 0 || index >= GetPhysicsShapeCount())
        throw std::out_of_range("Sprite::GetPhysicsShape: no shape " + std::to_string(index));
    // Replaces whatever `out` held with a copy, so the caller may change it freely.
    out = shapes_[static_cast<size_t>(index)];
    return static_cast<int>(out.size());
}

// For a rectangle at x 16, 32 wide, in a texture 64 wide, 0.5 becomes (16 + 16) / 64 = 0.5. Values
// outside 0..1 are not clamped here and reach beyond the rectangle.
Vector2 Sprite::TextureCoord(Vector2 uv) const {
    return {(rect_.x + uv.x * rect_.width) / static_cast<float>(texture_->width()),
            (rect_.y + uv.y * rect_.height) / static_cast<float>(texture_->height())};
}

Color Sprite::Sample(Vector2 uv) const { return texture_->Sample(TextureCoord(uv)); }

}  // namespace host
