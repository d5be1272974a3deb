// A restore of owned subscriptions, with its outcome callbacks. Immutable: each On...
// answers a new context with the same id.
#pragma once

#include "framework/billing/Delegates.h"
#include "framework/core/Context.h"

namespace Pallex::Billing {

class RestoreContext final : public Context {
public:
    RestoreContext() = default;
    RestoreContext(SuccessRestoreDelegate successRestore, FailureRestoreDelegate failureRestore);
    RestoreContext(int id, SuccessRestoreDelegate successRestore, FailureRestoreDelegate failureRestore);

    const SuccessRestoreDelegate& SuccessRestore() const noexcept { return successRestore_; }
    const FailureRestoreDelegate& FailureRestore() const noexcept { return failureRestore_; }

    RestoreContext OnSuccessRestore(SuccessRestoreDelegate successRestore) const;
    RestoreContext OnFailureRestore(FailureRestoreDelegate failureRestore) const;

    // Hands a copy to the billing service's restore queue.
    void Execute() override;

private:
    SuccessRestoreDelegate successRestore_;
    FailureRestoreDelegate failureRestore_;
};

}  // namespace Pallex::Billing
