// The characters of the home room. The journey reaches the live manager through Instance to
// redraw the pair after a homecoming and to start the gourmet visitor's present flight; while
// no room exists both do nothing. Main thread only.
#pragma once

#include "host/engine/Component.h"
#include "host/engine/Ref.h"

namespace Wamelo {

class CharacterManager : public host::Component {
public:
    // The manager created last; missing while no room exists.
    static const host::Ref<CharacterManager>& Instance() { return instance_; }

    void OnWake() override;

    // Draws the pair's animation and place anew where they were forgotten.
    void PositionChange();
    // The gourmet visitor's present flight.
    void StartGourmetBonus();

    static void ResetForTests() { instance_.Reset(); }

private:
    static inline host::Ref<CharacterManager> instance_;
};

}  // namespace Wamelo
