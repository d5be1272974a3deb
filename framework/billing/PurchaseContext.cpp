#include "framework/billing/PurchaseContext.h"

#include "framework/billing/BillingServiceEntry.h"

namespace Pallex::Billing {

PurchaseContext::PurchaseContext(std::shared_ptr<Billing::Product> product) : product_(std::move(product)) {}

PurchaseContext::PurchaseContext(std::shared_ptr<Billing::Product> product,
                                 PrePurchaseRequestDelegate prePurchaseRequest,
                                 PurchasedRequestDelegate purchasedRequest,
                                 SuccessPurchaseDelegate successPurchase,
                                 FailurePurchaseDelegate failurePurchase,
                                 RefreshReceiptDelegate refreshReceipt)
    : product_(std::move(product)),
      prePurchaseRequest_(std::move(prePurchaseRequest)),
      purchasedRequest_(std::move(purchasedRequest)),
      successPurchase_(std::move(successPurchase)),
      failurePurchase_(std::move(failurePurchase)),
      refreshReceipt_(std::move(refreshReceipt)) {}

PurchaseContext::PurchaseContext(int id, std::shared_ptr<Billing::Product> product,
                                 PrePurchaseRequestDelegate prePurchaseRequest,
                                 PurchasedRequestDelegate purchasedRequest,
                                 SuccessPurchaseDelegate successPurchase,
                                 FailurePurchaseDelegate failurePurchase,
                                 RefreshReceiptDelegate refreshReceipt)
    : Context(id),
      product_(std::move(product)),
      prePurchaseRequest_(std::move(prePurchaseRequest)),
      purchasedRequest_(std::move(purchasedRequest)),
      successPurchase_(std::move(successPurchase)),
      failurePurchase_(std::move(failurePurchase)),
      refreshReceipt_(std::move(refreshReceipt)) {}

PurchaseContext PurchaseContext::OnPrePurchaseRequest(PrePurchaseRequestDelegate prePurchaseRequest) const {
    return PurchaseContext(Id(), product_, std::move(prePurchaseRequest), purchasedRequest_, successPurchase_,
                           failurePurchase_, refreshReceipt_);
}

PurchaseContext PurchaseContext::OnPurchasedRequest(PurchasedRequestDelegate purchasedRequest) const {
    return PurchaseContext(Id(), product_, prePurchaseRequest_, std::move(purchasedRequest), successPurchase_,
                           failurePurchase_, refreshReceipt_);
}

PurchaseContext PurchaseContext::OnSuccessPurchase(SuccessPurchaseDelegate successPurchase) const {
    return PurchaseContext(Id(), product_, prePurchaseRequest_, purchasedRequest_, std::move(successPurchase),
                           failurePurchase_, refreshReceipt_);
}

PurchaseContext PurchaseContext::OnFailurePurchase(FailurePurchaseDelegate failurePurchase) const {
    return PurchaseContext(Id(), product_, prePurchaseRequest_, purchasedRequest_, successPurchase_,
                           std::move(failurePurchase), refreshReceipt_);
}

PurchaseContext PurchaseContext::OnRefreshReceipt(RefreshReceiptDelegate refreshReceipt) const {
    return PurchaseContext(Id(), product_, prePurchaseRequest_, purchasedRequest_, successPurchase_,
                           failurePurchase_, std::move(refreshReceipt));
}

void PurchaseContext::Execute() { BillingServiceEntry::Purchase(*this); }

}  // namespace Pallex::Billing
