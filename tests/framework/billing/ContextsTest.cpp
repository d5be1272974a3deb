#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/billing/BillingServiceEntry.h"
#include "framework/billing/PurchaseContext.h"
#include "framework/billing/QueryContext.h"
#include "framework/billing/RestoreContext.h"
#include "framework/billing/ResumeContext.h"
#include "framework/core/Logger.h"
#include "tests/framework/core/RecordingHandler.h"

namespace Pallex::Billing {
namespace {

TEST(PurchaseError, FactoriesSetOneKindAndTheTextOfTheFirstKindInOrder) {
    using Flag = bool (PurchaseError::*)() const noexcept;
    struct Case {
        PurchaseError error;
        Flag flag;
        PurchasedResponseKind kind;
        const char* text;
    };
    const QueryError queryError = QueryError::FailedOnPlatformRequest("store down");
    const Case cases[] = {
        {PurchaseError::BillingNotSupported("p", "m"), &PurchaseError::IsBillingNotSupported,
         PurchasedResponseKind::ProcessedSuccessfully, "BillingNotSupported(p): m"},
        {PurchaseError::FailedOnPrePurchase("p", "m"), &PurchaseError::IsFailedOnPrePurchase,
         PurchasedResponseKind::ProcessedSuccessfully, "FailedOnPrePurchase(p): m"},
        {PurchaseError::DeferredOnPlatformPurchase("p", "m"), &PurchaseError::IsDeferredOnPlatformPurchase,
         PurchasedResponseKind::ProcessedSuccessfully, "m"},
        {PurchaseError::FailedOnPlatformPurchase("p", "m"), &PurchaseError::IsFailedOnPlatformPurchase,
         PurchasedResponseKind::ProcessedSuccessfully, "FailedOnPlatformPurchase(p): m"},
        {PurchaseError::FailedOnPurchasedRequest("p", "m"), &PurchaseError::IsFailedOnPurchasedRequest,
         PurchasedResponseKind::Unknown, "FailedOnPurchasedRequest(p): m"},
        {PurchaseError::FailedOnPurchasedRequest("p", "m", PurchasedResponseKind::ReceiptOutOfDate),
         &PurchaseError::IsFailedOnPurchasedRequest, PurchasedResponseKind::ReceiptOutOfDate,
         "FailedOnPurchasedRequest(p): m"},
        {PurchaseError::FailedOnPlatformFinishPurchase("p", "m"),
         &PurchaseError::IsFailedOnPlatformFinishPurchase, PurchasedResponseKind::ProcessedSuccessfully,
         "FailedOnPlatformConsume(p): m"},
        {PurchaseError::FailedOnReQuery("p", "m"), &PurchaseError::IsFailedOnReQuery,
         PurchasedResponseKind::ProcessedSuccessfully, "FailedOnRequery(p): m"},
        {PurchaseError::FailedOnReQuery("p", queryError), &PurchaseError::IsFailedOnReQuery,
         PurchasedResponseKind::ProcessedSuccessfully, "FailedOnRequery(p): store down"},
        {PurchaseError::Cancelled("p", "m"), &PurchaseError::IsCancelled,
         PurchasedResponseKind::ProcessedSuccessfully, "Cancelled(p): m"},
        {PurchaseError::InvalidOperation("p", "m"), &PurchaseError::IsInvalidOperation,
         PurchasedResponseKind::ProcessedSuccessfully, "InvalidOperation(p): m"},
        {PurchaseError::MaintenaceAppServer("p", "m"), &PurchaseError::IsMaintenanceAppServer,
         PurchasedResponseKind::ProcessedSuccessfully, "IsMaintenanceAppServer(p): m"},
        {PurchaseError::FailedOnRefreshReceipt("p", "m"), &PurchaseError::IsFailedOnRefreshReceipt,
         PurchasedResponseKind::ProcessedSuccessfully, "IsFailedOnRefreshReceipt(p): m"},
        {PurchaseError::CanceledByAppPausing("p", "m"), &PurchaseError::IsCanceledByAppPausing,
         PurchasedResponseKind::ProcessedSuccessfully, "IsCanceledByAppPausing(p): m"},
        {PurchaseError::FailedIAPPromoProduct("p", "m"), &PurchaseError::IsFailedIAPPromoProduct,
         PurchasedResponseKind::ProcessedSuccessfully, "IsFailedIAPPromoProduct(p): m"},
    };
    const Flag all[] = {&PurchaseError::IsBillingNotSupported,
                        &PurchaseError::IsFailedOnPrePurchase,
                        &PurchaseError::IsDeferredOnPlatformPurchase,
                        &PurchaseError::IsFailedOnPlatformPurchase,
                        &PurchaseError::IsFailedOnPurchasedRequest,
                        &PurchaseError::IsFailedOnPlatformFinishPurchase,
                        &PurchaseError::IsFailedOnReQuery,
                        &PurchaseError::IsCancelled,
                        &PurchaseError::IsInvalidOperation,
                        &PurchaseError::IsMaintenanceAppServer,
                        &PurchaseError::IsFailedOnRefreshReceipt,
                        &PurchaseError::IsCanceledByAppPausing,
                        &PurchaseError::IsFailedIAPPromoProduct};
    for (const Case& c : cases) {
        for (const Flag flag : all) EXPECT_EQ((c.error.*flag)(), flag == c.flag) << c.text;
        EXPECT_EQ(c.error.PurchasedResponseKind(), c.kind) << c.text;
        EXPECT_EQ(c.error.ToString(), c.text);
        EXPECT_EQ(c.error.ProductId(), "p");
    }
    EXPECT_EQ(cases[8].error.QueryError()->Message(), "store down");
    EXPECT_TRUE(cases[8].error.QueryError()->IsFailedOnPlatformRequest());
    EXPECT_FALSE(cases[7].error.QueryError().has_value());

    PurchaseError plain("p", "m");
    EXPECT_EQ(plain.PurchasedResponseKind(), PurchasedResponseKind::ProcessedSuccessfully);
    EXPECT_EQ(plain.ToString(), "m");
    plain.SetIsInvalidOperation(true);
    plain.SetIsCancelled(true);
    EXPECT_EQ(plain.ToString(), "Cancelled(p): m");  // the earlier kind's text
    PurchaseError deferredAndFailed = PurchaseError::DeferredOnPlatformPurchase(std::nullopt, std::nullopt);
    EXPECT_EQ(deferredAndFailed.ToString(), "");
    deferredAndFailed.SetIsFailedIAPPromoProduct(true);
    EXPECT_EQ(deferredAndFailed.ToString(), "IsFailedIAPPromoProduct(): ");
}

TEST(QueryError, TextsAndFactories) {
    struct Case {
        QueryError error;
        const char* text;
    };
    const Case cases[] = {
        {QueryError("m"), "m"},
        {QueryError::FailedOnQueryRequest("m"), "FailedOnQueryRequest: m"},
        {QueryError::FailedOnPlatformRequest("m"), "FailedOnPlatformRequest: m"},
        {QueryError::InvalidOperation("m"), "InvalidOperation: m"},
        {QueryError::MaintenanceAppServer("m"), "IsMaintenanceAppServer: m"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.error.ToString(), c.text);
        EXPECT_FALSE(c.error.FailureProductIdList().has_value());
    }
    QueryError both = QueryError::MaintenanceAppServer("m");
    both.SetIsFailedOnPlatformRequest(true);
    EXPECT_EQ(both.ToString(), "FailedOnPlatformRequest: m");

    EXPECT_EQ(RestoreError::FailedOnPlatformRequest("m").ToString(), "Pallex.Billing.RestoreError");
    EXPECT_TRUE(RestoreError::FailedOnPlatformRequest("m").IsFailedOnPlatformRequest());
    EXPECT_EQ(ResumeError("m").ToString(), "Pallex.Billing.ResumeError");
    EXPECT_FALSE(ResumeError("m").IsFailedOnPlatformRequest());
}

TEST(Contexts, DerivationsKeepTheIdAndLeaveTheOriginUnchanged) {
    const auto product = std::make_shared<Product>("coins");
    std::vector<std::string> calls;
    const PurchaseContext purchase(product);
    const PurchaseContext withFailure =
        purchase.OnFailurePurchase([&](const PurchaseError& e) { calls.push_back(e.ToString()); });
    const PurchaseContext withBoth =
        withFailure.OnRefreshReceipt([&](const std::shared_ptr<PurchasedProduct>&, std::function<void()>,
                                         std::function<void()>) { calls.push_back("refresh"); });
    EXPECT_EQ(withBoth.Id(), purchase.Id());
    EXPECT_TRUE(withBoth == purchase);
    EXPECT_FALSE(purchase.FailurePurchase());
    EXPECT_FALSE(withFailure.RefreshReceipt());
    ASSERT_TRUE(withBoth.FailurePurchase());
    withBoth.FailurePurchase()(PurchaseError::Cancelled("coins", "no"));
    withBoth.RefreshReceipt()(
        nullptr, [] {}, [] {});
    EXPECT_EQ(calls, (std::vector<std::string>{"Cancelled(coins): no", "refresh"}));
    EXPECT_EQ(withBoth.Product(), product);
    EXPECT_FALSE(PurchaseContext(std::make_shared<Product>("coins")) == purchase);  // a fresh id
    EXPECT_TRUE(PurchaseContext(purchase.Id(), nullptr, {}, {}, {}, {}, {}) == purchase);

    const QueryRequestDelegate oneList = [](std::function<void(const ProductIdList&)>,
                                            std::function<void(const QueryError&)>) {};
    const QueryItemsRequestDelegate twoLists =
        [](std::function<void(const ProductIdList&, const ProductIdList&)>,
           std::function<void(const QueryError&)>) {};
    const QueryContext query(oneList, SuccessQueryDelegate([](const ProductList&) {}), nullptr);
    const QueryContext switched = query.OnQueryRequest(twoLists);
    EXPECT_EQ(switched.Id(), query.Id());
    EXPECT_FALSE(switched.QueryRequest());
    EXPECT_TRUE(switched.QueryItemsRequest());
    EXPECT_TRUE(switched.SuccessQuery());
    EXPECT_TRUE(query.QueryRequest());
    const QueryContext back = switched.OnQueryRequest(oneList).OnFailure([](const QueryError&) {});
    EXPECT_TRUE(back.QueryRequest());
    EXPECT_FALSE(back.QueryItemsRequest());
    EXPECT_TRUE(back.FailureQuery());
    EXPECT_EQ(back.Id(), query.Id());

    const ResumeContext resume(41, nullptr, [](const ResumeError&) {});
    const ResumeContext withList = resume.OnGetResumedPlatformProducts([](const PurchasedProductList&) {});
    const ResumeContext withSuccess = withList.OnSuccessResume([](const PurchasedProductList&) {});
    EXPECT_EQ(withSuccess.Id(), 41);
    EXPECT_TRUE(withSuccess.GetResumedPlatformProducts());
    EXPECT_TRUE(withSuccess.FailureResume());
    EXPECT_TRUE(withSuccess.SuccessResume());
    EXPECT_FALSE(withList.SuccessResume());
    EXPECT_FALSE(resume.GetResumedPlatformProducts());

    const RestoreContext restore;
    const RestoreContext withRestore = restore.OnFailureRestore([](const RestoreError&) {});
    EXPECT_TRUE(withRestore == restore);
    EXPECT_FALSE(restore.FailureRestore());
    EXPECT_FALSE(withRestore.SuccessRestore());
}

TEST(Contexts, ExecuteReachesTheInstalledServiceElseIsLoggedAndDropped) {
    Logger::ResetForTests();
    Logger::SetLogLevel(LogLevel::All);
    const auto recorder = std::make_shared<testing::RecordingHandler>();
    Logger::AddHandler(recorder);
    BillingServiceEntry::Uninstall();

    PurchaseContext(std::make_shared<Product>("p")).Execute();
    QueryContext().Execute();
    RestoreContext().Execute();
    ResumeContext().Execute();
    const std::string dropped =
        "Error Pallex.Billing.BillingService BillingService has not been initialized yet.";
    EXPECT_EQ(recorder->Lines(), std::vector<std::string>(4, dropped));

    std::vector<std::string> queued;
    BillingServiceEntry::Install({
        [&](const QueryContext& c) { queued.push_back("query " + std::to_string(c.Id())); },
        [&](const PurchaseContext& c) { queued.push_back("purchase " + *c.Product()->Id()); },
        [&](const RestoreContext& c) { queued.push_back("restore " + std::to_string(c.Id())); },
        [&](const ResumeContext& c) { queued.push_back("resume " + std::to_string(c.Id())); },
    });
    PurchaseContext(std::make_shared<Product>("gems")).Execute();
    QueryContext(5, nullptr, nullptr, nullptr, nullptr).Execute();
    RestoreContext(6, nullptr, nullptr).Execute();
    ResumeContext(7, nullptr, nullptr).Execute();
    EXPECT_EQ(queued, (std::vector<std::string>{"purchase gems", "query 5", "restore 6", "resume 7"}));
    EXPECT_EQ(recorder->Lines().size(), 4u);

    BillingServiceEntry::Uninstall();
    Logger::ResetForTests();
}

}  // namespace
}  // namespace Pallex::Billing
