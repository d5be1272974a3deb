#include "host/graphics/ImageConversion.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>

static_assert(sizeof(host::Color32) == 4, "pixels are copied as packed RGBA bytes");

namespace host::ImageConversion {

namespace {

struct Sink {
    std::vector<std::uint8_t>* out;
    bool failed = false;
};

void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
    try {
        sink->out->insert(sink->out->end(), data, data + length);
    } catch (...) {
        sink->failed = true;
    }
    if (sink->failed) png_error(png, "out of memory");
}

void Flush(png_structp) {}

void Fail(png_structp png, png_const_charp message) {
    auto* text = static_cast<char*>(png_get_error_ptr(png));
    std::snprintf(text, 256, "%s", message);
    png_longjmp(png, 1);
}

void Warn(png_structp, png_const_charp) {}

// The libpng calls, in a frame that holds nothing with a destructor, so that an error's jump
// back to the setjmp skips no clean-up. False (with `error` filled) on failure.
bool WriteImage(png_structp png, png_infop info, const Texture2D& texture, Sink& sink) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &sink, Append, Flush);
    // Fast and still small for photos: one cheap filter for every row and the quickest
    // compression level, in a single pass.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_compression_buffer_size(png, 1 << 16);
    const int w = texture.width();
    const int h = texture.height();
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    // The file is top row first; the texture bottom row first.
    for (int y = h - 1; y >= 0; --y) png_write_row(png, reinterpret_cast<png_const_bytep>(texture.Row(y)));
    png_write_end(png, info);
    return true;
}

}  // namespace

std::vector<std::uint8_t> EncodeToPNG(const Texture2D& texture) {
    if (texture.width() == 0 || texture.height() == 0)
        throw std::invalid_argument("EncodeToPNG: the texture is empty");
    char error[256] = "libpng failed";
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, error, Fail, Warn);
    if (png == nullptr) throw std::runtime_error("EncodeToPNG: libpng could not start");
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("EncodeToPNG: libpng could not start");
    }
    std::vector<std::uint8_t> out;
    // A photo at the quick level comes to somewhat under half its raw size.
    out.reserve(static_cast<size_t>(texture.width()) * static_cast<size_t>(texture.height()) * 2 + 1024);
    Sink sink{&out};
    const bool ok = WriteImage(png, info, texture, sink);
    png_destroy_write_struct(&png, &info);
    if (sink.failed) throw std::bad_alloc();
    if (!ok) throw std::runtime_error(std::string("EncodeToPNG: ") + error);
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
