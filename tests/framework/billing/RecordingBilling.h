// A store back-end for tests of the billing core: it records each store step it is asked
// for and answers only when the test says so (the pre-purchase step, the finish and the
// re-query answer within the call unless switched off).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/billing/AbstractBilling.h"
#include "framework/core/Logger.h"

namespace Pallex::Billing::testing {

class RecordingBilling final : public AbstractBilling {
public:
    explicit RecordingBilling(PrePurchaseRequestDelegate prePurchase = nullptr,
                              PurchasedRequestDelegate purchased = nullptr,
                              SuccessPurchaseDelegate success = nullptr,
                              FailurePurchaseDelegate failure = nullptr,
                              RefreshReceiptDelegate refresh = nullptr)
        : AbstractBilling(Logger::Get("Pallex.Billing.RecordingBilling"), std::move(prePurchase),
                          std::move(purchased), std::move(success), std::move(failure), std::move(refresh)) {}
    ~RecordingBilling() override { DisposeOnDestruction(); }

    using AbstractBilling::HandleFailurePurchase;
    using AbstractBilling::HandleFailureQuery;
    using AbstractBilling::HandleFailureRestore;
    using AbstractBilling::HandleFailureResume;
    using AbstractBilling::HandlePurchasedRequest;
    using AbstractBilling::HandleResumedPurchasedRequest;
    using AbstractBilling::HandleSuccessPurchase;
    using AbstractBilling::HandleSuccessQuery;
    using AbstractBilling::HandleSuccessRestore;
    using AbstractBilling::HandleSuccessResume;
    using AbstractBilling::Resume;

    // A record as a store that names its purchases makes it (no order id when empty).
    static std::shared_ptr<PurchasedProduct> Record(const std::string& id, const std::string& token,
                                                    const std::string& orderId = "") {
        return std::make_shared<PurchasedProduct>(
            id, "inapp", "{}", orderId.empty() ? std::nullopt : std::optional<std::string>(orderId),
            token.empty() ? std::nullopt : std::optional<std::string>(token));
    }
    // The store reports a purchase of `id` as completed, named by the token.
    void CompletePurchase(const std::string& id, const std::string& token = "") {
        HandlePurchasedRequest(Record(id, token.empty() ? "token-" + id : token));
    }

    void Dispose() override {
        calls.push_back("Dispose");
        SetDisposed(true);
    }
    void Resume(ResumeProductsCallback, ResumeFailureCallback) override {
        calls.push_back("Resume(callbacks)");
    }
    void Resume(ResumeProductsCallback onGet) override { Resume(std::move(onGet), nullptr); }
    void Resume(ResumeProductsCallback onGet, ResumeFailureCallback onFailure,
                const ProcessedProductList&) override {
        Resume(std::move(onGet), std::move(onFailure));
    }
    void Resume(ResumeProductsCallback onGet, ResumeFailureCallback onFailure,
                GetResumedPlatformProductsDelegate, const ProcessedProductList&) override {
        Resume(std::move(onGet), std::move(onFailure));
    }
    BillingSupport IsBillingSupported() override { return support; }
    void RefreshReceipt() override {
        calls.push_back("RefreshReceipt");
        if (resubmitOnRefresh) {
            auto purchase = CurrentPurchasedProduct();
            SetCurrentPurchasedProduct(nullptr);
            if (purchase) HandlePurchasedRequest(purchase);
        }
    }
    void OnAfterPlatformPurchase() override { calls.push_back("OnAfterPlatformPurchase"); }
    void Restore() override { calls.push_back("Restore"); }

    // Outlives the back-end, for tests of its owner.
    std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();
    std::vector<std::string>& calls = *journal;
    BillingSupport support{true, ""};
    bool autoPrePurchase = true;
    bool autoFinish = true;
    bool autoReQuery = true;
    bool resubmitOnRefresh = false;
    std::shared_ptr<PrePurchaseProduct> lastPrePurchase;
    CompleteReQueryCallback lastReQuery;

protected:
    void PrePurchaseCore() override {
        calls.push_back("PrePurchaseCore");
        if (autoPrePurchase) HandleExecutePurchase(CurrentPurchaseContext(), std::nullopt);
    }
    void QueryProductsCore(const ProductIdList& ids) override { QueryProductsCore(ids, {}); }
    void QueryProductsCore(const ProductIdList& ids, const ProductIdList& subsIds) override {
        std::string text = "Query";
        for (const auto& id : ids) text += " " + id;
        text += " |";
        for (const auto& id : subsIds) text += " " + id;
        calls.push_back(text);
    }
    void PurchaseCore(const std::shared_ptr<PrePurchaseProduct>& product) override {
        calls.push_back("PurchaseCore " + product->Id().value_or("-"));
        lastPrePurchase = product;
    }
    void FinishPurchaseCore(const std::shared_ptr<PurchasedProduct>& purchase) override {
        calls.push_back("FinishPurchaseCore " + purchase->Id().value_or("-"));
        if (autoFinish) HandleSuccessPurchase(purchase, PurchaseSuccessTypes::Normal);
    }
    void ReQueryProductsCore(const std::shared_ptr<PurchasedProduct>& purchase,
                             CompleteReQueryCallback complete) override {
        calls.push_back("ReQuery " + purchase->Id().value_or("-"));
        lastReQuery = complete;
        if (autoReQuery)
            complete(std::make_shared<Product>(purchase->Id()), purchase, PurchaseSuccessTypes::Normal);
    }
    void FinishRestoredProducts(const PurchasedProductList& products) override {
        calls.push_back("FinishRestored " + std::to_string(products.size()));
    }
    void Resume() override { calls.push_back("Resume"); }
};

}  // namespace Pallex::Billing::testing
