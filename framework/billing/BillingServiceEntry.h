// Where executed billing contexts go. The billing service installs its four queues here
// when it is made; until then a context is logged as an error and dropped, as the
// service itself does before it is initialised.
#pragma once

#include <functional>

namespace Pallex::Billing {

class PurchaseContext;
class QueryContext;
class RestoreContext;
class ResumeContext;

class BillingServiceEntry {
public:
    struct Queues {
        std::function<void(const QueryContext&)> query;
        std::function<void(const PurchaseContext&)> purchase;
        std::function<void(const RestoreContext&)> restore;
        std::function<void(const ResumeContext&)> resume;
    };

    BillingServiceEntry() = delete;

    static void Install(Queues queues);
    // Back to no service (also the reset for tests).
    static void Uninstall();

    static void Query(const QueryContext& context);
    static void Purchase(const PurchaseContext& context);
    static void Restore(const RestoreContext& context);
    static void Resume(const ResumeContext& context);

    // What is logged, at Error, for a context that reaches no service.
    static constexpr const char* NotInitializedMessage = "BillingService has not been initialized yet.";
};

}  // namespace Pallex::Billing
