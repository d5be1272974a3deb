// How a subscription purchase that replaces another is charged.
#pragma once

namespace Pallex::Billing {

enum class GoogleIabProrationMode : int {
    ImmediateWithTimeProration = 0,
    ImmediateAndChargeProratedPrice = 1,
    ImmediateWithoutProration = 2,
    ImmediateAndChargeFullPrice = 3,
    Deferred = 4,
};

}  // namespace Pallex::Billing
