/*
 * Sizes the sprite's rectangle from the texture itself, so a 256 by 256 texture gives a 256 by 256
 * sprite.
 */
#include "game/app/scenes/TextureExtensions.h"

namespace Wamelo {

host::SpritePtr TextureExtensions::ToSprite(const host::TexturePtr& texture) {
    if (!texture) return nullptr;
    return host::Sprite::Create(
        texture,
        host::Rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        host::Vector2(0.5f, 0.5f));
}

}  // namespace Wamelo
