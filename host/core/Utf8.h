// Writing code points as UTF-8, for text built a character at a time.
#pragma once

#include <string>

namespace host {

// Appends the UTF-8 bytes of `c`. A surrogate or a value past U+10FFFF is no character
// and has no UTF-8 form: U+FFFD is written in its place.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace host
