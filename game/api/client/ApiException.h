// The one error type of the game server API client: an HTTP error status (with the body
// text and headers) or a successful answer that could not be decoded (599 or 500, no content).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/Exceptions.h"
#include "game/api/client/ApiResponse.h"
#include "game/api/client/Multimap.h"

namespace Wamelo::OpenApi::Client {

class ApiException : public Pallex::Exception {
public:
    ApiException();
    ApiException(int errorCode, const std::string& message);
    ApiException(int errorCode, const std::string& message, std::optional<std::string> errorContent,
                 std::shared_ptr<HeaderMultimap> headers);

    int ErrorCode() const { return errorCode_; }
    const std::optional<std::string>& ErrorContent() const { return errorContent_; }
    const std::shared_ptr<HeaderMultimap>& Headers() const { return headers_; }

private:
    int errorCode_ = 0;
    std::optional<std::string> errorContent_;
    std::shared_ptr<HeaderMultimap> headers_;
};

// Turns a response into the exception to raise, or none when the response is not an error.
using ExceptionFactory = std::function<std::exception_ptr(const std::string& methodName, const IApiResponse& response)>;

}  // namespace Wamelo::OpenApi::Client
