#include "framework/billing/QueryError.h"

namespace Pallex::Billing {

QueryError::QueryError(std::optional<std::string> message) : message_(std::move(message)) {}

QueryError QueryError::FailedOnQueryRequest(std::optional<std::string> message) {
    QueryError error(std::move(message));
    error.isFailedOnQueryRequest_ = true;
    return error;
}

QueryError QueryError::MaintenanceAppServer(std::optional<std::string> message) {
    QueryError error(std::move(message));
    error.isMaintenanceAppServer_ = true;
    return error;
}

QueryError QueryError::FailedOnPlatformRequest(std::optional<std::string> message) {
    QueryError error(std::move(message));
    error.isFailedOnPlatformRequest_ = true;
    return error;
}

QueryError QueryError::InvalidOperation(std::optional<std::string> message) {
    QueryError error(std::move(message));
    error.isInvalidOperation_ = true;
    return error;
}

std::string QueryError::ToString() const {
    const std::string message = message_.value_or("");
    if (isFailedOnQueryRequest_) return "FailedOnQueryRequest: " + message;
    if (isFailedOnPlatformRequest_) return "FailedOnPlatformRequest: " + message;
    if (isInvalidOperation_) return "InvalidOperation: " + message;
    if (isMaintenanceAppServer_) return "IsMaintenanceAppServer: " + message;
    return message;
}

}  // namespace Pallex::Billing
