// The shops: one stock record per product of a shop on sale (a product without a stock entry is
// unlimited), and the exchange of travel coins or recycle points for the goods of an exchange
// product, checked and made in one transaction.
#include "devserver/Shop.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "devserver/RecordFill.h"
#include "devserver/RuleSupport.h"
#include "game/api/model/Model.h"

namespace devserver {

using namespace Wamelo::OpenApi::Model;

namespace {

constexpr const char* kPaymentProducts = "/payment_shop/products";
constexpr const char* kExchangeProducts = "/exchange_shop/products";

// The stock records of the products, in master order, as the path's controls leave them.
template <class P>
std::string StockAnswer(detail::Core& core, const char* path, const std::vector<std::shared_ptr<P>>& products,
                        std::optional<StockEntry> (Store::*stockOf)(int), bool payment,
                        const std::function<std::optional<int>(const P&)>& playerLeft = nullptr) {
    // The controls come first: they can replace the whole list by null, or drop single products
    // from it.
    const auto [leftOut, withoutProducts] = core.Control().StockOmissions(path);
    if (withoutProducts) return payment ? R"({"products":null,"is_maintenance":false})" : R"({"products":null})";
    auto list = std::make_shared<std::vector<std::shared_ptr<ShopProductStock>>>();
    for (const auto& product : products) {
        if (std::find(leftOut.begin(), leftOut.end(), product->Id()) != leftOut.end()) continue;
        const auto entry = (core.Data().*stockOf)(product->Id());
        bool limited = entry && entry->Limited;
        int count = entry ? entry->Count : 0;
        // The player's own limit can only tighten the stock. With 5 in stock and 3 left to him the
        // answer says 3; a product with unlimited stock and 3 left to him is reported as limited
        // with 3.
        if (const auto left = playerLeft ? playerLeft(*product) : std::nullopt) {
            count = limited ? std::min(count, *left) : *left;
            limited = true;
        }
        list->push_back(std::make_shared<ShopProductStock>(product->Id(), limited, count, false, std::int64_t{0}));
    }
    if (payment) {
        PostPaymentShopProducts200Response answer;
        answer.SetProducts(list);
        answer.SetIsMaintenance(false);
        return Wamelo::Json::Write(answer);
    }
    PostExchangeShopProducts200Response answer;
    answer.SetProducts(list);
    return Wamelo::Json::Write(answer);
}

// A product with a limit type: the pieces the player may still exchange of it (its limit
// count less what he has exchanged); none for a product without a limit.
std::string BoughtName(int productId) { return "exchange.bought." + std::to_string(productId); }

// LimitType 0 means no limit, which is none and not 0. The result never goes below 0: a limit
// count lowered to 5 after 7 were exchanged gives 0, not -2.
std::optional<int> PiecesLeft(Store& store, const std::string& playerId, const ExchangeShopProduct& product) {
    if (product.LimitType() == 0) return std::nullopt;
    const int bought = detail::StoredCount(store, playerId, BoughtName(product.Id()), 0);
    return std::max(product.LimitCount() - bought, 0);
}

// The codes used below: 1 exchanged, 2 stock or the player's limit too small, 3 a request or
// product that cannot be served, 4 no room for the items, 5 not enough currency. Only code 1
// passes a diff.
std::string PurchaseAnswer(int code, std::shared_ptr<UserDataDiff> diff = nullptr) {
    return detail::CodeAnswer<PostExchangeShopPurchase200Response>(code, std::move(diff));
}

// A player without stored data gets an empty set; the Purchase constructor then supplies the user
// and coin rows.
UserDataSet ReadPlayer(detail::Core& core, const std::string& playerId) {
    return detail::StoredPlayerData(core, playerId).value_or(UserDataSet());
}

// Changes the player's stored data, read and written as wire JSON.
template <class F>
void EditPlayer(Store& store, const std::string& playerId, F edit) {
    // Unlike ReadPlayer, a missing account or user row is an error here and throws before anything
    // is written.
    const auto account = store.FindByPlayer(playerId);
    if (!account) throw std::invalid_argument("no player " + playerId);
    UserDataSet set = account->UserData.empty() ? UserDataSet() : Wamelo::Json::Read<UserDataSet>(account->UserData);
    auto user = detail::First(set.User());
    if (!user) throw std::invalid_argument("the player has no user row");
    auto coin = detail::First(set.UserZellCoin());
    // The coin pointer is passed by reference, so `edit` may create the row when the player has
    // none. It is written back only if it exists afterwards.
    edit(*user, coin);
    // The table is rebuilt with this one row, so only the first user row survives an edit. The
    // same holds for the coin row below.
    set.SetUser(std::make_shared<std::vector<std::shared_ptr<User>>>(1, user));
    if (coin) set.SetUserZellCoin(std::make_shared<std::vector<std::shared_ptr<UserZellCoin>>>(1, coin));
    store.SetUserData(playerId, Wamelo::Json::Write(set));
}

}  // namespace

// --- Controls of the shops -------------------------------------------------------------

void Controls::SetExchangeStock(int productId, bool limited, int count) {
    RunningStore().SetExchangeStock(productId, limited, count);
}

std::optional<StockEntry> Controls::ExchangeStock(int productId) { return RunningStore().ExchangeStock(productId); }

void Controls::LeaveOutOfStock(const std::string& path, int productId) {
    std::lock_guard lock(mutex_);
    stockLeftOut_[path].push_back(productId);
}

void Controls::AnswerStockWithoutProducts(const std::string& path, bool without) {
    std::lock_guard lock(mutex_);
    stockWithoutProducts_[path] = without;
}

// The list and the flag are read under one lock, so they belong to the same moment. A path that no
// control has touched gives an empty list and false, and the lookup adds no entry for it.
std::pair<std::vector<int>, bool> Controls::StockOmissions(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto left = stockLeftOut_.find(path);
    const auto without = stockWithoutProducts_.find(path);
    return {left == stockLeftOut_.end() ? std::vector<int>{} : left->second,
            without != stockWithoutProducts_.end() && without->second};
}

void Controls::SetCurrencies(const std::string& playerId, std::optional<int> freeTravelCoins,
                             std::optional<int> recyclePoints) {
    // The total is reckoned anew from the paid coins, in the user row and in the coin row alike:
    // with 200 paid coins, setting 500 free ones gives a total of 700. Paid coins stay as they
    // are, and a value that was not given leaves its currency untouched.
    EditPlayer(RunningStore(), playerId, [&](User& user, std::shared_ptr<UserZellCoin>& coin) {
        if (freeTravelCoins) {
            user.SetFreeZellCoin(*freeTravelCoins);
            user.SetZellCoin(user.PaidZellCoin() + *freeTravelCoins);
            if (!coin) coin = std::make_shared<UserZellCoin>(Filled<UserZellCoin>());
            coin->SetFreeCoin(*freeTravelCoins);
            coin->SetTotalCoin(coin->PaidCoin() + *freeTravelCoins);
        }
        if (recyclePoints) user.SetRecyclePoint(*recyclePoints);
    });
}

void Controls::SetItemCapacity(const std::string& playerId, int capacity) {
    EditPlayer(RunningStore(), playerId,
               [&](User& user, std::shared_ptr<UserZellCoin>&) { user.SetItemCapacity(capacity); });
}

// An unknown player and an account with empty data both give an empty string.
std::string Controls::PlayerData(const std::string& playerId) {
    const auto account = RunningStore().FindByPlayer(playerId);
    return account ? account->UserData : std::string();
}

namespace detail {

// --- Granting --------------------------------------------------------------------------

Purchase::Purchase(UserDataSet set) : Set(std::move(set)), Diff(EmptyDiff()) {
    // After this each of the two tables holds exactly one row, a default one if the player had
    // none. Grant and ExchangeShopPurchase rely on it when they take front() without a check.
    auto user = First(Set.User());
    Set.SetUser(std::make_shared<std::vector<std::shared_ptr<User>>>(
        1, user ? user : std::make_shared<User>(Filled<User>())));
    auto coin = First(Set.UserZellCoin());
    Set.SetUserZellCoin(std::make_shared<std::vector<std::shared_ptr<UserZellCoin>>>(
        1, coin ? coin : std::make_shared<UserZellCoin>(Filled<UserZellCoin>())));
}

namespace {

// Passes the set and the diff on together, so that a counted item is handled for both in one call.
template <class Row, class Get, class SetRows, class Key>
void Count(Purchase& p, Get get, SetRows set, Key key, int id, int delta) {
    CountRow<Row>(p.Set, p.Diff, get, set, key, id, delta);
}

}  // namespace

// Changes only this object's set and diff; the caller has to store the set. The kind decides which
// table or balance grows, and an unknown kind returns false before any change.
bool Purchase::Grant(int itemType, int itemId, int quantity) {
    User& user = *Set.User()->front();
    UserZellCoin& coin = *Set.UserZellCoin()->front();
    switch (itemType) {
        case kTicket:
            Count<UserTicket>(*this, &UserDataSet::UserTicket, &UserDataSet::SetUserTicket, &UserTicket::TicketId,
                              itemId, quantity);
            return true;
        case kAccessory:
            Count<UserAccessory>(*this, &UserDataSet::UserAccessory, &UserDataSet::SetUserAccessory,
                                 &UserAccessory::AccessoryId, itemId, quantity);
            // The total is counted anew from the whole set after the row has changed, so this must
            // follow Count. Tickets skip this step, as they take no room.
            user.SetItemTotal(ItemTotalOf(Set));
            return true;
        case kFood:
            Count<UserFood>(*this, &UserDataSet::UserFood, &UserDataSet::SetUserFood, &UserFood::FoodId, itemId,
                            quantity);
            user.SetItemTotal(ItemTotalOf(Set));
            return true;
        case kFurniture:
            Count<UserFurniture>(*this, &UserDataSet::UserFurniture, &UserDataSet::SetUserFurniture,
                                 &UserFurniture::FurnitureId, itemId, quantity);
            user.SetItemTotal(ItemTotalOf(Set));
            return true;
        case kTravelCoin:
            // Granted coins are free coins, so total and free rise by the same amount and the paid
            // count stays. The user row and the coin row both carry these numbers and must move
            // together.
            user.SetZellCoin(user.ZellCoin() + quantity);
            user.SetFreeZellCoin(user.FreeZellCoin() + quantity);
            coin.SetTotalCoin(coin.TotalCoin() + quantity);
            coin.SetFreeCoin(coin.FreeCoin() + quantity);
            return true;
        case kMiles: user.SetMiles(user.Miles() + quantity); return true;
        case kRecyclePoint: user.SetRecyclePoint(user.RecyclePoint() + quantity); return true;
        default: return false;
    }
}

// Call this after the last change and before the diff is sent. Grant puts new balances into the
// set's rows, and the client learns of them only through this step.
void Purchase::Close() {
    Diff.Updated()->SetUser(Set.User());
    Diff.Updated()->SetUserZellCoin(Set.UserZellCoin());
}

// --- Operations ------------------------------------------------------------------------

std::string PaymentShopProducts(Core& core, Exchange& exchange) {
    // An unknown shop id matches no row and yields an empty list, not an error. Null rows in the
    // master data are skipped.
    const auto request = Body<PostPaymentShopProductsRequest>(exchange);
    std::vector<std::shared_ptr<PaymentShopProduct>> products;
    if (const auto master = CatalogueMaster(core); master && master->PaymentShopProduct())
        for (const auto& row : *master->PaymentShopProduct())
            if (row && row->PaymentShopId() == request.ShopId()) products.push_back(row);
    return StockAnswer(core, kPaymentProducts, products, &Store::Stock, true);
}

std::string ExchangeShopProducts(Core& core, Exchange& exchange) {
    const auto request = Body<PostExchangeShopProductsRequest>(exchange);
    std::vector<std::shared_ptr<ExchangeShopProduct>> products;
    if (const auto master = CatalogueMaster(core); master && master->ExchangeShopProduct())
        for (const auto& row : *master->ExchangeShopProduct())
            if (row && row->ExchangeShopId() == request.ShopId()) products.push_back(row);
    // The template argument is written out because P cannot be deduced from a lambda where a
    // std::function is expected.
    return StockAnswer<ExchangeShopProduct>(
        core, kExchangeProducts, products, &Store::ExchangeStock, false,
        [&](const ExchangeShopProduct& product) { return PiecesLeft(core.Data(), exchange.PlayerId, product); });
}

// Runs from cheap refusals to the write: product and quantity, stock and limit, price, room,
// grants, then the store. Up to the Exchange call nothing is stored, so a refusal at any earlier
// step leaves the stored account as it was, even when coins have already been taken off in memory.
std::string ExchangeShopPurchase(Core& core, Exchange& exchange) {
    const auto request = Body<PostExchangeShopPurchaseRequest>(exchange);
    const auto master = CatalogueMaster(core);
    std::shared_ptr<ExchangeShopProduct> product;
    if (master && master->ExchangeShopProduct())
        for (const auto& row : *master->ExchangeShopProduct())
            if (row && row->Id() == request.ProductId()) product = row;
    const int quantity = request.Quantity();
    if (!product || quantity < 1) return PurchaseAnswer(3);

    // A product without a stock entry, or with one that is not limited, passes with any quantity.
    // This check gives an early answer; Store::Exchange repeats it when it writes.
    if (const auto stock = core.Data().ExchangeStock(product->Id()); stock && stock->Limited && stock->Count < quantity)
        return PurchaseAnswer(2);
    const auto piecesLeft = PiecesLeft(core.Data(), exchange.PlayerId, *product);
    if (piecesLeft && *piecesLeft < quantity) return PurchaseAnswer(2);

    // From here on the balances of this set are changed in place; `user` and `coin` refer to its
    // rows, so Close later sees the new values.
    Purchase purchase(ReadPlayer(core, exchange.PlayerId));
    User& user = *purchase.Set.User()->front();
    UserZellCoin& coin = *purchase.Set.UserZellCoin()->front();
    // Multiplied in 64 bits, since two ints can exceed the int range: 50000 times 50000 is
    // 2500000000, above INT32_MAX at 2147483647. Such a price is refused before the narrowing
    // below.
    const std::int64_t price = std::int64_t{product->CurrencyItemQuantity()} * quantity;
    if (price < 0 || price > INT32_MAX) return PurchaseAnswer(3);
    const int cost = static_cast<int>(price);
    switch (product->CurrencyItemType()) {
        case kTravelCoin: {
            // The balance test uses the total of the user row; the split into free and paid coins
            // follows after it.
            if (user.ZellCoin() < cost) return PurchaseAnswer(5);
            // Free coins go first, then paid ones.
            const int fromFree = std::min(cost, std::max(user.FreeZellCoin(), 0));
            // For a cost of 600 with 500 free and 200 paid coins, fromFree is 500, the paid coins
            // fall by 100 to 100, and the total falls from 700 to 100. A negative free count is
            // taken as 0, so it cannot raise the paid share.
            user.SetFreeZellCoin(user.FreeZellCoin() - fromFree);
            user.SetPaidZellCoin(user.PaidZellCoin() - (cost - fromFree));
            user.SetZellCoin(user.ZellCoin() - cost);
            // The coin row is split by its own free count, which need not equal the user row's.
            const int coinFree = std::min(cost, std::max(coin.FreeCoin(), 0));
            coin.SetFreeCoin(coin.FreeCoin() - coinFree);
            coin.SetPaidCoin(coin.PaidCoin() - (cost - coinFree));
            coin.SetTotalCoin(coin.TotalCoin() - cost);
            break;
        }
        case kRecyclePoint:
            if (user.RecyclePoint() < cost) return PurchaseAnswer(5);
            user.SetRecyclePoint(user.RecyclePoint() - cost);
            break;
        default: return PurchaseAnswer(3);
    }

    // One product may grant several items. A product with none is refused, so that nobody pays for
    // nothing.
    std::vector<std::shared_ptr<ExchangeShopProductItem>> items;
    if (master->ExchangeShopProductItem())
        for (const auto& row : *master->ExchangeShopProductItem())
            if (row && row->ProductId() == product->Id()) items.push_back(row);
    if (items.empty()) return PurchaseAnswer(3);
    // Only accessories, foods and furniture need room. With 95 items held, a capacity of 100 and 2
    // pieces of 3 foods each, 95 + 6 is 101 and the answer is 4. A purchase without such items
    // passes even when the player is full.
    std::int64_t stored = 0;
    for (const auto& item : items)
        if (item->ItemType() == kAccessory || item->ItemType() == kFood || item->ItemType() == kFurniture)
            stored += std::int64_t{item->ItemQuantity()} * quantity;
    if (stored > 0 && user.ItemTotal() + stored > user.ItemCapacity()) return PurchaseAnswer(4);

    // The granted amount is checked against the int range before it is narrowed. An item kind that
    // Grant does not know ends the whole purchase, and the items granted before it are never
    // stored.
    for (const auto& item : items) {
        const std::int64_t granted = std::int64_t{item->ItemQuantity()} * quantity;
        if (granted > INT32_MAX || !purchase.Grant(item->ItemType(), item->ItemId(), static_cast<int>(granted)))
            return PurchaseAnswer(3);
    }
    // The diff must have the final balances before it is copied into the answer.
    purchase.Close();
    // The stock may have shrunk since the check above, so a false here is answered as sold out. On
    // success the stock and the player's data have changed together.
    if (!core.Data().Exchange(exchange.PlayerId, product->Id(), quantity, Wamelo::Json::Write(purchase.Set)))
        return PurchaseAnswer(2);
    // Counted only after a successful exchange. Since at least one piece was left, the limit count
    // less piecesLeft is exactly what he had exchanged before: a limit of 5 with 3 left means 2,
    // and 2 more make 4.
    if (piecesLeft)
        core.Data().SetPlayerValue(exchange.PlayerId, BoughtName(product->Id()),
                                   std::to_string(product->LimitCount() - *piecesLeft + quantity));
    return PurchaseAnswer(1, std::make_shared<UserDataDiff>(purchase.Diff));
}

}  // namespace detail
}  // namespace devserver
