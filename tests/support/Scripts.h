// Which scripts a text a player reads is written in: its code points, and whether one is kana
// or a Chinese character.
#pragma once

#include <string>

namespace testsupport {

// The code points of UTF-8 text. Nothing is refused: a malformed sequence gives whatever its
// bytes spell, since the callers ask only whether a script appears.
std::u32string CodePoints(const std::string& utf8);

// Hiragana, katakana (with its phonetic extensions) and half-width katakana.
bool IsKana(char32_t c);
// The unified ideographs, extension A and the compatibility ideographs.
bool IsIdeograph(char32_t c);

}  // namespace testsupport
