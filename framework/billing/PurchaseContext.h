// A purchase request: the product and, where it wants its own, the steps and outcome
// callbacks of this purchase (null ones use the core's defaults). Immutable: each On...
// answers a new context with the same id and one callback replaced.
#pragma once

#include <memory>

#include "framework/billing/Delegates.h"
#include "framework/core/Context.h"

namespace Pallex::Billing {

class PurchaseContext final : public Context {
public:
    explicit PurchaseContext(std::shared_ptr<Billing::Product> product);
    PurchaseContext(std::shared_ptr<Billing::Product> product, PrePurchaseRequestDelegate prePurchaseRequest,
                    PurchasedRequestDelegate purchasedRequest, SuccessPurchaseDelegate successPurchase,
                    FailurePurchaseDelegate failurePurchase, RefreshReceiptDelegate refreshReceipt);
    PurchaseContext(int id, std::shared_ptr<Billing::Product> product,
                    PrePurchaseRequestDelegate prePurchaseRequest, PurchasedRequestDelegate purchasedRequest,
                    SuccessPurchaseDelegate successPurchase, FailurePurchaseDelegate failurePurchase,
                    RefreshReceiptDelegate refreshReceipt);

    const std::shared_ptr<Billing::Product>& Product() const noexcept { return product_; }
    const PrePurchaseRequestDelegate& PrePurchaseRequest() const noexcept { return prePurchaseRequest_; }
    const PurchasedRequestDelegate& PurchasedRequest() const noexcept { return purchasedRequest_; }
    const SuccessPurchaseDelegate& SuccessPurchase() const noexcept { return successPurchase_; }
    const FailurePurchaseDelegate& FailurePurchase() const noexcept { return failurePurchase_; }
    const RefreshReceiptDelegate& RefreshReceipt() const noexcept { return refreshReceipt_; }

    PurchaseContext OnPrePurchaseRequest(PrePurchaseRequestDelegate prePurchaseRequest) const;
    PurchaseContext OnPurchasedRequest(PurchasedRequestDelegate purchasedRequest) const;
    PurchaseContext OnSuccessPurchase(SuccessPurchaseDelegate successPurchase) const;
    PurchaseContext OnFailurePurchase(FailurePurchaseDelegate failurePurchase) const;
    PurchaseContext OnRefreshReceipt(RefreshReceiptDelegate refreshReceipt) const;

    // Hands a copy to the billing service's purchase queue.
    void Execute() override;

private:
    std::shared_ptr<Billing::Product> product_;
    PrePurchaseRequestDelegate prePurchaseRequest_;
    PurchasedRequestDelegate purchasedRequest_;
    SuccessPurchaseDelegate successPurchase_;
    FailurePurchaseDelegate failurePurchase_;
    RefreshReceiptDelegate refreshReceipt_;
};

}  // namespace Pallex::Billing
