// The photo screens' catalog templates (the photo dialog, the photograph dialog, the save
// confirmation and the photo tile) and the parts other templates place: a photo composer
// over its image, a seasonal frame, a whole tile.
#pragma once

#include "game/journey/photo/PhotoPanel.h"
#include "game/journey/photo/SeasonalPhotoFrame.h"
#include "game/journey/photo/TravelPhoto.h"
#include "host/engine/GameObject.h"
#include "host/graphics/Math.h"

namespace Wamelo {

// The catalog address of the photo tile.
inline constexpr const char* PhotoPanelTemplateAddress = "Prefabs/Parts/PhotoPanel";

// Registers the photo templates' builders with the asset catalog's template table.
void RegisterPhotoTemplates();
// The photograph dialog's alone, for the navigation that opens it.
void RegisterPhotographDialogTemplate();

// The parts are built on an object still inactive: their components wake once the caller
// activates the whole. Rectangles are in the parent's space, from its lower-left corner.
// A composer over an image widget, with the compositing, save and grayscale materials.
host::Ref<TravelPhoto> BuildTravelPhoto(const host::Ref<host::GameObject>& parent, host::Rect rect);
// A frame image with its five season sprites, shown.
host::Ref<SeasonalPhotoFrame> BuildSeasonalPhotoFrame(const host::Ref<host::GameObject>& parent, host::Rect rect);
// A tile: the photo inside its frame, the favourite pin and the tile button; the frame starts
// hidden and no image is bound.
host::Ref<PhotoPanel> BuildPhotoPanel(const host::Ref<host::GameObject>& parent, host::Rect rect);

}  // namespace Wamelo
