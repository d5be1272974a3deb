/*
 * Renders one photo per button press from four text fields and saves it as a PNG. OnDebugStart
 * parses the fields, hands a new photo to the TravelPhoto and starts SaveImage, which waits for
 * the composition, prepares the path and awaits the write. The image comes from the TravelPhoto's
 * save material through SnsPostUtil::RenderPngAndSave, so the seasonal frame appears on screen but
 * not in the file. The button is hidden from press to finish, which keeps runs from overlapping.
 */
#include "game/journey/photo/dev/DebugPhoto.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "game/journey/photo/PhotoTemplates.h"
#include "game/journey/photo/SnsPostUtil.h"
#include "host/engine/Application.h"
#include "host/engine/GameObject.h"
#include "host/engine/Log.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

std::optional<std::int32_t> DebugPhoto::ParseField(const std::string& text) {
    std::int32_t value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin == end || *begin == '+') return std::nullopt;
    const auto [stop, error] = std::from_chars(begin, end, value, 10);
    // Parsing must consume the whole text: "12a" stops at the letter and is refused, " 12" fails
    // at the space, and 2147483648 fails as out of range. "-5" is accepted.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

void DebugPhoto::OnWake() {
    if (_viewButton)
        _viewButton->onClick().AddListener([self = host::Ref<DebugPhoto>(this)] {
            if (self) self->OnDebugStart();
        });
}

void DebugPhoto::OnCopied(const host::CopyMap& map) {
    _travelPhoto = map.Map(_travelPhoto);
    _seasonalPhotoFrame = map.Map(_seasonalPhotoFrame);
    _destinationID = map.Map(_destinationID);
    _characterID = map.Map(_characterID);
    _characterXpos = map.Map(_characterXpos);
    _season = map.Map(_season);
    _viewButton = map.Map(_viewButton);
}

void DebugPhoto::OnDebugStart() {
    // A field missing from the layout counts as unreadable, just like bad text.
    auto field = [](const host::Ref<host::InputField>& input) {
        return input ? ParseField(input->text()) : std::nullopt;
    };
    const auto destination = field(_destinationID);
    const auto character = field(_characterID);
    const auto xpos = field(_characterXpos);
    const auto season = field(_season);
    if (!destination || !character || !xpos || !season) {
        host::Log::Warning("DebugPhoto: every field must hold a whole number; nothing is rendered");
        return;
    }
    auto photo = std::make_shared<PhotoData>();
    photo->ZellDestinationId = *destination;
    photo->CharacterId = *character;
    photo->Season = *season;
    photo->CharacterXpos = *xpos;
    if (_seasonalPhotoFrame) _seasonalPhotoFrame->ApplySeason(*photo);
    // Set before SaveImage starts, so the routine waits for this photo's composition. The photo is
    // a fresh object each time, so pressing again with equal values composes anew.
    if (_travelPhoto) _travelPhoto->PhotoData().SetValue(photo);
    if (_viewButton) _viewButton->gameObject().SetActive(false);
    // The background number goes into the file name, not the typed destination: destination 12 in
    // season 1 with characters 10001 gives "1000012_10001.png".
    StartRoutine(SaveImage(TravelPhoto::BackgroundNumber(*photo), photo->CharacterId));

    // Counted on past the last picture, so that the next press shows the end plainly.
    const std::int64_t next = static_cast<std::int64_t>(*character) + 1;
    if (next > LAST_CHARACTER_ID) host::Log::Warning("終了");
    if (_characterID) _characterID->SetText(std::to_string(next));
}

host::Routine DebugPhoto::SaveImage(std::int32_t destinationId, std::int32_t characterId) {
    co_await host::WaitSeconds{0.5};
    // A slow picture must not leave a half-composed photo in the file.
    const host::Ref<TravelPhoto> photo = _travelPhoto;
    // The condition captures its own reference and also ends when the component is gone, so the
    // routine cannot wait forever on a destroyed photo.
    host::WaitUntil composed{[photo] { return !photo || !photo->IsComposing(); }};
    co_await composed;
    const std::string path = GetSavePath(IMAGE_SAVE_FOLDER, destinationId, characterId);
    if (!path.empty()) {
        host::Routine write = ConvertToPngAndSave(path);
        // Awaited, so the button returns only after the write has ended; with an empty path it
        // returns at once.
        co_await std::move(write);
    }
    if (_viewButton) _viewButton->gameObject().SetActive(true);
}

std::string DebugPhoto::GetSavePath(const std::string& folderName, std::int32_t destinationId,
                                    std::int32_t characterId) {
    const std::string root = host::Application::PersistentDataPath();
    if (root.empty()) {
        host::Log::Error("DebugPhoto: no persistent data directory; nothing is written");
        return {};
    }
    const std::string directory = root + "/" + folderName + "/";
    std::filesystem::create_directories(directory);
    const std::string path = directory + std::to_string(destinationId) + "_" + std::to_string(characterId) + ".png";
    std::error_code ignored;
    // Deleting beforehand means that a failed render leaves no older picture under this name. An
    // error from the removal itself is ignored.
    std::filesystem::remove(path, ignored);
    host::Log::Info(path);
    return path;
}

host::Routine DebugPhoto::ConvertToPngAndSave(std::string path) {
    co_await host::WaitForEndOfFrame{};
    try {
        // Without a TravelPhoto the null material makes the call throw, and the handler below logs
        // it. With these sizes the file holds the middle 384 of 512 rows.
        SnsPostUtil::RenderPngAndSave(path, IMAGE_WIDTH, IMAGE_HEIGHT, PHOTO_WIDTH, PHOTO_HEIGHT,
                                      _travelPhoto ? _travelPhoto->PhotoMaterial() : nullptr);
    } catch (const std::exception& e) {
        // The tool stays usable: the start button comes back either way.
        host::Log::Error(std::string("DebugPhoto: ") + e.what());
    }
}

host::Ref<DebugPhoto> BuildDebugPhoto(const host::Ref<host::GameObject>& parent) {
    auto object = host::CreateAt(parent, "DebugPhoto", host::Rect(0, 0, 1080, 1400));
    auto tool = object->AddComponent<DebugPhoto>();
    tool->_travelPhoto = BuildTravelPhoto(object, host::Rect(140, 600, 800, 600));
    // The frame reaches 20 units beyond the photo on each side.
    tool->_seasonalPhotoFrame = BuildSeasonalPhotoFrame(object, host::Rect(120, 580, 840, 640));
    // Each input is a box with an image, a text child filling it, and the field that writes into
    // that text. The boxes are 220 wide and 260 apart, which leaves gaps of 40.
    auto input = [&](const char* name, float x, const char* text) {
        auto box = host::CreateAt(object, name, host::Rect(x, 400, 220, 100));
        box->AddComponent<host::Image>();
        auto label = host::CreateAt(box, "Text", host::Rect(0, 0, 220, 100))->AddComponent<host::Text>();
        auto field = box->AddComponent<host::InputField>();
        field->SetTextComponent(label);
        field->SetText(text);
        return field;
    };
    // The first two fields start empty, which ParseField refuses, so a press renders nothing until
    // both are filled in. The other defaults mean mid-range characters and the plain background.
    tool->_destinationID = input("DestinationID", 40, "");
    tool->_characterID = input("CharacterID", 300, "");
    tool->_characterXpos = input("CharacterXpos", 560, "50");
    tool->_season = input("Season", 820, "0");
    auto view = host::CreateAt(object, "ViewButton", host::Rect(390, 200, 300, 120));
    auto image = view->AddComponent<host::Image>();
    tool->_viewButton = view->AddComponent<host::Button>();
    tool->_viewButton->SetTargetGraphic(image);
    return tool;
}

}  // namespace Wamelo
