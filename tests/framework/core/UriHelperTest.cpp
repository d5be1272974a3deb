/*
 * Checks percent escaping and unescaping of URI text. Escape works byte by byte on UTF-8 and
 * writes lower-case hex, while Unescape takes either case and leaves alone what it cannot decode.
 */
#include "framework/core/UriHelper.h"

#include <gtest/gtest.h>

#include "framework/core/Exceptions.h"

namespace Pallex {
namespace {

TEST(UriHelper, EscapeKeepsOnlyUnreservedBytesAndWritesLowerCase) {
    // The dot is escaped although the hyphen, underscore and tilde are kept, so "A.b" becomes
    // "A%2eb". A blank becomes %20 and never a plus.
    const std::pair<const char*, const char*> cases[] = {
        {"A.b-c_d~e", "A%2eb-c_d~e"},
        {"\xc3\xa9", "%c3%a9"},
        {"&=", "%26%3d"},
        {"a b+c", "a%20b%2bc"},
        {"", ""},
        {"Zz09", "Zz09"},
        {"/?#[]@!$'()*,;:", "%2f%3f%23%5b%5d%40%21%24%27%28%29%2a%2c%3b%3a"},
    };
    for (const auto& [text, escaped] : cases) EXPECT_EQ(UriHelper::Escape(text), escaped) << text;
}

TEST(UriHelper, ArgumentErrorsNameTheArgument) {
    try {
        UriHelper::Escape(static_cast<const char*>(nullptr));
        FAIL();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "toEscape");
    }
    EXPECT_EQ(UriHelper::HexEscape(U' '), "%20");
    // 255 is the last value that fits two hex digits; 256 is refused below.
    EXPECT_EQ(UriHelper::HexEscape(255), "%ff");
    try {
        UriHelper::HexEscape(256);
        FAIL();
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "character");
    }
}

TEST(UriHelper, NeedToEscapeDataCharMatchesEscape) {
    for (char32_t c = 0; c < 256; ++c) {
        const std::string one(1, static_cast<char>(c));
        // Values from 128 up are parts of multi-byte characters and count as needing an escape,
        // whatever Escape makes of a lone byte.
        const bool kept = c < 128 && UriHelper::Escape(one) == one;
        EXPECT_EQ(UriHelper::NeedToEscapeDataChar(c), !kept) << static_cast<int>(c);
    }
}

TEST(UriHelper, UnescapeDecodesUtf8AndLeavesMalformedEscapes) {
    // A plus sign stays a plus; it is not read as a blank.
    EXPECT_EQ(UriHelper::Unescape("%20x%C3%A9+"), " x\xc3\xa9+");
    EXPECT_EQ(UriHelper::Unescape("100%"), "100%");
    EXPECT_EQ(UriHelper::Unescape("%4"), "%4");
    EXPECT_EQ(UriHelper::Unescape("%zz%41"), "%zzA");
    // The byte ff cannot occur in UTF-8, so its escape stays as text, and decoding goes on with
    // the next escape. The lone lead byte c3 below stays for a like reason: its second byte is
    // absent.
    EXPECT_EQ(UriHelper::Unescape("%ff%41"), "%ffA");
    EXPECT_EQ(UriHelper::Unescape("%c3"), "%c3");
}

}  // namespace
}  // namespace Pallex
