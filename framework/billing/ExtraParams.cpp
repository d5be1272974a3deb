#include "framework/billing/ExtraParams.h"

#include "framework/core/Json.h"

namespace Pallex::Billing {

std::string ExtraParams::ToJson() const {
    if (!accountId || accountId->empty()) return "";
    JsonArray ids;
    ids.reserve(productIdsToReplace.size());
    for (const std::string& id : productIdsToReplace) ids.emplace_back(id);
    JsonObject object;
    object.Set("productIdsToReplace", JsonValue(std::move(ids)));
    object.Set("accountId", JsonValue(*accountId));
    return Json::Serialize(JsonValue(std::move(object)));
}

}  // namespace Pallex::Billing
