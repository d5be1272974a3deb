// A button that hands one accessory to the room editor to place: from the home it opens the
// editor first, inside the editor the editor takes it on its next frame.
#pragma once

#include <cstdint>

#include "host/engine/Component.h"
#include "host/graphics/Sprite.h"
#include "host/tasks/Task.h"

namespace Wamelo {

class InventoryMiniInteriorSelectButton : public host::Component {
public:
    host::SpritePtr m_miniInterirorSprite;
    // The accessory id.
    std::int32_t m_targetType = 0;

    // From the home: the request, then the switch to the editor with the menu shown.
    host::Task<void> OnMiniInterirorSelect();
    // Inside the editor: the request alone.
    void OnSubSceneToMiniInterirorSelec();

private:
    void Request();
};

}  // namespace Wamelo
