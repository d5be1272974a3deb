// The title screen's game-services sign-in icon: shows whether the player is signed in, and
// a tap while signed out tries the sign-in again. Main thread only.
#pragma once

#include "host/engine/Component.h"
#include "host/graphics/Sprite.h"
#include "host/ui/Graphic.h"

namespace Wamelo {

class GPGSIcon : public host::Component {
public:
    // Set in the template.
    host::SpritePtr _signInIcon;
    host::SpritePtr _signOutIcon;
    host::Ref<host::Image> _image;
    // What the icon shows last; signed out until told otherwise.
    bool _isLogin = false;

    // The handler of the sign-in event.
    void ChangeIcon(bool isSuccess);
    // The icon's button.
    void OnTapIcon();
};

}  // namespace Wamelo
