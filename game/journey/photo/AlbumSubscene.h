// What the photo screens need of the photo album: whether the album is the sub-scene on
// screen, the album itself, its photo cache, and its favourite and delete operations, which
// update the server and then the cache and tiles. The album sub-scene derives from this.
#pragma once

#include <cstdint>
#include <memory>

#include "game/app/scenes/SubsceneParent.h"
#include "game/journey/photo/AlbumPhotoData.h"
#include "host/engine/Ref.h"
#include "host/tasks/Task.h"

namespace Wamelo {

class AlbumSubscene : public SubsceneParent {
public:
    // True while the album is the base scene's sub-scene; false until an album exists.
    static bool IsAlbumSubScene() { return isAlbumSubScene_; }
    static void SetIsAlbumSubScene(bool value) { isAlbumSubScene_ = value; }
    // The album on screen; missing when there is none.
    static host::Ref<AlbumSubscene> Instance() { return instance_; }
    static void SetInstance(host::Ref<AlbumSubscene> album) { instance_ = std::move(album); }
    // The album's photos as view models, kept for the whole run; null until the first visit.
    static std::shared_ptr<AlbumPhotoData>& albumPhotoData() { return albumPhotoData_; }

    // Removes the photo at `index` of the cache, on the server and on screen.
    virtual host::Task<void> DeletePhoto(std::int32_t index) = 0;
    // Sets the favourite mark of the photo at `index`; the cache follows the server's answer.
    virtual host::Task<void> FavoriteUpdate(std::int32_t index, bool is_favorite) = 0;

    static void ResetForTests() {
        isAlbumSubScene_ = false;
        instance_ = {};
        albumPhotoData_.reset();
    }

private:
    static inline bool isAlbumSubScene_ = false;
    static inline host::Ref<AlbumSubscene> instance_;
    static inline std::shared_ptr<AlbumPhotoData> albumPhotoData_;
};

}  // namespace Wamelo
