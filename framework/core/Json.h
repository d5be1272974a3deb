// Reading and writing JSON text as schema-less values. Parsing keeps its own stack on the
// heap and refuses documents nested deeper than MaxDepth, so no input can exhaust the
// call stack; the text must be valid UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "framework/core/JsonValue.h"

namespace Pallex {

class Json {
public:
    // Arrays and objects nested deeper than this are refused.
    static constexpr std::size_t MaxDepth = 512;

    // One JSON value (any kind at the top) with nothing but blanks after it. Integers that
    // fit 64 bits are integers, other numbers floating. A later member of an object with
    // a key already seen replaces the earlier one's value. Malformed or too deeply nested
    // text raises FormatException naming the offset.
    static JsonValue Parse(std::string_view text);

    // Compact text of the value, object members in their order. A floating number that
    // is not finite raises ArgumentException, as JSON cannot hold it.
    static std::string Serialize(const JsonValue& value);
};

}  // namespace Pallex
