// One journey photo as every photo screen shows it: the view model built from the player's
// photo record, or a grey placeholder of a destination not photographed yet.
#pragma once

#include <cstdint>
#include <memory>

#include "game/api/model/master/ZellRecords.h"
#include "game/api/model/user/UserRecords.h"

namespace Wamelo {

class PhotoData {
public:
    std::int32_t Id = 0;  // the server's id; 0 for a placeholder or a photo built here
    std::int32_t ZellAreaId = 0;
    std::int32_t ZellDestinationId = 0;
    std::int32_t CharacterId = 0;
    std::int32_t CharacterXpos = 0;  // 0 to 100
    std::int32_t Season = 0;         // 0 none, 1 spring … 4 winter
    bool Favorite = false;
    bool Pinned = false;     // the destination's frame photo
    bool Grayscale = false;  // a grey placeholder of a destination not photographed yet
    float Lattitude = 0;     // 0 when the destination is missing from the master data

    bool operator==(const PhotoData&) const = default;

    // The view of a server photo and the player's record of its destination (may be absent):
    // pinned exactly when the record names this photo as the destination's frame photo.
    static std::shared_ptr<PhotoData> Create(const OpenApi::Model::UserPhoto& userPhoto,
                                             const std::shared_ptr<OpenApi::Model::UserZellDestination>& userZellDestination);
    // The grey placeholder of a master destination; everything but its place stays zero.
    static std::shared_ptr<PhotoData> CreateGrayscalePhoto(const OpenApi::Model::ZellDestination& zellDestination);
};

}  // namespace Wamelo
