// The frame drawn around a journey photo: one sprite per season (0 none, 1 spring … 4
// winter), both the frame image and the sprites set in the template. Main thread only.
#pragma once

#include <vector>

#include "game/journey/photo/PhotoData.h"
#include "host/engine/Component.h"
#include "host/graphics/Sprite.h"
#include "host/ui/Graphic.h"

namespace Wamelo {

class SeasonalPhotoFrame : public host::Component {
public:
    // Set in the template.
    host::Ref<host::Image> photoFrame;
    std::vector<host::SpritePtr> seasonalPhotoFrames;

    // Whether the frame image is enabled.
    bool IsVisible() const;
    void SetVisible(bool visible);
    // The photo's season's sprite; a season the list has no sprite for keeps the one shown.
    void ApplySeason(const PhotoData& photoData);

    void OnCopied(const host::CopyMap& map) override;
};

}  // namespace Wamelo
