// StoreKit's transaction states, as an iOS store bridge reports them.
#pragma once

namespace Pallex::Billing {

enum class AppleStoreKitTransactionState : int {
    Purchasing = 0,
    Purchased = 1,
    Failed = 2,
    Restored = 3,
    Deferred = 4,
};

}  // namespace Pallex::Billing
