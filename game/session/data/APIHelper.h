// The kinds of item the game shows side by side (tickets, accessories, foods, furniture,
// journey items and the three currencies), their display names, and the questions screens
// ask about an item of a kind and an id: owned quantity, stock net of the accessories placed
// in the room, name and description, exchange-shop lookups. Answers are computed on demand
// from the player's data and the master data; only the category names are kept.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/api/model/MasterData.h"
#include "game/foundation/masterdata/ItemCategory.h"

namespace Wamelo {

class APIHelper {
public:
    using ItemCategory = ::Wamelo::ItemCategory;

    enum class TicketID : std::int32_t {
        ExpressTicket = 10000,
        CMSkipTicket = 10001,
        RemakeTicket = 10002,
    };

    // Name and description of an item; either may be absent.
    class ItemMasterInfo {
    public:
        ItemMasterInfo() = default;
        ItemMasterInfo(std::optional<std::string> name, std::optional<std::string> info)
            : Name(std::move(name)), Info(std::move(info)) {}

        std::optional<std::string> Name;
        std::optional<std::string> Info;
    };

    APIHelper() = delete;

    // The display name of each category but None, from the message texts; empty until the
    // first master data install.
    static const std::map<ItemCategory, std::string>& ItemCategoryNameDic();
    // Builds the category names anew from the texts now installed.
    static void IniDictionaries();

    // The category of that number; a number no member has passes unchanged.
    static ItemCategory ToItemCategoryFromId(std::int32_t id) { return static_cast<ItemCategory>(id); }
    // Only accessories can be sold.
    static bool IsCategorySell(ItemCategory category) { return category == ItemCategory::Accessory; }

    // Owned tickets of that id in the client's copy; 0 when none.
    static std::int32_t GetTicketQuantity(std::int32_t id);
    // Owned quantity in the session hub's data set: the first row of the category's table
    // with that id; -1 when there is none, and for the currencies and other categories.
    static std::int32_t GetItemQuantity(std::int32_t id, ItemCategory category);
    // The quantity free to use: for an owned accessory, less the copies placed in the room
    // (which can take it below 0); otherwise GetItemQuantity.
    static std::int32_t GetItemStockCount(std::int32_t id, ItemCategory category);
    // Whether an accessory of that id stands in the room.
    static bool IsUsedAsMiniInterior(std::int32_t id, ItemCategory category);

    // Name and description from the master record of the category and id; for the currencies
    // the category's name and description, whatever the id. Both absent when nothing matches
    // or no master data is installed.
    static ItemMasterInfo GetItemMasterInfo(std::int32_t id, ItemCategory category);

    // Exchange-shop lookups over the master data, first match in master order; null when none.
    static std::shared_ptr<OpenApi::Model::ExchangeShopProduct> GetExchangeShopProduct(std::int32_t id);
    // Every item a product gives, in master order, each written to the engine log; null, not
    // an empty list, when the product gives none.
    static OpenApi::Model::List<OpenApi::Model::ExchangeShopProductItem>
    GetExchangeShopProductItemsByProductId(std::int32_t productid);
    static std::shared_ptr<OpenApi::Model::ExchangeShopProductItem> GetExchangeShopProductItemByItemid(
        std::int32_t itemid);
    // The position of the shop in the master list; -1 when absent.
    static std::int32_t GetShopIndexToshopID(std::int32_t id);

    // Back to a fresh process: no category names.
    static void ResetForTests();
};

}  // namespace Wamelo
