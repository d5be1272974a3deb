// Why a resume failed. Its text is the type's full name.
#pragma once

#include <optional>
#include <string>

namespace Pallex::Billing {

class ResumeError {
public:
    explicit ResumeError(std::optional<std::string> message) : message_(std::move(message)) {}

    static ResumeError FailedOnPlatformRequest(std::optional<std::string> message);

    bool IsFailedOnPlatformRequest() const noexcept { return isFailedOnPlatformRequest_; }
    void SetIsFailedOnPlatformRequest(bool value) noexcept { isFailedOnPlatformRequest_ = value; }
    const std::optional<std::string>& Message() const noexcept { return message_; }
    void SetMessage(std::optional<std::string> value) { message_ = std::move(value); }

    // "Pallex.Billing.ResumeError".
    std::string ToString() const;

private:
    bool isFailedOnPlatformRequest_ = false;
    std::optional<std::string> message_;
};

}  // namespace Pallex::Billing
