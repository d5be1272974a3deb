// A counter of the room accessories of one id.
#pragma once

#include <cstdint>

#include "game/session/items/ItemParent.h"

namespace Wamelo {

class MiniInteriorData : public CategorizeItem {
public:
    MiniInteriorData(std::int32_t num, std::int32_t id) : CategorizeItem(num, id) {}
};

}  // namespace Wamelo
