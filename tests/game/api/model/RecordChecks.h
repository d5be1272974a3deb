// Checks the record tests share: what a constructor refuses as null, and the error a read raises.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "framework/core/Exceptions.h"
#include "game/api/model/records/Json.h"
#include "game/api/model/records/ReadException.h"

namespace Wamelo::Testing {

// The parameter `build` refuses as null; none, and a failure of the test, if it refuses nothing.
template <class Build>
std::optional<std::string> RefusedAsNull(Build build) {
    try {
        build();
    } catch (const Pallex::ArgumentNullException& e) {
        return e.ParamName();
    }
    ADD_FAILURE() << "no error";
    return std::nullopt;
}

// A constructor call and what it must refuse as null: its first null required member's
// message; null when it must succeed.
struct ConstructorCase {
    const char* what;
    std::function<void()> build;
    const char* parameter;
};

inline void ExpectConstructorCases(std::span<const ConstructorCase> cases) {
    for (const ConstructorCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.parameter == nullptr) {
            EXPECT_NO_THROW(c.build());
            continue;
        }
        if (const auto refused = RefusedAsNull(c.build)) {
            EXPECT_EQ(*refused, c.parameter);
        }
    }
}

// The error that `read` raises; none, and a failure of the test, if the read succeeds.
template <class Read>
std::optional<Records::ReadException> ReadError(Read read) {
    try {
        (void)read();
    } catch (const Records::ReadException& e) {
        return e;
    }
    ADD_FAILURE() << "read succeeded";
    return std::nullopt;
}

// The error of reading `json` as a T.
template <class T>
std::optional<Records::ReadException> JsonReadError(const std::string& json) {
    return ReadError([&] { return Json::Read<T>(json); });
}

}  // namespace Wamelo::Testing
