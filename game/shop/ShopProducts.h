// The shop's goods: payment products bought with real money through the store and exchange
// products paid with a game currency, each over its master row and the server's stock record,
// and their groups. A product without a stock record is neither available nor sold out.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "framework/billing/Product.h"
#include "game/api/model/bodies/ShopBodies.h"
#include "game/api/model/master/ExchangeShopRecords.h"
#include "game/api/model/master/PaymentShopRecords.h"
#include "game/session/data/APIHelper.h"

namespace Wamelo {

class IProductData {
public:
    virtual ~IProductData() = default;
    virtual std::int32_t Id() const = 0;
    virtual std::int32_t ShopId() const = 0;
    virtual std::optional<std::string> Name() const = 0;
    virtual std::optional<std::string> Description() const = 0;
    virtual std::int32_t GroupId() const = 0;
    virtual std::int32_t Priority() const = 0;
    virtual std::optional<std::string> AssetName() const = 0;
    virtual std::optional<std::string> FormatPrice() const = 0;
    virtual bool IsAvalable() const = 0;
    virtual bool IsSoldOut() const = 0;
    virtual const std::shared_ptr<OpenApi::Model::ShopProductStock>& ShopProductStock() const = 0;
    virtual void SetStock(std::shared_ptr<OpenApi::Model::ShopProductStock> stock) = 0;
    // Products on sale before sold-out ones, then lower priority numbers first; a null
    // target goes before.
    virtual int CompareTo(const IProductData* target) const;
};

class IProductGroupData {
public:
    virtual ~IProductGroupData() = default;
    virtual std::int32_t Id() const = 0;
    virtual std::optional<std::string> Name() const = 0;
    virtual std::optional<std::string> Description() const = 0;
    virtual std::int32_t Priority() const = 0;
    virtual std::optional<std::string> AssetName() const = 0;
};

// A product over its master row of type Row and the server's stock record: what both kinds
// read alike from them.
template <class Row>
class ProductOf : public IProductData {
public:
    explicit ProductOf(std::shared_ptr<Row> masterProduct) : product(std::move(masterProduct)) {}

    std::int32_t Id() const override { return product->Id(); }
    std::optional<std::string> Name() const override { return product->Name(); }
    std::optional<std::string> Description() const override { return product->Description(); }
    std::int32_t GroupId() const override { return product->GroupId(); }
    std::int32_t Priority() const override { return product->Priority(); }
    std::optional<std::string> AssetName() const override { return product->AssetName(); }
    bool IsAvalable() const override { return shopProductStock != nullptr; }
    // A limited stock with no piece left.
    bool IsSoldOut() const override {
        return shopProductStock && shopProductStock->Limited() && shopProductStock->StockCount() <= 0;
    }
    const std::shared_ptr<OpenApi::Model::ShopProductStock>& ShopProductStock() const override {
        return shopProductStock;
    }
    void SetStock(std::shared_ptr<OpenApi::Model::ShopProductStock> stock) override {
        shopProductStock = std::move(stock);
    }

    std::shared_ptr<Row> product;
    std::shared_ptr<OpenApi::Model::ShopProductStock> shopProductStock;
};

// A group over its master row of type Row.
template <class Row>
class ProductGroupOf : public IProductGroupData {
public:
    explicit ProductGroupOf(std::shared_ptr<Row> group) : groupData(std::move(group)) {}
    std::int32_t Id() const override { return groupData->Id(); }
    std::optional<std::string> Name() const override { return groupData->Name(); }
    std::optional<std::string> Description() const override { return groupData->Description(); }
    std::int32_t Priority() const override { return groupData->Priority(); }
    std::optional<std::string> AssetName() const override { return groupData->AssetName(); }

    std::shared_ptr<Row> groupData;
};

class PayProductData : public ProductOf<OpenApi::Model::PaymentShopProduct> {
public:
    using ProductOf::ProductOf;

    std::int32_t ShopId() const override { return product->PaymentShopId(); }
    std::optional<std::string> FormatPrice() const override;

    std::int32_t PaidCoin() const { return product->PaidCoin(); }
    std::int32_t FreeCoin() const { return product->FreeCoin(); }
    std::int32_t PriceTierId() const { return product->PriceTierId(); }
    std::optional<std::string> ProductCode() const { return product->ProductCodeAndroid(); }

    void SetDrovikInfo(std::shared_ptr<Pallex::Billing::Product> billingProduct) {
        PallexBillingProduct = std::move(billingProduct);
    }
    // After a completed purchase: one piece less of a limited product.
    void Purchase();
    std::string ToString() const;

    std::shared_ptr<Pallex::Billing::Product> PallexBillingProduct;
};

class XchProductData : public ProductOf<OpenApi::Model::ExchangeShopProduct> {
public:
    // Looks up the product's item row; a product without one holds none.
    explicit XchProductData(std::shared_ptr<OpenApi::Model::ExchangeShopProduct> product);

    std::int32_t ShopId() const override { return product->ExchangeShopId(); }
    // An exchange product's price is its currency quantity: no price text.
    std::optional<std::string> FormatPrice() const override { return _formatPrice; }

    std::int32_t LimitType() const { return product->LimitType(); }
    std::int32_t LimitCount() const { return product->LimitCount(); }
    APIHelper::ItemCategory CurrencyItemType() const {
        return static_cast<APIHelper::ItemCategory>(product->CurrencyItemType());
    }
    std::int32_t CurrencyItemId() const { return product->CurrencyItemId(); }
    std::int32_t CurrencyItemQuantity() const { return product->CurrencyItemQuantity(); }
    // 0 without an item row.
    std::int32_t ProductItemItemId() const;
    APIHelper::ItemCategory ProductItemItemType() const;
    std::int32_t ProductItemItemQuantity() const;

    // After a completed exchange of num pieces of a product with a limit type.
    void Purchase(std::int32_t num);
    std::string ToString() const;

    std::optional<std::string> _formatPrice;
    std::shared_ptr<OpenApi::Model::ExchangeShopProductItem> ProductItem;
};

class PayProductGroupData : public ProductGroupOf<OpenApi::Model::PaymentShopProductGroup> {
public:
    using ProductGroupOf::ProductGroupOf;
};

class XchProductGroupData : public ProductGroupOf<OpenApi::Model::ExchangeShopProductGroup> {
public:
    using ProductGroupOf::ProductGroupOf;
    std::string ToString() const;
};

}  // namespace Wamelo
