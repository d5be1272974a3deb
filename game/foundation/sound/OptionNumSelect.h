// The volume stepper of the settings: a count stepper shown as a row of lit segments and
// bound to the music or the effect volume. Main thread only.
#pragma once

#include <vector>

#include "game/items/NumSelect.h"
#include "host/graphics/Sprite.h"
#include "host/ui/Graphic.h"

namespace Wamelo {

class OptionNumSelect : public host::Component {
public:
    // Lights the segments left of `index` (the stepper's count).
    void ChangeParam(int index);
    void Start() override;

    // Set in the template; both sprite lists hold a sprite per segment.
    host::Ref<NumSelect> _numSelect;
    std::vector<host::Ref<host::Image>> _images;
    std::vector<host::SpritePtr> _disableImages;
    std::vector<host::SpritePtr> _activeImages;
    bool _isBGM = false;

private:
    void ChangeVolume(int count);
};

}  // namespace Wamelo
