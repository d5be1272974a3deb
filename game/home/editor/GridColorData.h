// The colours a tile shows for its status.
#pragma once

#include "host/graphics/Math.h"

namespace Wamelo {

// Holds the tile colours as compile-time constants, so no instance is needed. Six of them share
// the value {1, 0, 0, 1} and look alike on screen; NONE_COLOR differs from those only in its last
// component, 0.1.
struct GridColorData {
    static constexpr host::Color NONE_COLOR{1, 0, 0, 0.1f};
    static constexpr host::Color BASE_COLOR{1, 0.85f, 0, 0.7f};
    static constexpr host::Color FURNITURE_CHARA_SPACE_COLOR{1, 0, 0, 1};
    static constexpr host::Color INACTIVE_COLOR{1, 0, 0, 1};
    static constexpr host::Color FLOOR_CHARA_SPACE_COLOR{1, 0, 0, 1};
    static constexpr host::Color GOURMET_CHARA_SPACE_COLOR{1, 0, 0, 1};
    static constexpr host::Color GOURMET_OBJECT_SPACE_COLOR{1, 0, 0, 1};
    static constexpr host::Color IN_POSSIBLE_SPACE_COLOR{1, 0, 0, 1};
    static constexpr host::Color RESERVE_COLOR{0, 0, 1, 0.7f};
};

}  // namespace Wamelo
