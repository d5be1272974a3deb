// The album's photos as view models, in the order of the player's photo list. The album keeps
// one for the whole run of the app and appends only what is new; it is never saved.
#pragma once

#include <memory>
#include <vector>

#include "game/journey/photo/PhotoData.h"

namespace Wamelo {

class AlbumPhotoData {
public:
    std::vector<std::shared_ptr<PhotoData>> photoDataList;
};

}  // namespace Wamelo
