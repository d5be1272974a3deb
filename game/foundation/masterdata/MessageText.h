// Message texts, built-in or from the master data, write a line break as the two characters
// backslash and 'n'.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Wamelo {

// The text with each backslash-'n' pair turned into a line break; every other character,
// a lone backslash included, is kept as it is.
inline std::string ConvertLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace Wamelo
