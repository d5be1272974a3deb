// Reading the JSON texts the Play billing bridge hands to its listener: a product query
// answer ({"Products":[...]}), one purchase, and a purchases query answer
// ({"Purchases":[...],"Products":[...]}). A missing list member is an empty list. Text that is
// not a JSON object, a list member that is not an array, an element that is not an object
// or a record member that cannot be converted raises FormatException.
#pragma once

#include <string_view>
#include <vector>

#include "framework/billing/GoogleIabProductDetail.h"
#include "framework/billing/GoogleIabPurchase.h"

namespace Pallex::Billing {

using GoogleIabProductDetailList = std::vector<GoogleIabProductDetail>;
using GoogleIabPurchaseList = std::vector<GoogleIabPurchase>;

struct GoogleIabPurchasesAnswer {
    GoogleIabPurchaseList purchases;
    GoogleIabProductDetailList productDetails;
};

class GoogleIabPayload {
public:
    static GoogleIabProductDetailList ReadProductDetails(std::string_view json);
    static GoogleIabPurchase ReadPurchase(std::string_view json);
    static GoogleIabPurchasesAnswer ReadPurchases(std::string_view json);
};

}  // namespace Pallex::Billing
