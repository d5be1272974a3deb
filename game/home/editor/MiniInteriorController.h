// One accessory placed in the room.
#pragma once

#include <cstdint>

#include "host/engine/Component.h"

namespace Wamelo {

class MiniInteriorController : public host::Component {
public:
    // The accessory id of the placed piece.
    std::int32_t miniInteriorId = 0;
};

}  // namespace Wamelo
