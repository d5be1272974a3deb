// Composite formatting: "{index[,alignment][:format]}" items replaced by the values, "{{"
// and "}}" as literal braces. A malformed text or an index past the values raises
// FormatException with the platform's messages.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "framework/core/TextArg.h"

namespace Pallex {

std::string CompositeFormat(std::string_view format, std::span<const TextArg> values);

// Checks the text against a number of values without producing any text.
void ValidateCompositeFormat(std::string_view format, std::size_t valueCount);

}  // namespace Pallex
