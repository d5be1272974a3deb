// The room's templates: the room behind the home screen and the decoration editor. The
// template carries this one component; each copy builds its room (furniture slots, grids,
// accessory layers, the preset manager and, in the editor, the header, the change buttons,
// the placement controls and the interface manager) as it wakes, so that nothing of it is
// shared with the template.
#pragma once

#include "host/engine/Component.h"

namespace Wamelo {

class HomeDecoRoom : public host::Component {
public:
    static constexpr const char* EditorAddress = "Subscene/HomeDecoSubScene";

    // The room behind the home screen.
    bool m_isHomeBG = false;

    void OnWake() override;

    // The editor's template, the furniture list and the item list.
    static void RegisterTemplates();

private:
    bool built_ = false;
};

}  // namespace Wamelo
