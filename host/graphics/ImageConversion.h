// PNG encoding and decoding of textures through libpng.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/graphics/Texture2D.h"

namespace host::ImageConversion {

// 8-bit RGBA PNG of the texture (top row first in the file, as PNG stores it).
std::vector<std::uint8_t> EncodeToPNG(const Texture2D& texture);

// Replaces the texture's size and pixels by the decoded image. Any PNG colour type is
// accepted and converted to RGBA. Answers false, leaving the texture unchanged, when the
// bytes are not a PNG the host can read.
bool LoadImage(Texture2D& texture, std::span<const std::uint8_t> data);

}  // namespace host::ImageConversion
