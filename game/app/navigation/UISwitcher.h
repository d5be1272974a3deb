// The settings' notification on/off switch: two buttons, the selected one drawn with the
// active picture; the choice goes to the notification manager.
#pragma once

#include "host/engine/Component.h"
#include "host/engine/Ref.h"
#include "host/graphics/Sprite.h"
#include "host/ui/Graphic.h"

namespace Wamelo {

class UISwitcher : public host::Component {
public:
    host::Ref<host::Image> _onButton;
    host::Ref<host::Image> _ngButton;
    host::SpritePtr _activeImage;
    host::SpritePtr _disableImage;

    // Shows the saved setting, which also applies it once more.
    void Start() override;
    void Switch(bool isOn);
};

}  // namespace Wamelo
