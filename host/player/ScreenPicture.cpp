/*
 * Captures the current screen as a texture, encodes it as PNG and writes the bytes over any
 * earlier file of that name.
 */
#include "host/player/ScreenPicture.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "host/graphics/ImageConversion.h"
#include "host/player/ScriptedPlayer.h"
#include "host/ui/ScreenCapture.h"

namespace host::ScreenPicture {

std::string Write(const std::string& file) {
    const TexturePtr shot = ScreenCapture::CaptureScreenshotAsTexture();
    const std::vector<std::uint8_t> png = ImageConversion::EncodeToPNG(*shot);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes the buffered bytes, so an error that shows only then still reaches the check
    // below.
    if (out) out.close();
    if (!out) throw PlayerException("cannot write " + file + ": " + std::strerror(errno));
    return "wrote " + file + " (" + std::to_string(shot->width()) + "x" + std::to_string(shot->height()) +
           ")";
}

}  // namespace host::ScreenPicture
