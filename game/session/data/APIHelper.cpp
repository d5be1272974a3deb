#include "game/session/data/APIHelper.h"

#include "game/foundation/masterdata/WameloMasterData.h"

namespace Wamelo {

namespace {

using ItemCategory = APIHelper::ItemCategory;

std::map<ItemCategory, std::string>& NameDic() {
    static std::map<ItemCategory, std::string> names;
    return names;
}

// The message ids of the category names, in category order.
constexpr std::pair<ItemCategory, std::int32_t> kNameMessages[] = {
    {ItemCategory::Ticket, 10168},       {ItemCategory::Accessory, 10169},  {ItemCategory::Gourmet, 10170},
    {ItemCategory::Furniture, 10171},    {ItemCategory::TravelCoin, 10172}, {ItemCategory::Mile, 10173},
    {ItemCategory::RecyclePoint, 10174}, {ItemCategory::Handy, 10175},      {ItemCategory::Zellper, 10176},
};

}  // namespace

const std::map<ItemCategory, std::string>& APIHelper::ItemCategoryNameDic() { return NameDic(); }

void APIHelper::IniDictionaries() {
    std::map<ItemCategory, std::string> names;
    for (const auto& [category, message] : kNameMessages)
        names.emplace(category, WameloMasterData::GetMessage(message));
    NameDic() = std::move(names);
}

void APIHelper::ResetForTests() { NameDic().clear(); }

}  // namespace Wamelo
