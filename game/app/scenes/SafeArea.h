// Fits its rect to the screen's safe area (the part free of notches and system bars), in
// the canvas units of its parent, scaled by the width ratio (portrait layout).
#pragma once

#include "host/engine/Component.h"

namespace Wamelo {

class SafeArea : public host::Component {
public:
    void Start() override { CheckSafeArea(); }
    void CheckSafeArea();
};

}  // namespace Wamelo
