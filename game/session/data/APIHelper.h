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

namespace Wamelo {

class APIHelper {
public:
    // One number per kind of item, shared by the server's reward and shop records, the
    // inventory and the icon addresses. There is no kind 1.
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

    // Back to a fresh process: no category names.
    static void ResetForTests();
};

}  // namespace Wamelo
