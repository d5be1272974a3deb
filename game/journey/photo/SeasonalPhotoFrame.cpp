/*
 * Switches the frame image on and off and picks its sprite by season number; the two are
 * independent, so applying a season never shows a hidden frame.
 */
#include "game/journey/photo/SeasonalPhotoFrame.h"

#include <cstddef>

#include "host/engine/GameObject.h"

namespace Wamelo {

bool SeasonalPhotoFrame::IsVisible() const { return photoFrame && photoFrame->Enabled(); }

void SeasonalPhotoFrame::SetVisible(bool visible) {
    if (photoFrame) photoFrame->SetEnabled(visible);
}

void SeasonalPhotoFrame::ApplySeason(const PhotoData& photoData) {
    // With five sprites, 0 to 4 pass; -1 or 5 returns here.
    if (!photoFrame || photoData.Season < 0 ||
        static_cast<std::size_t>(photoData.Season) >= seasonalPhotoFrames.size())
        return;
    photoFrame->SetSprite(seasonalPhotoFrames[static_cast<std::size_t>(photoData.Season)]);
}

void SeasonalPhotoFrame::OnCopied(const host::CopyMap& map) { photoFrame = map.Map(photoFrame); }

}  // namespace Wamelo
