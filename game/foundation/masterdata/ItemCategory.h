// The kinds of item: one number per kind, shared by the server's reward and shop records, the
// inventory and the icon addresses. There is no kind 1. The item queries name it
// APIHelper::ItemCategory; it lives here because the foundation's icon addresses and item
// detail opener take it too.
#pragma once

#include <cstdint>

namespace Wamelo {

enum class ItemCategory : std::int32_t {
    None = 0,
    Ticket = 2,
    Accessory = 3,
    Gourmet = 4,
    Furniture = 5,
    TravelCoin = 6,
    Mile = 7,
    RecyclePoint = 8,
    Handy = 9,
    Zellper = 10,
};

}  // namespace Wamelo
