#include "framework/billing/ResumeContext.h"

#include "framework/billing/BillingServiceEntry.h"

namespace Pallex::Billing {

ResumeContext::ResumeContext(SuccessResumeDelegate successResume, FailureResumeDelegate failureResume)
    : successResume_(std::move(successResume)), failureResume_(std::move(failureResume)) {}

ResumeContext::ResumeContext(int id, SuccessResumeDelegate successResume, FailureResumeDelegate failureResume)
    : Context(id), successResume_(std::move(successResume)), failureResume_(std::move(failureResume)) {}

ResumeContext::ResumeContext(int id, SuccessResumeDelegate successResume, FailureResumeDelegate failureResume,
                             GetResumedPlatformProductsDelegate getResumedPlatformProducts)
    : Context(id),
      successResume_(std::move(successResume)),
      getResumedPlatformProducts_(std::move(getResumedPlatformProducts)),
      failureResume_(std::move(failureResume)) {}

ResumeContext ResumeContext::OnSuccessResume(SuccessResumeDelegate successResume) const {
    return ResumeContext(Id(), std::move(successResume), failureResume_, getResumedPlatformProducts_);
}

ResumeContext ResumeContext::OnGetResumedPlatformProducts(
    GetResumedPlatformProductsDelegate getResumedPlatformProducts) const {
    return ResumeContext(Id(), successResume_, failureResume_, std::move(getResumedPlatformProducts));
}

ResumeContext ResumeContext::OnFailureResume(FailureResumeDelegate failureResume) const {
    return ResumeContext(Id(), successResume_, std::move(failureResume), getResumedPlatformProducts_);
}

void ResumeContext::Execute() { BillingServiceEntry::Resume(*this); }

}  // namespace Pallex::Billing
