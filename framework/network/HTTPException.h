// The failure of a transfer, with the answer received (if any) and its kind. The answer's
// body is kept in the data map under "result".
#pragma once

#include <any>
#include <string>
#include <unordered_map>

#include "framework/core/Exceptions.h"
#include "framework/network/HTTPEnums.h"
#include "framework/network/HTTPResponse.h"

namespace Pallex::Network {

class HTTPException : public SystemException {
public:
    // The response is copied, so a response may hold this failure without either owning
    // the other in a cycle.
    HTTPException(const std::string& message, HTTPResponse response, HTTPExceptionStatus status);

    const HTTPResponse& Response() const noexcept { return response_; }
    HTTPExceptionStatus ExceptionStatus() const noexcept { return status_; }
    const std::unordered_map<std::string, std::any>& Data() const noexcept { return data_; }
    std::unordered_map<std::string, std::any>& Data() noexcept { return data_; }

private:
    HTTPResponse response_;
    HTTPExceptionStatus status_;
    std::unordered_map<std::string, std::any> data_;
};

}  // namespace Pallex::Network
