/*
 * Checks that a texture becomes a sprite covering all of it, pivoted at its centre, and that a
 * null texture gives null.
 */
#include "game/app/scenes/TextureExtensions.h"

#include <gtest/gtest.h>

namespace {

using Wamelo::TextureExtensions;

TEST(TextureExtensionsTest, SpriteCoversWholeTextureWithCentrePivot) {
    // Width and height differ so that swapped axes would show: the centre is 64 / 2 = 32 across
    // and 30 / 2 = 15 up.
    auto texture = host::Texture2D::Create(64, 30);
    auto sprite = TextureExtensions::ToSprite(texture);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture(), texture);
    EXPECT_FLOAT_EQ(sprite->rect().x, 0.0f);
    EXPECT_FLOAT_EQ(sprite->rect().y, 0.0f);
    EXPECT_FLOAT_EQ(sprite->rect().width, 64.0f);
    EXPECT_FLOAT_EQ(sprite->rect().height, 30.0f);
    // The pivot is held in pixels from the lower-left corner.
    EXPECT_FLOAT_EQ(sprite->pivot().x, 32.0f);
    EXPECT_FLOAT_EQ(sprite->pivot().y, 15.0f);
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 100.0f);
    // Every call makes its own sprite.
    EXPECT_NE(TextureExtensions::ToSprite(texture), sprite);
}

TEST(TextureExtensionsTest, NoTextureGivesNoSprite) {
    EXPECT_EQ(TextureExtensions::ToSprite(nullptr), nullptr);
}

}  // namespace
