// The CPU compositor: off-screen render targets, full-target material passes, drawing
// pictures into a target and reading a target back into a texture.
#pragma once

#include <memory>

#include "host/graphics/Material.h"
#include "host/graphics/Sprite.h"
#include "host/graphics/Texture2D.h"

namespace host {

class RenderTexture {
public:
    RenderTexture(int width, int height) : pixels_(width, height) {}
    // A target from the engine's pool; give it back with ReleaseTemporary.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height);
    static void ReleaseTemporary(std::shared_ptr<RenderTexture>& target) { target.reset(); }

    int width() const { return pixels_.width(); }
    int height() const { return pixels_.height(); }
    // Undefined contents on a device; cleared here so that results never depend on them.
    void DiscardContents() { Clear(Color::Clear()); }
    void Clear(const Color& c);

    Texture2D& colorBuffer() { return pixels_; }
    const Texture2D& colorBuffer() const { return pixels_; }

private:
    Texture2D pixels_;
};

namespace Graphics {

// Every pixel of `target` becomes the material's colour at that pixel's centre.
void Blit(const Material& material, RenderTexture& target);
// Copies `source` over the whole target, scaled with the source's filter.
void Blit(const Texture2D& source, RenderTexture& target);
// Draws a picture into `rect` (target pixels, lower-left origin), tinted by `tint` and
// alpha-blended over what is there;
// `fill` cuts the picture from the left (from the bottom when `fillVertical`); 1 is whole.
// Nothing is drawn outside `clip` (target pixels) when it is given: a pixel is drawn when its
// centre lies inside both rectangles.
void DrawSprite(Texture2D& target, const Rect& rect, const Sprite* sprite, const Color& tint,
                const Material* material = nullptr, float fill = 1.0f, bool fillVertical = false,
                const Rect* clip = nullptr);

}  // namespace Graphics

// Copies the block `source` (target pixels) of `from` into `to` at (destX, destY); the parts
// falling outside either side are left out.
void ReadPixels(const RenderTexture& from, const Rect& source, Texture2D& to, int destX, int destY);

}  // namespace host
