/*
 * Holds two fixed tables keyed by a counter's exact class: the maximum that ItemParent::Add
 * enforces and the category that PlayerParam::GetInventoryItems selects by. A subclass does not
 * inherit its base's row.
 */
#include "game/session/items/ItemSettingDefine.h"

#include "game/home/editor/MiniInteriorData.h"
#include "game/session/items/ItemParent.h"

namespace Wamelo {

const std::unordered_map<std::type_index, std::int32_t>& ItemSettingDefine::ItemInventoryCategories() {
    // Built on the first call and kept until the process ends, so callers may hold on to the
    // returned reference.
    static const std::unordered_map<std::type_index, std::int32_t> table{
        {typeid(Ticket), 0},
        {typeid(GourmetData), 0},
        {typeid(FeatureDecisionItem), 0},
        {typeid(PrefectureDecisionItem), 0},
        {typeid(MiniInteriorData), 1},
        {typeid(FurnitureData), 1},
    };
    return table;
}

const std::unordered_map<std::type_index, std::int32_t>& ItemSettingDefine::ItemMaxNumSetting() {
    static const std::unordered_map<std::type_index, std::int32_t> table{
        {typeid(FreeTravelCoin), 999999},
        {typeid(PaidTravelCoin), 999999},
        {typeid(Mile), 999999},
        {typeid(RecyclePoint), 9999},
        {typeid(Ticket), 9999},
        {typeid(GourmetData), 999},
        {typeid(FeatureDecisionItem), 999},
        {typeid(PrefectureDecisionItem), 999},
        {typeid(MiniInteriorData), 999},
        {typeid(FurnitureData), 999},
    };
    return table;
}

}  // namespace Wamelo
