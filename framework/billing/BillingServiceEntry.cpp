/*
 * Hands an executed context, by reference and at once, to the function held for its kind in one
 * static set. The context types are only declared here, so this code does not depend on the
 * service.
 */
#include "framework/billing/BillingServiceEntry.h"

#include <utility>

#include "framework/core/Logger.h"

namespace Pallex::Billing {

namespace {

BillingServiceEntry::Queues& Installed() {
    static BillingServiceEntry::Queues queues;
    return queues;
}

template <class Context>
void Forward(const std::function<void(const Context&)>& queue, const Context& context) {
    if (queue) {
        queue(context);
        return;
    }
    // Logged under the service's name, though no service took part.
    Logger::Get("Pallex.Billing.BillingService").Error(BillingServiceEntry::NotInitializedMessage);
}

}  // namespace

void BillingServiceEntry::Install(Queues queues) { Installed() = std::move(queues); }

// Four empty functions put Forward back on its error branch.
void BillingServiceEntry::Uninstall() { Installed() = Queues(); }

void BillingServiceEntry::Query(const QueryContext& context) { Forward(Installed().query, context); }
void BillingServiceEntry::Purchase(const PurchaseContext& context) { Forward(Installed().purchase, context); }
void BillingServiceEntry::Restore(const RestoreContext& context) { Forward(Installed().restore, context); }
void BillingServiceEntry::Resume(const ResumeContext& context) { Forward(Installed().resume, context); }

}  // namespace Pallex::Billing
