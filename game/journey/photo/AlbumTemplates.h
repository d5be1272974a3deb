// The album's catalog templates: the album sub-scene and its capacity extension dialog.
#pragma once

namespace Wamelo {

void RegisterAlbumTemplates();

}  // namespace Wamelo
