// What the hub's operations share: the success code, the title scene, and reading the answer
// record of a success status.
#pragma once

#include <memory>
#include <string>

#include "framework/core/Exceptions.h"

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

}  // namespace Wamelo::SessionDetail
