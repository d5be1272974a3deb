// What a stub provider answers for a request: a success or a failure with its response,
// or "let it pass" to the network.
#pragma once

#include <memory>
#include <string>

#include "framework/network/HTTPResponse.h"

namespace Pallex::Network {

class StubRequestResult {
public:
    StubRequestResult(std::shared_ptr<HTTPResponse> response, bool isSuccess, bool passed)
        : IsSuccess(isSuccess), Passed(passed), Response(std::move(response)) {}

    // The one shared "let the request pass" result.
    static const std::shared_ptr<const StubRequestResult>& ResultPassed();

    // Status 200 with the text as body and no headers.
    static std::shared_ptr<const StubRequestResult> Success(const std::string& text);
    static std::shared_ptr<const StubRequestResult> Success(std::shared_ptr<HTTPResponse> response);
    static std::shared_ptr<const StubRequestResult> Failure(std::shared_ptr<HTTPResponse> response);
    static std::shared_ptr<const StubRequestResult> Pass() { return ResultPassed(); }

    bool IsFailure() const noexcept { return !IsSuccess; }

    const bool IsSuccess;
    const bool Passed;
    const std::shared_ptr<HTTPResponse> Response;
};

}  // namespace Pallex::Network
