/*
 * Works out counts in 64 bits, so that a sum or difference past the 32-bit range is cut to its
 * ends before it is stored and announced.
 */
#include "game/session/items/ItemParent.h"

#include <algorithm>
#include <limits>
#include <typeindex>

#include "game/session/items/ItemSettingDefine.h"

namespace Wamelo {

namespace {

std::int32_t Clamped(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void ItemParent::Add(std::int32_t num) {
    SetNum(Clamped(std::int64_t{Num()} + num));
    const auto& limits = ItemSettingDefine::ItemMaxNumSetting();
    // Looks up the object's own class, so a subclass needs its own row. A Mile at 999990 given 20
    // stores 1000010, then 999999.
    const auto limit = limits.find(std::type_index(typeid(*this)));
    if (limit != limits.end() && Num() > limit->second) SetNum(limit->second);
}

std::int32_t ItemParent::Sub(std::int32_t num) {
    SetNum(Clamped(std::int64_t{Num()} - num));
    if (Num() < 0) SetNum(0);
    return Num();
}

}  // namespace Wamelo
