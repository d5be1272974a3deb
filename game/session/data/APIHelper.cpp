/*
 * Answers questions about an item by turning its category into a table and its id into a row of
 * that table. Owned quantities go through ItemTables::OwnedQuantity, which works on whichever data
 * set it is given: ticket counts use APIItemManager's copy, general item counts the session hub's
 * set. Names and descriptions come from master data rows, except for the currencies, which use
 * message texts. The category name map is the one piece of state kept here, so IniDictionaries has
 * to run before a currency's name can be found.
 */
#include "game/session/data/APIHelper.h"

#include <algorithm>

#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/home/editor/MiniInteriorManager.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIItemManager.h"
#include "game/session/data/OwnedQuantity.h"
#include "host/engine/Log.h"

namespace Wamelo {

namespace M = OpenApi::Model;

namespace {

using ItemCategory = APIHelper::ItemCategory;

// Built at the first call, so its use does not depend on the order in which static objects of
// other files are set up.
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

// The table pointer and the row pointers are separate shared pointers, so a present table can
// still hold null rows; the helpers below pass those over.
template <class R>
using Rows = std::shared_ptr<std::vector<std::shared_ptr<R>>>;

// A row with quantity 0 answers 0, while a missing table or row answers nothing. Keeping the two
// apart lets each caller choose its own neutral value.
template <class R, class Key>
std::optional<std::int32_t> QuantityOf(const Rows<R>& rows, std::int32_t id, Key key) {
    if (!rows) return std::nullopt;
    for (const auto& row : *rows) {
        if (row && key(*row) == id) return row->Quantity();
    }
    return std::nullopt;
}

// An id without a row gives the same answer as a missing table: an info with both fields absent.
template <class R>
APIHelper::ItemMasterInfo InfoOf(const Rows<R>& rows, std::int32_t id) {
    if (rows) {
        for (const auto& row : *rows) {
            if (row && row->Id() == id) return APIHelper::ItemMasterInfo(row->Name(), row->Description());
        }
    }
    return {};
}

// The list itself must exist; a null result means that no row matched.
template <class R, class Match>
std::shared_ptr<R> FirstOf(const Rows<R>& rows, Match match) {
    for (const auto& row : *rows) {
        if (row && match(*row)) return row;
    }
    return nullptr;
}

// Counts placed copies, not distinct ids: two entries with the same id give 2. Empty references
// are skipped.
std::int32_t PlacedCount(std::int32_t id) {
    return static_cast<std::int32_t>(std::count_if(MiniInteriorManager::miniInteriorList.begin(),
                                                   MiniInteriorManager::miniInteriorList.end(),
                                                   [id](const host::Ref<MiniInteriorController>& placed) {
                                                       return placed && placed->miniInteriorId == id;
                                                   }));
}

}  // namespace

// The tables name their key differently, so each case pairs a table with the getter of its key.
// The currencies have no such table and fall to the default.
std::optional<std::int32_t> ItemTables::OwnedQuantity(const M::UserDataSet* set, ItemCategory category,
                                                      std::int32_t id) {
    if (set == nullptr) return std::nullopt;
    switch (category) {
        case ItemCategory::Ticket:
            return QuantityOf(set->UserTicket(), id, [](const M::UserTicket& r) { return r.TicketId(); });
        case ItemCategory::Accessory:
            return QuantityOf(set->UserAccessory(), id,
                              [](const M::UserAccessory& r) { return r.AccessoryId(); });
        case ItemCategory::Gourmet:
            return QuantityOf(set->UserFood(), id, [](const M::UserFood& r) { return r.FoodId(); });
        case ItemCategory::Furniture:
            return QuantityOf(set->UserFurniture(), id,
                              [](const M::UserFurniture& r) { return r.FurnitureId(); });
        case ItemCategory::Handy:
            return QuantityOf(set->UserBaggageItem(), id,
                              [](const M::UserBaggageItem& r) { return r.ItemId(); });
        case ItemCategory::Zellper:
            return QuantityOf(set->UserFeatureItem(), id,
                              [](const M::UserFeatureItem& r) { return r.ItemId(); });
        default:
            return std::nullopt;
    }
}

const std::map<ItemCategory, std::string>& APIHelper::ItemCategoryNameDic() { return NameDic(); }

// Fills a new map aside and then puts it in place of the old one. Emplacing into the old map would
// keep the earlier texts, since emplace leaves an existing key alone. A reference to the map stays
// valid across this, but references to single names do not.
void APIHelper::IniDictionaries() {
    std::map<ItemCategory, std::string> names;
    for (const auto& [category, message] : kNameMessages) {
        names.emplace(category, WameloMasterData::GetMessage(message));
    }
    NameDic() = std::move(names);
}

std::int32_t APIHelper::GetTicketQuantity(std::int32_t id) {
    return ItemTables::OwnedQuantity(APIItemManager::UserData().get(), ItemCategory::Ticket, id).value_or(0);
}

std::int32_t APIHelper::GetItemQuantity(std::int32_t id, ItemCategory category) {
    return ItemTables::OwnedQuantity(APIServer::UserDataSet().get(), category, id).value_or(-1);
}

// With 3 owned and 2 placed the answer is 1. A quantity of 0 or the -1 for a missing row comes
// back as it is, without the placed copies taken off.
std::int32_t APIHelper::GetItemStockCount(std::int32_t id, ItemCategory category) {
    const std::int32_t quantity = GetItemQuantity(id, category);
    if (category == ItemCategory::Accessory && quantity > 0) return quantity - PlacedCount(id);
    return quantity;
}

bool APIHelper::IsUsedAsMiniInterior(std::int32_t id, ItemCategory category) {
    return category == ItemCategory::Accessory && PlacedCount(id) > 0;
}

APIHelper::ItemMasterInfo APIHelper::GetItemMasterInfo(std::int32_t id, ItemCategory category) {
    const auto& md = WameloMasterData::MasterData();
    // This test comes before the currencies too: without master data they also answer with both
    // fields absent, although their texts are messages.
    if (!md) return {};
    // Pairs the name from the category map with a description message. Before the map is filled
    // the name is absent, while the description is still looked up.
    auto currency = [](ItemCategory which, std::int32_t description) {
        const auto name = NameDic().find(which);
        return ItemMasterInfo(name == NameDic().end() ? std::nullopt : std::optional(name->second),
                              WameloMasterData::GetMessage(description));
    };
    switch (category) {
        case ItemCategory::Ticket:
            return InfoOf(md->Ticket(), id);
        case ItemCategory::Accessory:
            return InfoOf(md->Accessory(), id);
        case ItemCategory::Gourmet:
            return InfoOf(md->Food(), id);
        case ItemCategory::Furniture:
            return InfoOf(md->Furniture(), id);
        case ItemCategory::Handy:
            return InfoOf(md->BaggageItem(), id);
        case ItemCategory::Zellper:
            return InfoOf(md->FeatureItem(), id);
        case ItemCategory::TravelCoin:
            return currency(category, 10198);
        case ItemCategory::Mile:
            return currency(category, 10199);
        case ItemCategory::RecyclePoint:
            return currency(category, 10200);
        default:
            return {};
    }
}

std::shared_ptr<M::ExchangeShopProduct> APIHelper::GetExchangeShopProduct(std::int32_t id) {
    return FirstOf(WameloMasterData::ExchangeShopProduct(),
                   [id](const M::ExchangeShopProduct& r) { return r.Id() == id; });
}

M::List<M::ExchangeShopProductItem> APIHelper::GetExchangeShopProductItemsByProductId(
    std::int32_t productid) {
    M::List<M::ExchangeShopProductItem> found;
    for (const auto& row : *WameloMasterData::ExchangeShopProductItem()) {
        if (!row || row->ProductId() != productid) continue;
        host::Log::Info("GetExchangeShopProductItem: " + row->ToString());
        // The list is made at the first match, which is why a product without items ends as null.
        if (!found) found = std::make_shared<std::vector<std::shared_ptr<M::ExchangeShopProductItem>>>();
        found->push_back(row);
    }
    return found;
}

// When several products give the same item, the row that comes first in the master list answers.
std::shared_ptr<M::ExchangeShopProductItem> APIHelper::GetExchangeShopProductItemByItemid(
    std::int32_t itemid) {
    return FirstOf(WameloMasterData::ExchangeShopProductItem(),
                   [itemid](const M::ExchangeShopProductItem& r) { return r.ItemId() == itemid; });
}

// Null rows are passed over but still take up a position: in a list of shop 5, a null row and shop
// 7, the id 7 gives 2.
std::int32_t APIHelper::GetShopIndexToshopID(std::int32_t id) {
    const auto shops = WameloMasterData::ExchangeShop();
    for (std::size_t i = 0; i < shops->size(); ++i) {
        if ((*shops)[i] && (*shops)[i]->Id() == id) return static_cast<std::int32_t>(i);
    }
    return -1;
}

void APIHelper::ResetForTests() { NameDic().clear(); }

}  // namespace Wamelo
