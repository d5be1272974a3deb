// The shops behind the shop dialog's tabs: an exchange shop sells for the game's currencies, a
// payment shop through the platform store. At every showing a shop rebuilds its products from
// the master data, keeps those the server sends a stock record for, keeps (payment shops) those
// the store knows, and groups them under their master groups. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/billing/Delegates.h"
#include "game/shop/ShopProducts.h"
#include "host/tasks/CancellationToken.h"
#include "host/tasks/Task.h"

namespace Pallex {
class ILogger;
}

namespace Wamelo {

// One group title and its products, on sale first, then by priority.
class ShopGroupedProducts {
public:
    ShopGroupedProducts(std::shared_ptr<PayProductGroupData> group,
                        const std::vector<std::shared_ptr<PayProductData>>& products);
    ShopGroupedProducts(std::shared_ptr<XchProductGroupData> group,
                        const std::vector<std::shared_ptr<XchProductData>>& products);

    // Whether the product belongs here: a group of the product's kind with the product's group id.
    bool IsGroupEqual(const PayProductData& product) const;
    bool IsGroupEqual(const XchProductData& product) const;
    // 1 for a null target, else the difference of the priorities.
    int CompareTo(const ShopGroupedProducts* target) const;

    std::vector<std::shared_ptr<IProductData>> ProductList;
    std::shared_ptr<IProductGroupData> ProductGroupData;
};

class IShopData {
public:
    virtual ~IShopData() = default;
    virtual std::int32_t Id() const = 0;
    virtual std::optional<std::string> Name() const = 0;
    virtual std::optional<std::string> Description() const = 0;
    virtual std::int32_t Priority() const = 0;
    virtual std::optional<std::string> AssetName() const = 0;
    // Null before the first grouping.
    virtual const std::vector<ShopGroupedProducts>* GroupedProducts() const = 0;
    virtual void InitProductsByMasterData() = 0;
    virtual host::Task<void> InitProductsByServer(host::CancellationToken cancellation) = 0;
    virtual host::Task<void> InitProductsByPallex(host::CancellationToken cancellation) = 0;
    virtual void SetupGroup() = 0;
    // 1 for a null other, else the difference of the priorities: lower numbers first.
    virtual int CompareTo(const IShopData* other) const;
    virtual std::string ToString() const = 0;
};

// A shop over its master row of type Row, with the groups of its last grouping.
template <class Row>
class ShopOf : public IShopData {
public:
    explicit ShopOf(std::shared_ptr<Row> masterShop) : shop(std::move(masterShop)) {}

    std::int32_t Id() const override { return shop->Id(); }
    std::optional<std::string> Name() const override { return shop->Name(); }
    std::optional<std::string> Description() const override { return shop->Description(); }
    std::int32_t Priority() const override { return shop->Priority(); }
    std::optional<std::string> AssetName() const override { return shop->AssetName(); }
    const std::vector<ShopGroupedProducts>* GroupedProducts() const override {
        return groupedProducts ? &*groupedProducts : nullptr;
    }

    std::optional<std::vector<ShopGroupedProducts>> groupedProducts;
    std::shared_ptr<Row> shop;
};

class PayShopData : public ShopOf<OpenApi::Model::PaymentShop>,
                    public std::enable_shared_from_this<PayShopData> {
public:
    explicit PayShopData(std::shared_ptr<OpenApi::Model::PaymentShop> shop);

    std::int64_t StartTime() const { return shop->StartTime(); }
    std::int64_t EndTime() const { return shop->EndTime(); }

    void InitProductsByMasterData() override;
    host::Task<void> InitProductsByServer(host::CancellationToken cancellation) override;
    // Asks the store for the products' codes and waits, frame by frame, until it has answered.
    host::Task<void> InitProductsByPallex(host::CancellationToken cancellation) override;
    void SetupGroup() override;
    std::string ToString() const override;

    // The store query's three callbacks.
    void LoadProdctList(std::function<void(const Pallex::Billing::ProductIdList&)> startQuery,
                        std::function<void(const Pallex::Billing::QueryError&)> failQuery);
    void LoadFailureProductList(const Pallex::Billing::QueryError& queryError);
    void LoadViewPaymentProduct(const Pallex::Billing::ProductList* products);

    std::optional<std::vector<std::shared_ptr<PayProductData>>> ProductList;
    bool isFinishedFromPallex = false;
    Pallex::ILogger& _logger;
};

class XchShopData : public ShopOf<OpenApi::Model::ExchangeShop> {
public:
    explicit XchShopData(std::shared_ptr<OpenApi::Model::ExchangeShop> shop);

    // 1: the four-column item tile; anything else the two-column artwork tile.
    std::int32_t IconType() const { return shop->IconType(); }

    void InitProductsByMasterData() override;
    host::Task<void> InitProductsByServer(host::CancellationToken cancellation) override;
    // Nothing to ask the store: completes at once.
    host::Task<void> InitProductsByPallex(host::CancellationToken cancellation) override;
    void SetupGroup() override;
    std::string ToString() const override;

    std::optional<std::vector<std::shared_ptr<XchProductData>>> ProductList;
    Pallex::ILogger& _logger;
};

}  // namespace Wamelo
