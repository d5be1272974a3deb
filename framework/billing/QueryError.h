// Why a product query failed.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Pallex::Billing {

class QueryError {
public:
    explicit QueryError(std::optional<std::string> message);

    static QueryError FailedOnQueryRequest(std::optional<std::string> message);
    static QueryError MaintenanceAppServer(std::optional<std::string> message);
    static QueryError FailedOnPlatformRequest(std::optional<std::string> message);
    static QueryError InvalidOperation(std::optional<std::string> message);

    bool IsFailedOnQueryRequest() const noexcept { return isFailedOnQueryRequest_; }
    void SetIsFailedOnQueryRequest(bool value) noexcept { isFailedOnQueryRequest_ = value; }
    bool IsMaintenanceAppServer() const noexcept { return isMaintenanceAppServer_; }
    void SetIsMaintenanceAppServer(bool value) noexcept { isMaintenanceAppServer_ = value; }
    bool IsFailedOnPlatformRequest() const noexcept { return isFailedOnPlatformRequest_; }
    void SetIsFailedOnPlatformRequest(bool value) noexcept { isFailedOnPlatformRequest_ = value; }
    bool IsInvalidOperation() const noexcept { return isInvalidOperation_; }
    void SetIsInvalidOperation(bool value) noexcept { isInvalidOperation_ = value; }
    const std::optional<std::string>& Message() const noexcept { return message_; }
    void SetMessage(std::optional<std::string> value) { message_ = std::move(value); }
    const std::optional<std::vector<std::string>>& FailureProductIdList() const noexcept {
        return failureProductIdList_;
    }
    void SetFailureProductIdList(std::optional<std::vector<std::string>> value) {
        failureProductIdList_ = std::move(value);
    }

    // The first set kind's text with the message ("FailedOnQueryRequest: ...",
    // "FailedOnPlatformRequest: ...", "InvalidOperation: ...", "IsMaintenanceAppServer:
    // ..."), or the message alone.
    std::string ToString() const;

private:
    bool isFailedOnQueryRequest_ = false;
    bool isMaintenanceAppServer_ = false;
    bool isFailedOnPlatformRequest_ = false;
    bool isInvalidOperation_ = false;
    std::optional<std::string> message_;
    std::optional<std::vector<std::string>> failureProductIdList_;
};

}  // namespace Pallex::Billing
