// Helpers shared by the engine's own translation units; not for record users.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/api/model/records/TypeInfo.h"

namespace Wamelo::Records::Detail {

// Shortest text that reads back as the same float; "NaN", "Infinity", "-Infinity" otherwise.
// With forJson, a whole number keeps a ".0" so that it reads as a fraction-capable number.
std::string FormatFloat(float value, bool forJson);

// True when the value holds its type's default (0, false, null, absent).
bool IsDefault(const TypeInfo& type, const void* value);

// The element type's name in the text of a list ("List<Accessory>").
std::string TypeName(const TypeInfo& type);

}  // namespace Wamelo::Records::Detail
