// The album's photos as view models, in the order of the player's photo list, with the client
// copy of the player's data they were taken from. The album keeps one for the whole run of the
// app, keyed by photo id, and a new one when that copy is replaced; it is never saved.
#pragma once

#include <memory>
#include <vector>

#include "game/api/model/UserDataSet.h"
#include "game/journey/photo/PhotoData.h"

namespace Wamelo {

class AlbumPhotoData {
public:
    std::vector<std::shared_ptr<PhotoData>> photoDataList;
    // The client copy the list mirrors.
    std::weak_ptr<OpenApi::Model::UserDataSet> source;
};

}  // namespace Wamelo
