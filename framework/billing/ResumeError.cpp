#include "framework/billing/ResumeError.h"

#include "framework/core/ErrorText.h"

namespace Pallex::Billing {

ResumeError ResumeError::FailedOnPlatformRequest(std::optional<std::string> message) {
    ResumeError error(std::move(message));
    error.isFailedOnPlatformRequest_ = true;
    return error;
}

std::string ResumeError::ToString() const { return TypeNameOf<ResumeError>(); }

}  // namespace Pallex::Billing
