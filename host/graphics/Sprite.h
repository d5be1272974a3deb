// A picture made over a rectangle of a texture, with a pivot, a scale (pixels per unit)
// and optional outline polygons that hit filters test against.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/graphics/Math.h"
#include "host/graphics/Texture2D.h"

namespace host {

class Sprite {
public:
    // `rect` in texture pixels; `pivot` normalised to the rectangle (0.5, 0.5 is its centre).
    static std::shared_ptr<Sprite> Create(TexturePtr texture, Rect rect, Vector2 pivot,
                                          float pixelsPerUnit = 100.0f);
    // Over the whole texture with the pivot at its centre.
    static std::shared_ptr<Sprite> FromTexture(TexturePtr texture, float pixelsPerUnit = 100.0f);

    const TexturePtr& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    // Pivot in pixels from the rectangle's lower-left corner.
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return ppu_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Outline polygons in the sprite's own units, centred on the picture's middle.
    int GetPhysicsShapeCount() const { return static_cast<int>(shapes_.size()); }
    // Fills `out` with polygon `index` and answers its vertex count.
    int GetPhysicsShape(int index, std::vector<Vector2>& out) const;
    void OverridePhysicsShape(std::vector<std::vector<Vector2>> shapes) { shapes_ = std::move(shapes); }

    // Colour at coordinates normalised to the sprite's rectangle.
    Color Sample(Vector2 uv) const;
    // Those coordinates as coordinates of the whole texture.
    Vector2 TextureCoord(Vector2 uv) const;

private:
    Sprite() = default;
    TexturePtr texture_;
    Rect rect_;
    Vector2 pivot_;
    float ppu_ = 100.0f;
    std::string name_;
    std::vector<std::vector<Vector2>> shapes_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace host
