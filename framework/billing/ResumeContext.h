// The resumption of purchases the store still holds unfinished, with its outcome
// callbacks. Immutable: each On... answers a new context with the same id.
#pragma once

#include "framework/billing/Delegates.h"
#include "framework/core/Context.h"

namespace Pallex::Billing {

class ResumeContext final : public Context {
public:
    ResumeContext() = default;
    ResumeContext(SuccessResumeDelegate successResume, FailureResumeDelegate failureResume);
    ResumeContext(int id, SuccessResumeDelegate successResume, FailureResumeDelegate failureResume);
    ResumeContext(int id, SuccessResumeDelegate successResume, FailureResumeDelegate failureResume,
                  GetResumedPlatformProductsDelegate getResumedPlatformProducts);

    const SuccessResumeDelegate& SuccessResume() const noexcept { return successResume_; }
    const GetResumedPlatformProductsDelegate& GetResumedPlatformProducts() const noexcept {
        return getResumedPlatformProducts_;
    }
    const FailureResumeDelegate& FailureResume() const noexcept { return failureResume_; }

    ResumeContext OnSuccessResume(SuccessResumeDelegate successResume) const;
    ResumeContext OnGetResumedPlatformProducts(
        GetResumedPlatformProductsDelegate getResumedPlatformProducts) const;
    ResumeContext OnFailureResume(FailureResumeDelegate failureResume) const;

    // Hands a copy to the billing service's resume queue.
    void Execute() override;

private:
    SuccessResumeDelegate successResume_;
    GetResumedPlatformProductsDelegate getResumedPlatformProducts_;
    FailureResumeDelegate failureResume_;
};

}  // namespace Pallex::Billing
