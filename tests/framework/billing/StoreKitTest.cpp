#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/billing/AppleStoreKitError.h"
#include "framework/billing/AppleStoreKitProduct.h"
#include "framework/billing/AppleStoreKitTransaction.h"
#include "framework/billing/BillingIos.h"
#include "framework/billing/BillingService.h"
#include "framework/billing/ConfigStoreKit.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Json.h"
#include "host/ios/StoreKit.h"
#include "tests/framework/billing/BillingFixture.h"

namespace Pallex::Billing {
namespace {

JsonObject Read(const std::string& json) {
    JsonValue value = Json::Parse(json);
    return std::move(*value.AsObject());
}

TEST(AppleStoreKitError, ClassifiesByDomainThenCodeAndPrintsTheFirstKindSet) {
    struct Case {
        std::int64_t code;
        std::optional<std::string> domain;
        bool (AppleStoreKitError::*flag)() const noexcept;
        const char* text;
    };
    const std::string ours = AppleStoreKitError::FrameworkDomain;
    const Case cases[] = {
        {1, ours, &AppleStoreKitError::QVPBillingErrorPurchaseFailed,
         "QVPBillingErrorPurchaseFailed(1),domain:QVPBillingErrorDomain,description:d"},
        {2, ours, &AppleStoreKitError::IsQVPBillingErrorUpdateTransactionStateUnknown,
         "IsQVPBillingErrorTransactionStateUnknown(2),domain:QVPBillingErrorDomain,description:d"},
        {7, ours, &AppleStoreKitError::IsQVPBillingErrorUnknown,
         "IsQVPBillingErrorUnknown(7),domain:QVPBillingErrorDomain,description:d"},
        {1, "SKErrorDomain", &AppleStoreKitError::IsClientInvalid,
         "IsClientInvalid(1),domain:SKErrorDomain,description:d"},
        {2, "SKErrorDomain", &AppleStoreKitError::IsPaymentCancelled,
         "IsPaymentCancelled(2),domain:SKErrorDomain,description:d"},
        {3, "SKErrorDomain", &AppleStoreKitError::IsPaymentInvalid,
         "IsPaymentInvalid(3),domain:SKErrorDomain,description:d"},
        {4, "SKErrorDomain", &AppleStoreKitError::IsPaymentNotAllowed,
         "IsPaymentNotAllowed(4),domain:SKErrorDomain,description:d"},
        {5, "SKErrorDomain", &AppleStoreKitError::IsNotAvailable,
         "IsNotAvailable(5),domain:SKErrorDomain,description:d"},
        {0, "SKErrorDomain", &AppleStoreKitError::IsUnknown,
         "IsUnknown(0),domain:SKErrorDomain,description:d"},
        {6, "SKErrorDomain", &AppleStoreKitError::IsUnknown,
         "IsUnknown(6),domain:SKErrorDomain,description:d"},
        {1, std::nullopt, &AppleStoreKitError::IsClientInvalid, "IsClientInvalid(1),domain:,description:d"},
        {1, "qvpbillingerrordomain", &AppleStoreKitError::IsClientInvalid,
         "IsClientInvalid(1),domain:qvpbillingerrordomain,description:d"},
    };
    using Flag = bool (AppleStoreKitError::*)() const noexcept;
    const Flag all[] = {&AppleStoreKitError::IsUnknown,
                        &AppleStoreKitError::IsClientInvalid,
                        &AppleStoreKitError::IsPaymentCancelled,
                        &AppleStoreKitError::IsPaymentInvalid,
                        &AppleStoreKitError::IsPaymentNotAllowed,
                        &AppleStoreKitError::IsNotAvailable,
                        &AppleStoreKitError::IsQVPBillingErrorUnknown,
                        &AppleStoreKitError::QVPBillingErrorPurchaseFailed,
                        &AppleStoreKitError::IsQVPBillingErrorUpdateTransactionStateUnknown};
    for (const Case& c : cases) {
        const AppleStoreKitError error(c.code, c.domain, "d");
        EXPECT_EQ(error.ToString(), c.text);
        for (const Flag flag : all) EXPECT_EQ((error.*flag)(), flag == c.flag) << c.text;
    }
}

// The stand-in store writes what a bridge would send; the records read it back.
class StoreKitRecordsTest : public testing::BillingTest {
protected:
    host::ios::StoreKit store;
};

TEST_F(StoreKitRecordsTest, AProductReadsEveryMemberAndKeepsItsPriceExact) {
    store.AddProduct({"gems.100", "100 Gems", "A pile of gems", 0.99, "$0.99", "USD", "$", "US"});
    const AppleStoreKitProduct product(Read(store.ProductJson("gems.100")));
    EXPECT_EQ(product.ProductIdentifier(), "gems.100");
    EXPECT_EQ(product.Price(), "0.99");
    EXPECT_EQ(
        product.ToString(),
        "LocalizedDescription:A pile of gems\nLocalizedTitle:100 Gems\nPrice:0.99\nFormattedPrice:$0.99\n"
        "CurrencyCode:USD\nCurrencySymbol:$\nCountryCode:US\nProductIdentifier:gems.100");

    struct Case {
        std::variant<double, std::int64_t, std::string> price;
        const char* expected;
    };
    const Case cases[] = {
        {120.0, "120"},
        {std::int64_t{120}, "120"},
        {std::string("1.10"), "1.10"},
        {1234.5, "1234.5"},
        {1e-5, "0.00001"},
        {123456789012345.0, "123456789012345"},
        {-2.5, "-2.5"},
        {0.0, "0"},
    };
    for (const Case& c : cases) {
        store.AddProduct({"p", "", "", c.price, "", "", "", ""});
        EXPECT_EQ(AppleStoreKitProduct(Read(store.ProductJson("p"))).Price(), c.expected);
    }
    EXPECT_TRUE(Lines(LogLevel::Error).empty());
}

TEST_F(StoreKitRecordsTest, ADoubleThatNoDecimalGivesBackIsLoggedAndReadAsZero) {
    // 17 significant digits: 15 of them do not give the same double back.
    store.AddProduct({"p", "", "", 0.1 + 0.2, "", "", "", ""});
    EXPECT_EQ(AppleStoreKitProduct(Read(store.ProductJson("p"))).Price(), "0");
    store.AddProduct({"q", "", "", 1e300, "", "", "", ""});
    EXPECT_EQ(AppleStoreKitProduct(Read(store.ProductJson("q"))).Price(), "0");
    EXPECT_EQ(Lines(LogLevel::Error),
              (std::vector<std::string>{"invalid price double:0.30000000000000004, decimal:0.3",
                                        "invalid price double:1.0000000000000001e+300, decimal:(none)"}));
}

TEST_F(StoreKitRecordsTest, MembersOfTheWrongKindAreLeftOutAndABadPriceIsRefused) {
    const AppleStoreKitProduct product(Read(R"({"localizedTitle":5,"productIdentifier":"x"})"));
    EXPECT_FALSE(product.LocalizedTitle());
    EXPECT_EQ(product.Price(), "0");
    EXPECT_THROW(AppleStoreKitProduct(Read(R"({"price":"cheap"})")), FormatException);
    EXPECT_THROW(AppleStoreKitProduct(Read(R"({"price":[1]})")), FormatException);
}

TEST_F(StoreKitRecordsTest, TransactionsCarryTheirStateAndAnErrorOnlyWithAllItsMembers) {
    store.AddProduct({"gems", "", "", 1.0, "", "", "", ""});
    const AppleStoreKitTransaction bought(Read(store.TransactionJson("gems", 1)));
    EXPECT_EQ(bought.TransactionState(), AppleStoreKitTransactionState::Purchased);
    EXPECT_EQ(bought.TransactionIdentifier(), "20000001");
    EXPECT_EQ(bought.TransactionDate(), 1700000001);
    EXPECT_TRUE(bought.Base64EncodedReceipt());
    EXPECT_FALSE(bought.Error());
    // The receipt never reaches a log.
    EXPECT_EQ(bought.ToString(),
              "ProductIdentifier:gems\nQuantity:1\nApplicationUsername:\nTransactionState:Purchased\n"
              "OriginalTransactionIdentifier:10000001\nTransactionIdentifier:20000001\n"
              "TransactionDate:1700000001\nBase64EncodedReceipt:<redacted>");
    EXPECT_EQ(bought.ToString().find(*bought.Base64EncodedReceipt()), std::string::npos);

    const AppleStoreKitTransaction failed(Read(
        store.TransactionJson("gems", 2, host::ios::StoreError{2, "SKErrorDomain", "Cancelled by user"})));
    ASSERT_TRUE(failed.Error());
    EXPECT_TRUE(failed.Error()->IsPaymentCancelled());
    EXPECT_EQ(failed.Error()->Description(), "Cancelled by user");
    EXPECT_FALSE(failed.Base64EncodedReceipt());

    const AppleStoreKitTransaction partial(
        Read(store.TransactionJson("gems", 2, host::ios::StoreError{2, "SKErrorDomain", std::nullopt})));
    EXPECT_FALSE(partial.Error());

    // A state outside the known ones is kept as its number.
    const AppleStoreKitTransaction odd(Read(store.TransactionJson("gems", 9)));
    EXPECT_EQ(static_cast<int>(odd.TransactionState()), 9);
    EXPECT_NE(odd.ToString().find("TransactionState:9\n"), std::string::npos);
}

// The iOS back-end behind the service ends every store step.
class IosTest : public testing::BillingTest {
protected:
    void SetUp() override {
        BillingTest::SetUp();
        host::Application::SetPlatform(host::RuntimePlatform::IPhone);
    }
};

TEST_F(IosTest, EveryStoreStepEndsSoLaterRequestsStillRun) {
    std::vector<std::string> seen;
    BillingService& service = BillingService::Instance();
    service.Initialize(
        [&](const std::shared_ptr<PrePurchaseProduct>& p, auto start, auto) {
            seen.push_back("validate " + p->Id().value_or(""));
            start(p);
        },
        [&](const std::shared_ptr<PurchasedProduct>&, auto, auto) { seen.push_back("verify"); }, nullptr,
        [&](const PurchaseError& e) { seen.push_back(e.ToString()); }, nullptr,
        ShouldAddStorePaymentDelegate([](const auto&) {}));
    ASSERT_NE(dynamic_cast<BillingIos*>(service.BackEnd()), nullptr);
    EXPECT_TRUE(service.IsBillingSupported());
    EXPECT_EQ(service.BackEnd()->IsBillingSupported(), (BillingSupport{true, ""}));

    PurchaseContext(std::make_shared<Product>("gems")).Execute();
    PurchaseContext(std::make_shared<Product>("coins")).Execute();
    QueryContext(QueryRequestDelegate([](auto start, auto) { start(ProductIdList{"gems"}); }), nullptr,
                 [&](const QueryError& e) { seen.push_back(e.ToString()); })
        .Execute();
    RestoreContext(nullptr, [&](const RestoreError& e) {
        seen.push_back("restore " + e.Message().value_or(""));
    }).Execute();
    service.Resume(
        [&](const PurchasedProductList& p, auto) { seen.push_back("resumed " + std::to_string(p.size())); },
        [&](const ResumeError&) { seen.push_back("resume failed"); });
    Frame(4);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "FailedOnPlatformRequest: There is no iOS store bridge in this program.",
                        "validate gems",
                        "BillingNotSupported(gems): There is no iOS store bridge in this program.",
                        "resumed 0",
                        "restore There is no iOS store bridge in this program.",
                        "validate coins",
                        "BillingNotSupported(coins): There is no iOS store bridge in this program.",
                    }));
    ConfigStoreKit::EnableUsingDeprecatedReceipt();
}

}  // namespace
}  // namespace Pallex::Billing
