// The product kinds the stores report.
#pragma once

#include <string_view>

namespace Pallex::Billing {

struct ProductType {
    ProductType() = delete;
    static constexpr std::string_view Inapp = "inapp";        // consumable or one-time product
    static constexpr std::string_view Subscription = "subs";  // subscription
};

}  // namespace Pallex::Billing
