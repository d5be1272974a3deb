// Emoji detection on UTF-8 text with one fixed table of code points and the length of a
// text element: an element of four or more UTF-8 bytes always counts as an emoji, a
// shorter one when its first code point is in the table.
//
// A text element is one code point and, unless that code point is a mark, control, format
// character, surrogate or unassigned, every combining mark that immediately follows it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Pallex {

class EmojiExtensions {
public:
    // ch is one text element. An empty or ill-formed text (encoded surrogates included)
    // raises ArgumentException.
    static bool IsEmoji(std::string_view ch);
    // Whether any element of source is an emoji; ill-formed UTF-8 met before the first
    // emoji raises ArgumentException.
    static bool HasEmoji(std::string_view source);
    // The elements of source that are no emoji, in their order; ill-formed UTF-8 raises
    // ArgumentException.
    static std::string RejectEmoji(std::string_view source);

    // The table's code points in ascending order.
    static const std::vector<char32_t>& EmojiList();
};

}  // namespace Pallex
