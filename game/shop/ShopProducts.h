// The shop's goods: payment products bought with real money through the store and exchange
// products paid with a game currency, each over its master row and the server's stock record,
// and their groups. A product without a stock record is neither available nor sold out.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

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

class PayProductData : public IProductData {
public:
    explicit PayProductData(std::shared_ptr<OpenApi::Model::PaymentShopProduct> product);

    std::int32_t Id() const override { return product->Id(); }
    std::int32_t ShopId() const override { return product->PaymentShopId(); }
    std::optional<std::string> Name() const override { return product->Name(); }
    std::optional<std::string> Description() const override { return product->Description(); }
    std::int32_t GroupId() const override { return product->GroupId(); }
    std::int32_t Priority() const override { return product->Priority(); }
    std::optional<std::string> AssetName() const override { return product->AssetName(); }
    std::optional<std::string> FormatPrice() const override;
    bool IsAvalable() const override { return shopProductStock != nullptr; }
    bool IsSoldOut() const override;
    const std::shared_ptr<OpenApi::Model::ShopProductStock>& ShopProductStock() const override {
        return shopProductStock;
    }
    void SetStock(std::shared_ptr<OpenApi::Model::ShopProductStock> stock) override {
        shopProductStock = std::move(stock);
    }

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

    std::shared_ptr<OpenApi::Model::PaymentShopProduct> product;
    std::shared_ptr<Pallex::Billing::Product> PallexBillingProduct;
    std::shared_ptr<OpenApi::Model::ShopProductStock> shopProductStock;
};

class XchProductData : public IProductData {
public:
    // Looks up the product's item row; a product without one holds none.
    explicit XchProductData(std::shared_ptr<OpenApi::Model::ExchangeShopProduct> product);

    std::int32_t Id() const override { return product->Id(); }
    std::int32_t ShopId() const override { return product->ExchangeShopId(); }
    std::optional<std::string> Name() const override { return product->Name(); }
    std::optional<std::string> Description() const override { return product->Description(); }
    std::int32_t GroupId() const override { return product->GroupId(); }
    std::int32_t Priority() const override { return product->Priority(); }
    std::optional<std::string> AssetName() const override { return product->AssetName(); }
    // An exchange product's price is its currency quantity: no price text.
    std::optional<std::string> FormatPrice() const override { return _formatPrice; }
    bool IsAvalable() const override { return shopProductStock != nullptr; }
    bool IsSoldOut() const override;
    const std::shared_ptr<OpenApi::Model::ShopProductStock>& ShopProductStock() const override {
        return shopProductStock;
    }
    void SetStock(std::shared_ptr<OpenApi::Model::ShopProductStock> stock) override {
        shopProductStock = std::move(stock);
    }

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
    std::shared_ptr<OpenApi::Model::ExchangeShopProduct> product;
    std::shared_ptr<OpenApi::Model::ShopProductStock> shopProductStock;
};

class PayProductGroupData : public IProductGroupData {
public:
    explicit PayProductGroupData(std::shared_ptr<OpenApi::Model::PaymentShopProductGroup> group)
        : groupData(std::move(group)) {}
    std::int32_t Id() const override { return groupData->Id(); }
    std::optional<std::string> Name() const override { return groupData->Name(); }
    std::optional<std::string> Description() const override { return groupData->Description(); }
    std::int32_t Priority() const override { return groupData->Priority(); }
    std::optional<std::string> AssetName() const override { return groupData->AssetName(); }

    std::shared_ptr<OpenApi::Model::PaymentShopProductGroup> groupData;
};

class XchProductGroupData : public IProductGroupData {
public:
    explicit XchProductGroupData(std::shared_ptr<OpenApi::Model::ExchangeShopProductGroup> group)
        : groupData(std::move(group)) {}
    std::int32_t Id() const override { return groupData->Id(); }
    std::optional<std::string> Name() const override { return groupData->Name(); }
    std::optional<std::string> Description() const override { return groupData->Description(); }
    std::int32_t Priority() const override { return groupData->Priority(); }
    std::optional<std::string> AssetName() const override { return groupData->AssetName(); }
    std::string ToString() const;

    std::shared_ptr<OpenApi::Model::ExchangeShopProductGroup> groupData;
};

}  // namespace Wamelo
