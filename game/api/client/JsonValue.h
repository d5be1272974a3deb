// An untyped JSON value: what a call without a response record decodes its answer into.
#pragma once

#include <string>

namespace Wamelo::OpenApi::Client {

struct JsonValue {
    std::string Text;  // compact JSON

    // Throws std::invalid_argument when the text is not JSON.
    static JsonValue Parse(const std::string& text);
    bool operator==(const JsonValue&) const = default;
};

}  // namespace Wamelo::OpenApi::Client
