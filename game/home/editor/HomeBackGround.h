// Marks the room that stands behind the home screen; it has no data and no behaviour.
#pragma once

#include "host/engine/Component.h"

namespace Wamelo {

class HomeBackGround : public host::Component {};

}  // namespace Wamelo
