// Whether bytes are well-formed UTF-8: no stray continuation bytes, no truncated or overlong
// sequences, no UTF-16 surrogates and nothing above U+10FFFF.
#pragma once

#include <cstddef>

namespace Wamelo::Records::Detail {

bool IsValidUtf8(const char* text, std::size_t length) noexcept;

}  // namespace Wamelo::Records::Detail
