// What the hub's operations share: the success code, the title scene, reading the answer
// record of a success status and the one shape of an operation's exchange.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "framework/core/Exceptions.h"
#include "game/api/client/ApiException.h"
#include "game/api/client/ApiResponse.h"
#include "game/session/APIServer.h"
#include "host/tasks/Task.h"

namespace Wamelo::SessionDetail {

inline constexpr std::int32_t kResultSuccess = 1;
// The scene every server error, and a device clock ahead of the server's, returns to.
inline constexpr const char* kTitleSceneName = "TitleScene";

// A success status without a decodable answer record is no API error: the task fails with it.
template <class T>
void Answered(const std::shared_ptr<T>& answer, const char* operation) {
    if (!answer)
        throw Pallex::NullReferenceException(std::string(operation) + ": the answer carries no record");
}

template <class T>
void Answered(const OpenApi::Client::ApiResponse<T>& response, const char* operation) {
    Answered(response.Data(), operation);
}

// What an operation completes with after an API error, by what it completes with otherwise:
// the status (operations with a code), the status as text (the echoes) or none.
template <class T>
T AfterAPIError(std::int32_t status) {
    if constexpr (std::is_same_v<T, std::int32_t>) {
        return status;
    } else if constexpr (std::is_same_v<T, APIServer::String>) {
        return std::to_string(status);
    } else {
        return T{};
    }
}

// Awaits the answer of `pending` (a call the operation has just sent), checks that it carries
// its record and completes with what `read` keeps of it. An API error goes through
// DoAPIException under the operation's name, `read` is not called, and the operation
// completes with AfterAPIError of the status. Any other failure fails the task.
template <class Answer, class Read>
auto Exchange(host::Task<Answer> pending, const char* operation, const Read& read)
    -> host::Task<std::decay_t<std::invoke_result_t<const Read&, const Answer&>>> {
    using Result = std::decay_t<std::invoke_result_t<const Read&, const Answer&>>;
    std::optional<OpenApi::Client::ApiException> failure;
    try {
        const Answer answer = co_await std::move(pending);
        Answered(answer, operation);
        co_return read(answer);
    } catch (const OpenApi::Client::ApiException& e) {
        failure = e;
    }
    const std::int32_t status = co_await APIServer::DoAPIException(std::move(failure), operation);
    co_return AfterAPIError<Result>(status);
}

// The same for a call whose answer the game does not read: nothing is checked or kept.
template <class Answer>
host::Task<void> Exchange(host::Task<Answer> pending, const char* operation) {
    std::optional<OpenApi::Client::ApiException> failure;
    try {
        co_await std::move(pending);
        co_return;
    } catch (const OpenApi::Client::ApiException& e) {
        failure = e;
    }
    co_await APIServer::DoAPIException(std::move(failure), operation);
}

// The reading most operations share: the answer's diff is kept and its result code answered.
inline constexpr auto KeepDiff = [](const auto& answer) {
    APIServer::SetUserDataDiff(answer->UserDataDiff());
    return answer->ResultCode();
};

// Whether the clock notice is open: while it is, a later home status shows no second one.
bool& ClockNoticeOpen();

}  // namespace Wamelo::SessionDetail
