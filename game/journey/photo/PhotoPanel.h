// A photo tile: a composed journey photo in its seasonal frame, used by the album, the
// journey result dialog and the collection screens. The tile holds its composed image only
// while asked to (its frame shows exactly then), and a tap opens the photo dialog in album or
// journey mode. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "game/journey/photo/PhotoData.h"
#include "game/journey/photo/SeasonalPhotoFrame.h"
#include "game/journey/photo/TravelPhoto.h"
#include "host/engine/Component.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Pallex {
class ILogger;
}

namespace Wamelo {

class PhotoPanel : public host::Component {
public:
    // Set in the template.
    host::Ref<Wamelo::TravelPhoto> _travelPhoto;
    host::Ref<SeasonalPhotoFrame> _seasonalPhotoFrame;
    host::Ref<host::Image> favoritePin;
    // The tile's button; its tap opens the photo dialog.
    host::Ref<host::Button> _photoButton;

    // Position of the photo in the album cache; -1 for a tile outside the album.
    std::int32_t PhotoDataIndex = -1;
    // The tile of the journey result dialog.
    bool IsTravel = false;

    const host::Ref<Wamelo::TravelPhoto>& TravelPhoto() const { return _travelPhoto; }
    const std::shared_ptr<Wamelo::PhotoData>& PhotoData() const { return _photoData; }
    // Stores the photo and puts its season on the frame; the composed image is left alone.
    void SetPhotoData(std::shared_ptr<Wamelo::PhotoData> photoData);
    // Binds (true) or lets go (false) the composed image, together with the frame; nothing
    // happens when the frame already shows that state.
    void SetEnabledImage(bool enabled);
    // Opens the photo dialog on the tile's photo, in the tile's mode.
    host::Task<void> OnTapPhotoButton();
    // The photo dialog's close: closes it and keeps the header and footer hidden.
    void OnClosePhotoDialog();

    void OnWake() override;
    void OnCopied(const host::CopyMap& map) override;

private:
    std::shared_ptr<Wamelo::PhotoData> _photoData;
    Pallex::ILogger* _logger = nullptr;
};

}  // namespace Wamelo
