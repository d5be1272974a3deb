#include "framework/billing/RestoreContext.h"

#include "framework/billing/BillingServiceEntry.h"

namespace Pallex::Billing {

RestoreContext::RestoreContext(SuccessRestoreDelegate successRestore, FailureRestoreDelegate failureRestore)
    : successRestore_(std::move(successRestore)), failureRestore_(std::move(failureRestore)) {}

RestoreContext::RestoreContext(int id, SuccessRestoreDelegate successRestore,
                               FailureRestoreDelegate failureRestore)
    : Context(id), successRestore_(std::move(successRestore)), failureRestore_(std::move(failureRestore)) {}

RestoreContext RestoreContext::OnSuccessRestore(SuccessRestoreDelegate successRestore) const {
    return RestoreContext(Id(), std::move(successRestore), failureRestore_);
}

RestoreContext RestoreContext::OnFailureRestore(FailureRestoreDelegate failureRestore) const {
    return RestoreContext(Id(), successRestore_, std::move(failureRestore));
}

void RestoreContext::Execute() { BillingServiceEntry::Restore(*this); }

}  // namespace Pallex::Billing
