/*
 * Checks the UTF-8 encoder at both edges of each length range, and that it appends without
 * touching earlier text. Surrogates and values above 0x10FFFF must come out as the three bytes of
 * U+FFFD.
 */
#include "host/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace host {
namespace {

std::string Utf8Of(char32_t c) {
    std::string out;
    AppendUtf8(out, c);
    return out;
}

TEST(AppendUtf8, EachCodePointTakesTheBytesOfItsRange) {
    const struct {
        char32_t c;
        // A std::string, not a C string, so that U+0000 compares as one byte instead of as empty
        // text.
        std::string bytes;
    } cases[] = {
        {0x0, std::string(1, '\0')},
        {0x41, "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0xE9, "\xC3\xA9"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x3042, "\xE3\x81\x82"},
        {0xD7FF, "\xED\x9F\xBF"},
        {0xE000, "\xEE\x80\x80"},
        {0xFFFD, "\xEF\xBF\xBD"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        // No character: the replacement character stands in.
        {0xD800, "\xEF\xBF\xBD"},
        {0xDFFF, "\xEF\xBF\xBD"},
        {0x110000, "\xEF\xBF\xBD"},
        {0x7FFFFFFF, "\xEF\xBF\xBD"},
        {0xFFFFFFFF, "\xEF\xBF\xBD"},
    };
    for (const auto& t : cases)
        EXPECT_EQ(Utf8Of(t.c), t.bytes) << "U+" << std::hex << static_cast<unsigned>(t.c);
}

TEST(AppendUtf8, AppendsAfterWhatIsThere) {
    std::string out = "x";
    AppendUtf8(out, 0x3042);
    AppendUtf8(out, 0xD800);
    AppendUtf8(out, 'y');
    // One byte, two groups of three and one more: the invalid value in the middle does not stop
    // later appends.
    EXPECT_EQ(out, "x\xE3\x81\x82\xEF\xBF\xBDy");
}

}  // namespace
}  // namespace host
