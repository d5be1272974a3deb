// Builds complete sample JSON for any record from its member table, so that tests can take one
// key away, or null one, and watch what the reader does.
#pragma once

#include <string>
#include <string_view>

#include "game/api/model/records/TypeInfo.h"

namespace Wamelo::Testing {

inline std::string SampleValue(const Records::TypeInfo& type, int seed);

// Every member of the record with a value, except the key named `without` (if any).
inline std::string SampleObject(const Records::RecordInfo& info, int seed, std::string_view without = {}) {
    std::string json = "{";
    bool first = true;
    for (const auto& m : info.members) {
        if (m.wireName == without) continue;
        if (!first) json += ',';
        first = false;
        json += '"';
        json += m.wireName;
        json += "\":";
        json += SampleValue(*m.type, seed);
    }
    return json + "}";
}

inline std::string SampleValue(const Records::TypeInfo& type, int seed) {
    using Records::Kind;
    switch (type.kind) {
        case Kind::Int32:
        case Kind::Enum:
        case Kind::NullableEnum:
            return std::to_string(seed);
        case Kind::Int64:
            return std::to_string(seed + (std::int64_t{1} << 40));
        case Kind::Float:
            return std::to_string(seed) + ".5";
        case Kind::Bool:
            return seed % 2 == 0 ? "true" : "false";
        case Kind::String:
            return "\"text " + std::to_string(seed) + " 東京\"";
        case Kind::Decimal:
            return std::to_string(seed) + ".0";
        case Kind::DateTime:  // no JSON form: no wire record has one
            return "null";
        case Kind::Record:
            return SampleObject(type.record(), seed);
        case Kind::List:
            return "[" + SampleValue(*type.element, seed) + "," + SampleValue(*type.element, seed + 1) + "]";
    }
    return "null";
}

}  // namespace Wamelo::Testing
