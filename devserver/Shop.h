// The shops on the server: what each shop has on sale with its stock, the exchange of game
// currency for goods, and the goods a purchase grants into a player's data.
#pragma once

#include <string>

#include "devserver/ServerCore.h"
#include "game/api/model/UserDataSet.h"

namespace devserver::detail {

std::string PaymentShopProducts(Core& core, Exchange& exchange);
std::string ExchangeShopProducts(Core& core, Exchange& exchange);
std::string ExchangeShopPurchase(Core& core, Exchange& exchange);

// The player's data being changed by one purchase and the diff that tells the client.
struct Purchase {
    Wamelo::OpenApi::Model::UserDataSet Set;
    Wamelo::OpenApi::Model::UserDataDiff Diff;

    explicit Purchase(Wamelo::OpenApi::Model::UserDataSet set);
    // Adds `quantity` of an item of that kind (2 ticket, 3 accessory, 4 food, 5 furniture,
    // 6 travel coins, given free, 7 miles, 8 recycle points); accessories, foods and furniture
    // count towards the player's items. Kinds it does not know are left alone (false).
    bool Grant(int itemType, int itemId, int quantity);
    // The player row and the coin row as they are now go into the diff.
    void Close();
};

}  // namespace devserver::detail
