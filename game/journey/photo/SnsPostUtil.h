// Sharing to the platform share sheet: a capture of the screen or a journey photo rendered
// off screen becomes the one share file, "Photo/photo.png" under the persistent data
// directory (written anew by every share), handed to the sheet with a text and an empty
// link. Every operation is a frame-driven routine that the caller starts on one of its
// components and nobody waits for; reward claims are the callers' own. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "host/engine/Component.h"
#include "host/engine/Ref.h"
#include "host/engine/Routine.h"
#include "host/graphics/Material.h"

namespace Wamelo {

class SnsPostUtil {
public:
    static constexpr const char* IMAGE_SAVE_FOLDER = "Photo";
    static constexpr const char* PHOTO_FILE_NAME = "photo.png";
    static constexpr std::int32_t SNS_MESSGE_ID = 10113;
    static constexpr int IMAGE_WIDTH = 512;
    static constexpr int IMAGE_HEIGHT = 512;
    static constexpr int PHOTO_WIDTH = 512;
    static constexpr int PHOTO_HEIGHT = 384;

    // Shares what the screen shows at the end of this frame.
    static host::Routine HomeSnsShare(std::string message);
    // Shares the photo drawn by `photoMaterial`; the rendering runs as a routine of `runner`.
    static host::Routine SnsShare(host::Ref<host::Component> runner, std::string message, int imageWidth,
                                  int imageHeight, int photoWidth, int photoHeight, host::MaterialPtr photoMaterial);
    // The share file's path in `folderName` under the persistent data directory, the folder
    // made and any earlier file removed. Empty, logged as an error, when the application has
    // no persistent data directory: nothing is then written anywhere else.
    static std::string GetSavePath(const std::string& folderName);
    // At the end of this frame: renders the material into an imageWidth × imageHeight target,
    // reads it back, and writes the photoWidth × photoHeight band of its vertical middle to
    // `path` as PNG. A file that cannot be written ends the routine with that failure.
    static host::Routine ConvertToPngAndSave(std::string path, int imageWidth, int imageHeight, int photoWidth,
                                             int photoHeight, host::MaterialPtr photoMaterial);

    // The same steps without the frame wait, for callers that render on their own schedule
    // (the photo tool, measurements).
    static void RenderPngAndSave(const std::string& path, int imageWidth, int imageHeight, int photoWidth,
                                 int photoHeight, const host::MaterialPtr& photoMaterial);
    // Hands the file to the share sheet; a refusal is logged as an error.
    static void OpenShareSheet(const std::string& message, const std::string& path);
};

}  // namespace Wamelo
