// How a purchase that did not fail ended.
#pragma once

namespace Pallex::Billing {

enum class PurchaseSuccessTypes : int {
    Normal = 0,       // the purchase completed
    Pending = 1,      // the store took the order; payment is still pending
    NoPurchases = 2,  // the store reported success without any purchase
};

}  // namespace Pallex::Billing
