// Turning a loaded texture into a picture that interface images and sprite renderers show.
#pragma once

#include "host/graphics/Sprite.h"
#include "host/graphics/Texture2D.h"

namespace Wamelo {

class TextureExtensions {
public:
    TextureExtensions() = delete;

    // A sprite over the whole texture (from (0, 0), the texture's width and height) with its
    // pivot at the centre and the engine's default pixel density. Null for a null texture.
    static host::SpritePtr ToSprite(const host::TexturePtr& texture);
};

}  // namespace Wamelo
