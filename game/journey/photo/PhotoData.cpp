/*
 * Turns server records into the photo view model: Create copies a player's photo and adds what the
 * photo record lacks, the pin from the destination record and the latitude from the master data,
 * while CreateGrayscalePhoto fills in only a destination's place.
 */
#include "game/journey/photo/PhotoData.h"

#include <string>

#include "game/foundation/masterdata/WameloMasterData.h"
#include "host/engine/Log.h"

namespace Wamelo {

namespace M = OpenApi::Model;

std::shared_ptr<PhotoData> PhotoData::Create(const M::UserPhoto& userPhoto,
                                             const std::shared_ptr<M::UserZellDestination>& userZellDestination) {
    if (userZellDestination)
        host::Log::Info("FramePhotoId=" + std::to_string(userZellDestination->FramePhotoId()) +
                        " Id=" + std::to_string(userPhoto.Id()));
    auto photo = std::make_shared<PhotoData>();
    photo->Id = userPhoto.Id();
    photo->ZellAreaId = userPhoto.ZellAreaId();
    photo->ZellDestinationId = userPhoto.ZellDestinationId();
    photo->CharacterId = userPhoto.CharacterId();
    photo->CharacterXpos = userPhoto.CharacterXpos();
    photo->Season = userPhoto.Season();
    photo->Favorite = userPhoto.IsFavorite();
    // Without a destination record the photo is unpinned. A record whose frame photo is 7 pins
    // photo 7 and no other.
    photo->Pinned = userZellDestination && userZellDestination->FramePhotoId() == userPhoto.Id();
    // A linear search made for each photo built; absent master data or no matching id leaves the
    // latitude at 0.
    if (const auto& master = WameloMasterData::MasterData(); master && master->ZellDestination())
        for (const auto& destination : *master->ZellDestination())
            if (destination && destination->Id() == userPhoto.ZellDestinationId()) {
                photo->Lattitude = destination->Latitude();
                break;
            }
    return photo;
}

std::shared_ptr<PhotoData> PhotoData::CreateGrayscalePhoto(const M::ZellDestination& zellDestination) {
    auto photo = std::make_shared<PhotoData>();
    photo->Grayscale = true;
    photo->ZellAreaId = zellDestination.ZellAreaId();
    photo->ZellDestinationId = zellDestination.Id();
    return photo;
}

}  // namespace Wamelo
