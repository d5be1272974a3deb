// A developer tool that renders journey photos into PNG files, one characters' picture after
// another, to inspect a destination's compositions outside the game: the four fields give
// the destination, the characters, their position and the season; each press writes
// "<background>_<characters>.png" under the persistent data directory's "Photo" folder and
// moves on to the next characters. Nothing in the game creates it. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/journey/photo/SeasonalPhotoFrame.h"
#include "game/journey/photo/TravelPhoto.h"
#include "host/engine/Component.h"
#include "host/engine/Routine.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class DebugPhoto : public host::Component {
public:
    static constexpr const char* IMAGE_SAVE_FOLDER = "Photo";
    static constexpr const char* PHOTO_FILE_NAME = "photo.png";
    static constexpr int IMAGE_WIDTH = 512;
    static constexpr int IMAGE_HEIGHT = 512;
    static constexpr int PHOTO_WIDTH = 512;
    static constexpr int PHOTO_HEIGHT = 384;
    // The last characters' picture there is.
    static constexpr std::int32_t LAST_CHARACTER_ID = 10085;

    // Set in the template.
    host::Ref<TravelPhoto> _travelPhoto;
    host::Ref<SeasonalPhotoFrame> _seasonalPhotoFrame;
    host::Ref<host::InputField> _destinationID;
    host::Ref<host::InputField> _characterID;
    host::Ref<host::InputField> _characterXpos;
    host::Ref<host::InputField> _season;
    // Hidden while a file is being written.
    host::Ref<host::Button> _viewButton;

    // Composes the fields' photo and writes it; fields that are not all integers render
    // nothing (logged as a warning).
    void OnDebugStart();
    host::Routine SaveImage(std::int32_t destinationId, std::int32_t characterId);
    // The file's path for the background and characters, the folder made and an earlier file
    // removed; empty, logged as an error, without a persistent data directory.
    static std::string GetSavePath(const std::string& folderName, std::int32_t destinationId,
                                   std::int32_t characterId);
    host::Routine ConvertToPngAndSave(std::string path);

    // A whole decimal integer (an optional minus sign, digits, nothing else) that fits.
    static std::optional<std::int32_t> ParseField(const std::string& text);

    void OnWake() override;
    void OnCopied(const host::CopyMap& map) override;
};

// The tool's layout under `parent` (built inactive; the caller activates it).
host::Ref<DebugPhoto> BuildDebugPhoto(const host::Ref<host::GameObject>& parent);

}  // namespace Wamelo
