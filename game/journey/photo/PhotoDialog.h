// One journey photo shown large in its seasonal frame with the destination's reading, and
// its favourite, delete and share buttons. Opened by a photo tile in album mode, where the
// favourite and delete act on the album, or in journey mode (the result dialog's tile),
// where the photo cannot be deleted. Sharing from here claims no reward. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/observable/BindableObject.h"
#include "game/foundation/dialogs/DialogParent.h"
#include "game/foundation/language/LocalizationText.h"
#include "game/journey/photo/PhotoData.h"
#include "game/journey/photo/SeasonalPhotoFrame.h"
#include "game/journey/photo/TravelPhoto.h"
#include "host/engine/GameObject.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Pallex {
class ILogger;
}

namespace Wamelo {

class PhotoDialog : public DialogParent {
public:
    using Photo = std::shared_ptr<Wamelo::PhotoData>;

    static constexpr std::int32_t DEL_HEADER_ID = 10010;
    static constexpr std::int32_t DEL_MESSEGE_ID = 10107;
    static constexpr std::int32_t FAVOTITE_MESSEGE_ID = 10030;
    static constexpr std::int32_t FAVOTITE_REMOVE_MESSEGE_ID = 10115;

    // Set in the template.
    host::Ref<TravelPhoto> _travelPhoto;
    host::Ref<SeasonalPhotoFrame> _seasonalPhotoFrame;
    host::Ref<host::Text> photoAreaNameText;
    host::Ref<LocalizationText> favoriteButtonText;
    host::Ref<host::GameObject> deleteButton;
    host::Ref<host::Button> _favoriteButton;
    host::Ref<host::Button> _uploadButton;
    host::Ref<host::Button> _closeButton;

    // Set by the tile before the photo.
    std::int32_t photoDataIndex = 0;
    bool isFavorite = false;
    bool isTravel = false;
    // The destination's reading.
    std::string areaName;

    // Setting the photo fills the dialog.
    Pallex::BindableObject<Photo>& PhotoData() { return *photoData_; }

    void OnClockFavarite();
    void OnClickDeleteButton();
    void OnClickUploadButton();
    // The confirmed delete: the album removes the photo; the confirmation and this dialog close.
    void DeletePhoto();
    void SetFavoriteText(bool isFavorite);

    void OnWake() override;
    void OnCopied(const host::CopyMap& map) override;

private:
    void OnSetPhotoData(const Photo& photo);

    std::shared_ptr<Pallex::BindableObject<Photo>> photoData_ = std::make_shared<Pallex::BindableObject<Photo>>();
    Pallex::ILogger* _logger = nullptr;
};

}  // namespace Wamelo
