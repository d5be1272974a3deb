// Optional extra parameters of a purchase request.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Pallex::Billing {

class ExtraParams {
public:
    std::vector<std::string> productIdsToReplace;
    std::optional<std::string> accountId;

    // {"productIdsToReplace":[...],"accountId":"..."}, or "" without an account id.
    std::string ToJson() const;
};

}  // namespace Pallex::Billing
