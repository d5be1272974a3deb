// The small picture of the main pair on the TV dialog: the pair while they are at home, their
// ghosts while they travel. Main thread only.
#pragma once

#include "host/engine/Component.h"
#include "host/engine/Ref.h"
#include "host/graphics/Sprite.h"
#include "host/ui/Graphic.h"

namespace Wamelo {

class TVCharacterSwitcher : public host::Component {
public:
    // Set in the template.
    host::Ref<host::Image> _rightChara;
    host::Ref<host::Image> _leftChara;
    host::SpritePtr _tobimo;
    host::SpritePtr _mofuri;
    host::SpritePtr _ghostR;
    host::SpritePtr _ghostL;

    // Travelling: the ghosts; at home: the pair; any other state keeps the authored pictures.
    void Start() override;
    void OnCopied(const host::CopyMap& map) override;
};

}  // namespace Wamelo
