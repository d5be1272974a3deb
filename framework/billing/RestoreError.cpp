#include "framework/billing/RestoreError.h"

#include "framework/core/ErrorText.h"

namespace Pallex::Billing {

RestoreError RestoreError::FailedOnPlatformRequest(std::optional<std::string> message) {
    RestoreError error(std::move(message));
    error.isFailedOnPlatformRequest_ = true;
    return error;
}

std::string RestoreError::ToString() const { return TypeNameOf<RestoreError>(); }

}  // namespace Pallex::Billing
