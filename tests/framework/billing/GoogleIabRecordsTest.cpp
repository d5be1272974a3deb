#include <gtest/gtest.h>

#include <string>

#include "framework/billing/GoogleIabProductDetail.h"
#include "framework/billing/GoogleIabPurchase.h"
#include "framework/billing/GoogleIabResult.h"
#include "framework/billing/GoogleIabSkuDetail.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Json.h"

namespace Pallex::Billing {
namespace {

JsonObject Object(const std::string& json) {
    JsonValue value = Json::Parse(json);
    return std::move(*value.AsObject());
}

TEST(GoogleIabProductDetail, ReadsTheStoreMembersAndComputesThePriceFromMicros) {
    const GoogleIabProductDetail detail(Object(R"({
        "productId": "coins_100", "type": "inapp", "price": "¥120", "priceAmountMicros": 120000000,
        "priceCurrencyCode": "JPY", "title": "Coins", "description": "A bag", "extra": 5})"));
    EXPECT_EQ(detail.ProductId(), "coins_100");
    EXPECT_EQ(detail.FormattedPrice(), "¥120");
    EXPECT_EQ(detail.Price(), "120.000000");
    EXPECT_EQ(detail.PriceAmountMicros(), 120000000);
    EXPECT_EQ(detail.BasePlanId(), std::nullopt);
    EXPECT_EQ(detail.ToString(),
              "ProductId:coins_100\nType:inapp\nPrice:120.000000\nPriceAmountMicros:120000000\n"
              "PriceCurrencyCode:JPY\nTitle:Coins\nDescription:A bag\nBasePlanId:\nOfferId:");
}

TEST(GoogleIabProductDetail, PriceTextIsExactFixedPointWithSixDecimals) {
    struct Case {
        const char* micros;
        const char* price;
    };
    const Case cases[] = {
        {"0", "0.000000"},
        {"1", "0.000001"},
        {"1000000", "1.000000"},
        {"\"2500000\"", "2.500000"},  // numeric text counts too
        {"-1500000", "-1.500000"},
        {"-1", "-0.000001"},
        {"123456789012345678", "123456789012.345678"},
        {"9223372036854775807", "9223372036854.775807"},
        {"-9223372036854775808", "-9223372036854.775808"},
    };
    for (const Case& c : cases) {
        const GoogleIabProductDetail detail(Object(std::string(R"({"priceAmountMicros":)") + c.micros + "}"));
        EXPECT_EQ(detail.Price(), c.price) << c.micros;
        const GoogleIabSkuDetail sku(Object(std::string(R"({"price_amount_micros":)") + c.micros + "}"));
        EXPECT_EQ(sku.Price(), c.price) << c.micros;
    }
    const GoogleIabProductDetail withoutMicros(Object(R"({"price": "$1.00"})"));
    EXPECT_EQ(withoutMicros.Price(), std::nullopt);
    EXPECT_EQ(withoutMicros.FormattedPrice(), "$1.00");
    EXPECT_EQ(withoutMicros.PriceAmountMicros(), 0);
}

TEST(GoogleIabSkuDetail, ReadsTheSnakeCaseMembers) {
    const GoogleIabSkuDetail sku(Object(R"({"productId": "p", "type": "subs", "price": "$2",
        "price_amount_micros": 2000000, "price_currency_code": "USD", "priceCurrencyCode": "EUR",
        "title": "T", "description": "D"})"));
    EXPECT_EQ(sku.ToString(),
              "ProductId:p\nType:subs\nPrice:2.000000\nPriceAmountMicros:2000000\nPriceCurrencyCode:USD\n"
              "Title:T\nDescription:D");
}

TEST(GoogleIabPurchase, MissingAndMistypedMembersKeepTheirDefaults) {
    const GoogleIabPurchase purchase(Object(R"({"productId": 42, "orderId": null, "packageName": ["x"],
        "purchaseTime": "1700000000000", "autoRenewing": "true"})"));
    EXPECT_EQ(purchase.ProductId(), std::nullopt);  // a number is not a text
    EXPECT_EQ(purchase.OrderId(), std::nullopt);
    EXPECT_EQ(purchase.PackageName(), std::nullopt);
    EXPECT_EQ(purchase.PurchaseTime(), 1700000000000);
    EXPECT_TRUE(purchase.AutoRenewing());
    EXPECT_FALSE(purchase.IsPending());
    EXPECT_FALSE(purchase.Acknowledged());
}

TEST(GoogleIabRecords, AMemberThatCannotBeConvertedFailsTheWholeRecord) {
    const char* purchases[] = {
        R"({"purchaseTime": "abc"})", R"({"purchaseTime": [1]})", R"({"purchaseTime": 1e30})",
        R"({"isPending": "maybe"})",  R"({"acknowledged": {}})",  R"({"autoRenewing": "1"})",
    };
    for (const char* json : purchases) {
        EXPECT_THROW(GoogleIabPurchase{Object(json)}, FormatException) << json;
    }
    EXPECT_THROW(GoogleIabProductDetail{Object(R"({"priceAmountMicros": "1.5"})")}, FormatException);
    EXPECT_THROW(GoogleIabSkuDetail{Object(R"({"price_amount_micros": {}})")}, FormatException);
    try {
        GoogleIabPurchase{Object(R"({"purchaseTime": "abc"})")};
        ADD_FAILURE() << "no error";
    } catch (const FormatException& e) {
        EXPECT_NE(std::string(e.what()).find("\"purchaseTime\""), std::string::npos) << e.what();
    }
}

TEST(GoogleIabPurchase, LogTextKeepsItsOrderButNeverTheProofOfPurchase) {
    const GoogleIabPurchase purchase(Object(R"({"itemType": "inapp", "orderId": "GPA.1", "packageName": "pkg",
        "productId": "coins", "accountId": "acc", "profileId": "prof", "purchaseTime": 17,
        "developerPayload": "dev", "purchaseToken": "tok-SECRET", "originalJson": "{\"SECRET\":1}",
        "signature": "sig-SECRET", "autoRenewing": false, "acknowledged": true, "isPending": false})"));
    EXPECT_EQ(purchase.PurchaseToken(), "tok-SECRET");  // kept for the flow, not for logs
    EXPECT_EQ(purchase.OriginalJson(), "{\"SECRET\":1}");
    EXPECT_EQ(
        purchase.ToString(),
        "ItemType:inapp\nOrderId:GPA.1\nPackageName:pkg\nProductId:coins\nAccountId:acc\nProfileId:prof\n"
        "PurchaseTime:17\nDeveloperPayload:dev\nPurchaseToken:<redacted>\nSignature:<redacted>\n"
        "AutoRenewing:False\nAcknowledged:True\nOriginalJson:<redacted>\nIsPending:False");
    const GoogleIabPurchase empty(Object("{}"));
    EXPECT_EQ(empty.ToString(),
              "ItemType:\nOrderId:\nPackageName:\nProductId:\nAccountId:\nProfileId:\nPurchaseTime:0\n"
              "DeveloperPayload:\nPurchaseToken:\nSignature:\nAutoRenewing:False\nAcknowledged:False\n"
              "OriginalJson:\nIsPending:False");
}

TEST(GoogleIabResult, EachCodeSetsExactlyItsOneFlag) {
    using Flag = bool (GoogleIabResult::*)() const noexcept;
    const Flag flags[] = {
        &GoogleIabResult::IsBillingResponseResultOk,
        &GoogleIabResult::IsBillingResponseResultUserCanceled,
        &GoogleIabResult::IsBillingResponseResultServiceUnavailable,
        &GoogleIabResult::IsBillingResponseResultBillingUnavailable,
        &GoogleIabResult::IsBillingResponseResultItemUnavailable,
        &GoogleIabResult::IsBillingResponseResultDeveloperError,
        &GoogleIabResult::IsBillingResponseResultError,
        &GoogleIabResult::IsBillingResponseResultItemAlreadyOwned,
        &GoogleIabResult::IsBillingResponseResultItemNotOwned,
        &GoogleIabResult::IsBillingResponseResultServiceDisconnected,
        &GoogleIabResult::IsBillingResponseResultFeatureNotSupported,
        &GoogleIabResult::IsBillingResponseResultServiceTimeout,
        &GoogleIabResult::IsBillingServiceError,
        &GoogleIabResult::IsPurchaseCanceledByAppPausing,
        &GoogleIabResult::IsUnknown,
    };
    struct Case {
        int code;
        std::size_t flag;
    };
    const Case cases[] = {{0, 0},    {1, 1},    {2, 2},    {3, 3},  {4, 4},   {5, 5},
                          {6, 6},    {7, 7},    {8, 8},    {-1, 9}, {-2, 10}, {-3, 11},
                          {100, 12}, {102, 13}, {101, 14}, {9, 14}, {-4, 14}, {103, 14}};
    for (const Case& c : cases) {
        const GoogleIabResult result(c.code, "m");
        for (std::size_t i = 0; i < std::size(flags); ++i) {
            EXPECT_EQ((result.*flags[i])(), i == c.flag) << "code " << c.code << " flag " << i;
        }
        EXPECT_EQ(result.Response(), c.code);
    }
    const GoogleIabResult unknown(101, std::nullopt);
    EXPECT_EQ(unknown.Message(), std::nullopt);
    EXPECT_EQ(unknown.ToString(), "Response:101,Message:");
    EXPECT_EQ(GoogleIabResult(-1, "lost").ToString(), "Response:-1,Message:lost");
}

}  // namespace
}  // namespace Pallex::Billing
