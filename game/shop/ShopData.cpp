/*
 * Builds a shop's product list in stages and sorts what is left into titled groups. Each stage
 * replaces the shop's ProductList with a narrower one: fresh products from the master rows, then
 * those with a stock record, then, in a payment shop, those the platform store knows. The stages
 * therefore have to run in that order, with SetupGroup last, since it reads whatever list stands
 * at that moment. A server or store that gives no answer leaves an empty list, so the shop ends up
 * with no groups instead of an error.
 */
#include "game/shop/ShopData.h"

#include <algorithm>
#include <utility>

#include "framework/core/Logger.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/session/APIServer.h"
#include "game/shop/BillingManager.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

namespace {

std::string Text(const std::optional<std::string>& value) { return value.value_or(""); }

template <class P>
void SortProducts(std::vector<std::shared_ptr<IProductData>>& list) {
    // CompareTo gives a negative number when a belongs before b. The sort is stable, so products
    // that compare equal keep the order they had in the incoming list.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->CompareTo(b.get()) < 0; });
}

// Keeps, in order, the products the server sent a stock record for, with that record attached.
// Without an answer nothing is on sale.
template <class P>
std::vector<std::shared_ptr<P>> WithStock(const std::vector<std::shared_ptr<P>>& products,
                                          const APIServer::ShopStockMap* stock) {
    std::vector<std::shared_ptr<P>> kept;
    if (!stock) return kept;
    for (const auto& product : products) {
        const auto found = stock->find(product->Id());
        // A record that is present but null counts as no record, so the product is dropped as
        // well.
        if (found == stock->end() || !found->second) continue;
        // The list holds shared products, so the stock is set on the same object the shop already
        // has, not on a copy.
        product->SetStock(found->second);
        kept.push_back(product);
    }
    return kept;
}

// Products in groups: each group wraps its master row once, at its first product; a product
// whose group has no master row is in none (and not shown).
template <class P, class G, class Table>
std::vector<ShopGroupedProducts> Group(const std::vector<std::shared_ptr<P>>& products, const Table& groups,
                                       Pallex::ILogger& log) {
    std::vector<ShopGroupedProducts> grouped;
    for (const auto& product : products) {
        // The groups built so far serve as the record of what is done. Products of groups 5, 7, 5
        // make two groups: the third product finds group 5 in place and is passed over, because
        // that group collected it when it was made.
        const bool placed = std::any_of(grouped.begin(), grouped.end(),
                                        [&](const ShopGroupedProducts& g) { return g.IsGroupEqual(*product); });
        if (placed) continue;
        // With no table the iterator is just a default value that gives the expression its type.
        // The test below checks groups first and so never compares that value with end().
        const auto row = groups ? groups->find(product->GroupId()) : decltype(groups->end()){};
        if (!groups || row == groups->end() || !row->second) {
            // A missing group leaves no trace in grouped, so this warning comes once for each
            // product of that group.
            log.Warn("SetupGroup: no group data. " + std::to_string(product->GroupId()));
            continue;
        }
        // The constructor gets the whole list and picks out its own members.
        grouped.emplace_back(std::make_shared<G>(row->second), products);
    }
    // The groups stand in the order in which their first products appear, not by their priority.
    return grouped;
}

}  // namespace

// --- Groups ----------------------------------------------------------------------------

ShopGroupedProducts::ShopGroupedProducts(std::shared_ptr<PayProductGroupData> group,
                                         const std::vector<std::shared_ptr<PayProductData>>& products) {
    // The group must not be null here; Group skips null master rows before it builds one.
    for (const auto& p : products)
        if (p->GroupId() == group->Id()) ProductList.push_back(p);
    SortProducts<PayProductData>(ProductList);
    // Moved last, because the loop above still reads the id through group.
    ProductGroupData = std::move(group);
}

ShopGroupedProducts::ShopGroupedProducts(std::shared_ptr<XchProductGroupData> group,
                                         const std::vector<std::shared_ptr<XchProductData>>& products) {
    for (const auto& p : products)
        if (p->GroupId() == group->Id()) ProductList.push_back(p);
    SortProducts<XchProductData>(ProductList);
    ProductGroupData = std::move(group);
}

bool ShopGroupedProducts::IsGroupEqual(const PayProductData& product) const {
    // Payment and exchange groups are numbered in separate tables, so an equal id alone proves
    // nothing. The cast gives null for a group of the other kind, and for no group at all, and the
    // answer is then false.
    const auto* group = dynamic_cast<const PayProductGroupData*>(ProductGroupData.get());
    return group && group->Id() == product.GroupId();
}

bool ShopGroupedProducts::IsGroupEqual(const XchProductData& product) const {
    const auto* group = dynamic_cast<const XchProductGroupData*>(ProductGroupData.get());
    return group && group->Id() == product.GroupId();
}

int ShopGroupedProducts::CompareTo(const ShopGroupedProducts* target) const {
    if (!target) return 1;
    // A missing group counts as priority 0. Priorities 3 and 5 give -2, which puts this one first.
    const int mine = ProductGroupData ? ProductGroupData->Priority() : 0;
    const int theirs = target->ProductGroupData ? target->ProductGroupData->Priority() : 0;
    return mine - theirs;
}

int IShopData::CompareTo(const IShopData* other) const {
    if (!other) return 1;
    return Priority() - other->Priority();
}

// --- Payment shop ----------------------------------------------------------------------

PayShopData::PayShopData(std::shared_ptr<OpenApi::Model::PaymentShop> masterShop)
    : ShopOf(std::move(masterShop)), _logger(Pallex::Logger::Get<PayShopData>()) {}

void PayShopData::InitProductsByMasterData() {
    // Starts again with new product objects, so stock and store details attached at an earlier
    // showing do not carry over.
    ProductList.emplace();
    const auto paymentShopProductRows = WameloMasterData::PaymentShopProduct();
    for (const auto& row : *paymentShopProductRows)
        if (row && row->PaymentShopId() == Id()) ProductList->push_back(std::make_shared<PayProductData>(row));
}

host::Task<void> PayShopData::InitProductsByServer(host::CancellationToken cancellation) {
    // Without a list from InitProductsByMasterData there is nothing to narrow, and the server is
    // not asked.
    if (!ProductList) co_return;
    auto asking = APIServer::PaymentShopProducts(Id(), cancellation);
    const APIServer::ShopStockMap* stock = co_await asking;
    // The null goes on into WithStock, which turns it into an empty list.
    if (!stock) _logger.Warn("APIServer.PaymentShopProducts returns null.");
    ProductList = WithStock(*ProductList, stock);
}

host::Task<void> PayShopData::InitProductsByPallex(host::CancellationToken cancellation) {
    // Must be cleared before LoadProduct, which can fail at once when billing is not set up. Its
    // failure callback sets the flag, and clearing it afterwards would leave the wait below
    // without an end.
    isFinishedFromPallex = false;
    // The callbacks hold the shop weakly, so a pending store query does not keep it alive and an
    // answer that comes after its end is dropped. This needs the shop to be owned by a shared_ptr,
    // as ShopDialog::Init creates it.
    std::weak_ptr<PayShopData> weak = weak_from_this();
    BillingManager::LoadProduct(
        [weak](auto startQuery, auto failQuery) {
            if (auto self = weak.lock()) self->LoadProdctList(std::move(startQuery), std::move(failQuery));
        },
        [weak](const Pallex::Billing::QueryError& error) {
            if (auto self = weak.lock()) self->LoadFailureProductList(error);
        },
        [weak](const Pallex::Billing::ProductList& products) {
            if (auto self = weak.lock()) self->LoadViewPaymentProduct(&products);
        });
    // The wait also ends when the shop is gone, since nobody could set its flag any more.
    auto finished = [weak] {
        const auto self = weak.lock();
        return !self || self->isFinishedFromPallex;
    };
    auto waiting = host::WaitUntilAsync(finished, cancellation);
    co_await waiting;
}

void PayShopData::LoadProdctList(std::function<void(const Pallex::Billing::ProductIdList&)> startQuery,
                                 std::function<void(const Pallex::Billing::QueryError&)> failQuery) {
    (void)failQuery;
    if (!ProductList) {
        _logger.Warn("ProductList is null");
        return;
    }
    // An empty list is only reported; the query still goes out, with no codes.
    if (ProductList->empty()) _logger.Warn("LoadProdctList: No products.");
    Pallex::Billing::ProductIdList codes;
    // A product without a code sends an empty string. LoadViewPaymentProduct later drops it,
    // because it matches products that have a code.
    for (const auto& product : *ProductList) codes.push_back(product->ProductCode().value_or(""));
    if (startQuery) startQuery(codes);
}

void PayShopData::LoadFailureProductList(const Pallex::Billing::QueryError& queryError) {
    (void)queryError;
    _logger.Warn("LoadFailureProductList...");
    // Null stands for the failure: the list is emptied and the waiting showing is released.
    LoadViewPaymentProduct(nullptr);
}

void PayShopData::LoadViewPaymentProduct(const Pallex::Billing::ProductList* products) {
    _logger.Debug("LoadViewPaymentProduct...");
    if (!products || !ProductList) {
        _logger.Warn("LoadViewPaymentProduct:  ProductList or products null.");
        ProductList.emplace();
    } else {
        std::vector<std::shared_ptr<PayProductData>> kept;
        // Walks the shop's own list, so the result keeps the master order whatever order the store
        // answered in.
        for (const auto& product : *ProductList) {
            const auto code = product->ProductCode();
            // The first store product of that id: a list naming an id twice matches it once.
            const auto found = std::find_if(products->begin(), products->end(),
                                            [&](const auto& p) { return p && code && p->Id() == *code; });
            if (found == products->end()) continue;
            product->SetDrovikInfo(*found);
            kept.push_back(product);
        }
        ProductList = std::move(kept);
    }
    // Reached on success and on failure alike; this is what ends the wait in InitProductsByPallex.
    isFinishedFromPallex = true;
}

void PayShopData::SetupGroup() {
    // The result is set even when there are no products, so GroupedProducts() then gives an empty
    // list, not null.
    groupedProducts = Group<PayProductData, PayProductGroupData>(
        ProductList.value_or(std::vector<std::shared_ptr<PayProductData>>{}),
        WameloMasterData::PaymentShopProductGroupDic(), _logger);
}

std::string PayShopData::ToString() const {
    return "Id=" + std::to_string(Id()) + ", Name=" + Text(Name()) + ", Description=" + Text(Description()) + ", " +
           std::to_string(Priority()) + ", AssetName=" + Text(AssetName()) + ", " + std::to_string(StartTime()) +
           ", " + std::to_string(EndTime());
}

// --- Exchange shop ---------------------------------------------------------------------

XchShopData::XchShopData(std::shared_ptr<OpenApi::Model::ExchangeShop> masterShop)
    : ShopOf(std::move(masterShop)), _logger(Pallex::Logger::Get<XchShopData>()) {}

void XchShopData::InitProductsByMasterData() {
    // As in the payment shop, each call drops the former products and builds new ones.
    ProductList.emplace();
    const auto exchangeShopProductRows = WameloMasterData::ExchangeShopProduct();
    for (const auto& row : *exchangeShopProductRows) {
        if (!row || row->ExchangeShopId() != Id()) continue;
        auto product = std::make_shared<XchProductData>(row);
        // Nothing to hand over without an item row.
        if (!product->ProductItem) {
            _logger.Warn("InitProductsByMasterData: no item for product " + std::to_string(row->Id()));
            continue;
        }
        ProductList->push_back(std::move(product));
    }
}

host::Task<void> XchShopData::InitProductsByServer(host::CancellationToken cancellation) {
    if (!ProductList) co_return;
    auto asking = APIServer::ExchangeShopProducts(Id(), cancellation);
    const APIServer::ShopStockMap* stock = co_await asking;
    // Here too a missing answer empties the list, so nothing can be exchanged until a later
    // showing gets one.
    if (!stock) _logger.Warn("APIServer.ExchangeShopProducts returns null.");
    ProductList = WithStock(*ProductList, stock);
}

host::Task<void> XchShopData::InitProductsByPallex(host::CancellationToken cancellation) {
    (void)cancellation;
    co_return;
}

void XchShopData::SetupGroup() {
    // No store stage narrows an exchange shop, so these are the products that passed the stock
    // check.
    groupedProducts = Group<XchProductData, XchProductGroupData>(
        ProductList.value_or(std::vector<std::shared_ptr<XchProductData>>{}),
        WameloMasterData::ExchangeShopProductGroupDic(), _logger);
}

std::string XchShopData::ToString() const {
    return "Id=" + std::to_string(Id()) + ", Name=" + Text(Name()) + ", Description=" + Text(Description()) + ", " +
           std::to_string(Priority()) + ", AssetName=" + Text(AssetName()) + ", IconType=" + std::to_string(IconType());
}

}  // namespace Wamelo
