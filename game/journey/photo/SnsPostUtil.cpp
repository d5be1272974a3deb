/*
 * Produces the share picture, from the screen or from a material, and passes its path to the share
 * sheet. Both share routines take the path from GetSavePath, which clears the previous picture,
 * and open the sheet a frame after starting the work. The photo route renders in a second routine
 * on the runner, so the sheet's timing rests on frame order and not on a completion signal.
 */
#include "game/journey/photo/SnsPostUtil.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "host/engine/Application.h"
#include "host/engine/Log.h"
#include "host/graphics/Graphics.h"
#include "host/graphics/ImageConversion.h"
#include "host/screen/DeviceDialogs.h"
#include "host/ui/ScreenCapture.h"

namespace Wamelo {

namespace {

// Closing explicitly flushes the buffer while the stream state can still be checked; a failure
// left to the destructor, such as a full disk, would go unnoticed.
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (out) out.close();
    if (!out) throw std::runtime_error("SnsPostUtil: cannot write " + path);
}

}  // namespace

std::string SnsPostUtil::GetSavePath(const std::string& folderName) {
    const std::string root = host::Application::PersistentDataPath();
    if (root.empty()) {
        host::Log::Error("SnsPostUtil: no persistent data directory; nothing is shared");
        return {};
    }
    const std::string directory = root + "/" + folderName + "/";
    std::filesystem::create_directories(directory);
    const std::string path = directory + PHOTO_FILE_NAME;
    std::error_code ignored;
    // A missing file is the normal case on a first share, so the result is dropped. Creating the
    // directory, by contrast, throws on failure.
    std::filesystem::remove(path, ignored);
    return path;
}

void SnsPostUtil::OpenShareSheet(const std::string& message, const std::string& path) {
    host::Log::Info("SNS Share MSG=" + message + " file:" + path);
    // A refusal is caught here so that it does not end the calling routine with an exception.
    try {
        host::ShareSheet::Share(message, "", path);
    } catch (const std::exception& e) {
        host::Log::Error(e.what());
    }
}

host::Routine SnsPostUtil::HomeSnsShare(std::string message) {
    // The capture has to wait until the frame is fully drawn. The message is taken by value
    // because the routine outlives the call that created it.
    co_await host::WaitForEndOfFrame{};
    host::TexturePtr capture = host::ScreenCapture::CaptureScreenshotAsTexture();
    const std::vector<std::uint8_t> png = host::ImageConversion::EncodeToPNG(*capture);
    const std::string path = GetSavePath(IMAGE_SAVE_FOLDER);
    if (path.empty()) co_return;
    WriteFile(path, png);
    co_await host::NextFrame{};
    capture.reset();
    OpenShareSheet(message, path);
}

host::Routine SnsPostUtil::SnsShare(host::Ref<host::Component> runner, std::string message, int imageWidth,
                                    int imageHeight, int photoWidth, int photoHeight,
                                    host::MaterialPtr photoMaterial) {
    const std::string path = GetSavePath(IMAGE_SAVE_FOLDER);
    if (path.empty()) co_return;
    // The started routine renders at the end of the frame, so the wait below is what places the
    // sheet after the write.
    if (runner) runner->StartRoutine(ConvertToPngAndSave(path, imageWidth, imageHeight, photoWidth, photoHeight, photoMaterial));
    co_await host::NextFrame{};
    OpenShareSheet(message, path);
}

host::Routine SnsPostUtil::ConvertToPngAndSave(std::string path, int imageWidth, int imageHeight, int photoWidth,
                                               int photoHeight, host::MaterialPtr photoMaterial) {
    co_await host::WaitForEndOfFrame{};
    RenderPngAndSave(path, imageWidth, imageHeight, photoWidth, photoHeight, photoMaterial);
}

void SnsPostUtil::RenderPngAndSave(const std::string& path, int imageWidth, int imageHeight, int photoWidth,
                                   int photoHeight, const host::MaterialPtr& photoMaterial) {
    if (!photoMaterial) throw std::invalid_argument("SnsPostUtil: no photo material");
    // Also keeps bandY below from going negative and the band inside the pixels read back.
    if (photoWidth > imageWidth || photoHeight > imageHeight || photoWidth <= 0 || photoHeight <= 0)
        throw std::invalid_argument("SnsPostUtil: the photo does not fit its render");
    std::vector<std::uint8_t> png;
    {
        auto target = host::RenderTexture::GetTemporary(imageWidth, imageHeight);
        target->DiscardContents();
        host::Graphics::Blit(*photoMaterial, *target);
        host::Texture2D whole(imageWidth, imageHeight);
        host::ReadPixels(*target, host::Rect{0, 0, static_cast<float>(imageWidth), static_cast<float>(imageHeight)},
                         whole, 0, 0);
        whole.Apply();
        // Equal margins are cut above and below: for 512 × 512 and a photo height of 384, bandY is
        // (512 - 384) / 2 = 64, so rows 64 to 447 are kept. Columns start at 0, so a narrower
        // photo keeps the left part.
        const int bandY = (imageHeight - photoHeight) / 2;
        host::Texture2D band(photoWidth, photoHeight);
        band.SetPixels32(0, 0, photoWidth, photoHeight, whole.GetPixels32(0, bandY, photoWidth, photoHeight));
        band.Apply();
        png = host::ImageConversion::EncodeToPNG(band);
        host::RenderTexture::ReleaseTemporary(target);
    }
    // Written after the block, when the target has been returned and both textures are gone; only
    // the encoded bytes are still held.
    WriteFile(path, png);
}

}  // namespace Wamelo
