// Settings of the local counters by their exact kind: the inventory category a kind is listed
// under and the largest count it holds. Kinds without a row have neither.
#pragma once

#include <cstdint>
#include <typeindex>
#include <unordered_map>

namespace Wamelo {

class ItemSettingDefine {
public:
    ItemSettingDefine() = delete;

    static const std::unordered_map<std::type_index, std::int32_t>& ItemInventoryCategories();
    static const std::unordered_map<std::type_index, std::int32_t>& ItemMaxNumSetting();
};

}  // namespace Wamelo
