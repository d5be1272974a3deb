#include "host/graphics/ImageConversion.h"

#include <png.h>

#include <cstring>
#include <stdexcept>

static_assert(sizeof(host::Color32) == 4, "pixels are copied as packed RGBA bytes");

namespace host::ImageConversion {

std::vector<std::uint8_t> EncodeToPNG(const Texture2D& texture) {
    const int w = texture.width();
    const int h = texture.height();
    if (w == 0 || h == 0) throw std::invalid_argument("EncodeToPNG: the texture is empty");

    // The file is top row first; the texture bottom row first.
    std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    const auto& px = texture.GetPixels32();
    for (int y = 0; y < h; ++y) {
        const Color32* row = px.data() + static_cast<size_t>(h - 1 - y) * w;
        std::memcpy(rgba.data() + static_cast<size_t>(y) * w * 4, row, static_cast<size_t>(w) * 4);
    }

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGBA;

    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr))
        throw std::runtime_error(std::string("EncodeToPNG: ") + image.message);
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr))
        throw std::runtime_error(std::string("EncodeToPNG: ") + image.message);
    out.resize(size);
    return out;
}

bool LoadImage(Texture2D& texture, std::span<const std::uint8_t> data) {
    if (data.empty()) return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) {
        png_image_free(&image);
        return false;
    }
    // Refuse what the texture could not hold before allocating for it.
    if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    const int w = static_cast<int>(image.width);
    const int h = static_cast<int>(image.height);
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    std::vector<Color32> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        std::memcpy(px.data() + static_cast<size_t>(h - 1 - y) * w, rgba.data() + static_cast<size_t>(y) * w * 4,
                    static_cast<size_t>(w) * 4);
    texture.Reinitialize(w, h);
    texture.SetPixels32(px);
    return true;
}

}  // namespace host::ImageConversion
