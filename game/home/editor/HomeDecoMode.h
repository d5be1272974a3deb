// The room editor's mode: looking at the room, or moving one accessory with the finger.
#pragma once

#include <cstdint>

namespace Wamelo {

enum class HomeDecoMode : std::int32_t {
    None = 0,
    View = 1,
    Moving = 2,
};

}  // namespace Wamelo
