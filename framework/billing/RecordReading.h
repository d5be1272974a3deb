// Reading the members of the store's JSON records: a member is looked up by its exact
// name and an absent one leaves the default; a text is taken only from a JSON text;
// integers and truth values are converted from what stands there, and a member that
// cannot be converted is a FormatException naming it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/JsonValue.h"

namespace Pallex::Billing::detail {

std::optional<std::string> ReadString(const JsonObject& record, std::string_view member);
std::optional<std::int64_t> ReadInt64(const JsonObject& record, std::string_view member);
std::optional<bool> ReadBoolean(const JsonObject& record, std::string_view member);

// Millionths of a currency unit as fixed-point text with six decimals and a decimal
// point, computed exactly ("-1.500000" for -1500000).
std::string MicrosToPriceText(std::int64_t micros);

// "True" or "False", as log texts print truth values.
inline const char* TruthText(bool value) { return value ? "True" : "False"; }

}  // namespace Pallex::Billing::detail
