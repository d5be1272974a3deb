/*
 * Pins how text is judged for emoji, from the code point table up to whole strings. The table is
 * checked by size, order and samples, then against the emoji property in ICU. The later tests
 * cover single elements and longer texts, where RejectEmoji removes the elements that count as
 * emoji and HasEmoji tells whether there was one. Malformed UTF-8 must throw instead of being
 * judged.
 */
#include "framework/tables/EmojiExtensions.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <set>
#include <string>

#include "framework/core/Exceptions.h"
#include "host/core/Utf8.h"

namespace Pallex {
namespace {

// The UTF-8 form of one code point.
std::string U(char32_t cp) {
    std::string out;
    host::AppendUtf8(out, cp);
    return out;
}

TEST(EmojiExtensions, TableHoldsItsMembersAndOnlyTheBasicOnesDecide) {
    const auto& list = EmojiExtensions::EmojiList();
    EXPECT_EQ(list.size(), 1057u);
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
    // The remaining 874 of the 1057 members lie above U+FFFF. They take four bytes in UTF-8, so
    // their length already makes them emoji.
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [](char32_t c) { return c < 0x10000; }), 183);

    // Members and non-members on each side of the exclusions.
    struct Case {
        char32_t cp;
        bool emoji;
    };
    // Each row is checked twice, through IsEmoji and directly in the table. These code points all
    // lie below U+10000 and take at most three bytes, so both answers must agree. U+FE10 sits just
    // past the variation selectors FE00 to FE0F.
    const Case cases[] = {
        {0x00A9, true},  {0x00AE, true},  {0x2665, true},  {0x2600, true},  {0x2604, true},  {0x2605, false},
        {0x2764, true},  {0x3297, true},  {0x200D, true},  {0xFE00, true},  {0xFE0F, true},  {0xFFFD, true},
        {0x20E3, true},  {0x2640, false}, {0x2642, false}, {0x265F, false}, {0x267E, false}, {0x2695, false},
        {0x26A7, false}, {0x2694, true},  {0x2696, true},  {0x0023, false}, {0x002A, false}, {0x0031, false},
        {'A', false},    {0x3042, false}, {0x6F22, false}, {0x00AA, false}, {0x203B, false}, {0xFE10, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EmojiExtensions::IsEmoji(U(c.cp)), c.emoji) << std::hex << static_cast<unsigned>(c.cp);
        EXPECT_EQ(std::binary_search(list.begin(), list.end(), c.cp), c.emoji)
            << std::hex << static_cast<unsigned>(c.cp);
    }
    // The one supplementary exclusion is still an emoji by its length.
    EXPECT_FALSE(std::binary_search(list.begin(), list.end(), char32_t(0x1F5E8)));
    EXPECT_TRUE(EmojiExtensions::IsEmoji(U(0x1F5E8)));
}

TEST(EmojiExtensions, TableMatchesTheEmojiOfUnicodeEightLessTheExclusions) {
    // Emoji property, assigned by 8.0, less the exclusions, plus the four additions. Where
    // the character data carried here has moved on, the table holds: the differences are
    // listed so that a change in either shows.
    const std::set<char32_t> excluded = {0x23,   0x2A,   0x30,   0x31,   0x32,   0x33,   0x34,
                                         0x35,   0x36,   0x37,   0x38,   0x39,   0x2640, 0x2642,
                                         0x265F, 0x267E, 0x2695, 0x26A7, 0x1F5E8};
    // Starts with the additions that are put in whatever their emoji property says; the loop below
    // adds the sixteen variation selectors.
    std::set<char32_t> expected = {0x200D, 0x20E3, 0xFFFD};
    for (char32_t c = 0xFE00; c <= 0xFE0F; ++c) expected.insert(c);
    for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
        if (!u_hasBinaryProperty(c, UCHAR_EMOJI)) continue;
        UVersionInfo age;
        u_charAge(c, age);
        // age holds the major version first and the minor second. Version 8.0 passes, while 8.1 or
        // 9.0 is skipped.
        if (age[0] > 8 || (age[0] == 8 && age[1] > 0)) continue;
        if (!excluded.count(static_cast<char32_t>(c))) expected.insert(static_cast<char32_t>(c));
    }
    const auto& list = EmojiExtensions::EmojiList();
    // set_difference needs both ranges sorted, which std::set guarantees.
    const std::set<char32_t> actual(list.begin(), list.end());
    std::vector<char32_t> onlyInTable;
    std::vector<char32_t> onlyInData;
    std::set_difference(actual.begin(), actual.end(), expected.begin(), expected.end(),
                        std::back_inserter(onlyInTable));
    std::set_difference(expected.begin(), expected.end(), actual.begin(), actual.end(),
                        std::back_inserter(onlyInData));
    // Comparing with an empty vector, rather than checking a size, makes a failure print the code
    // points that differ.
    EXPECT_EQ(onlyInTable, std::vector<char32_t>{});
    EXPECT_EQ(onlyInData, std::vector<char32_t>{});
}

TEST(EmojiExtensions, ElementsTakeTheirMarksAndTheLengthRuleComesFirst) {
    struct Case {
        const char* what;
        std::string text;
        bool emoji;
    };
    // The expectations fit a rule by which an element of more than three bytes is an emoji
    // whatever it holds. The hash sign with U+20E3 has 1 + 3 = 4 bytes and counts, while e with
    // U+0301 has 1 + 2 = 3 and does not. Kana with a voiced mark has 3 + 3 = 6 and therefore
    // counts too. Shorter elements, such as the lone joiner with its three bytes, depend on the
    // table.
    const Case cases[] = {
        {"keycap 1 FE0F 20E3 (7 bytes)", "1" + U(0xFE0F) + U(0x20E3), true},
        {"# 20E3 (4 bytes)", "#" + U(0x20E3), true},
        {"* FE0F (4 bytes)", "*" + U(0xFE0F), true},
        {"e 0301 (3 bytes)", "e" + U(0x0301), false},
        {"heart FE0F", U(0x2764) + U(0xFE0F), true},
        {"kana with voiced mark (6 bytes)", U(0x304B) + U(0x3099), true},
        {"supplementary ideograph", U(0x20BB7), true},
        {"grinning face", U(0x1F600), true},
        {"lone joiner", U(0x200D), true},
        {"lone variation selector", U(0xFE0F), true},
        {"replacement character", U(0xFFFD), true},
        {"letter A", "A", false},
        {"digit 1", "1", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EmojiExtensions::IsEmoji(c.text), c.emoji) << c.what;
        EXPECT_EQ(EmojiExtensions::HasEmoji(c.text), c.emoji) << c.what;
        // Each text is a single element, so rejecting leaves either nothing or the text unchanged.
        EXPECT_EQ(EmojiExtensions::RejectEmoji(c.text), c.emoji ? "" : c.text) << c.what;
    }
}

TEST(EmojiExtensions, TextsAreCutIntoElementsBeforeTheyAreJudged) {
    struct Case {
        const char* what;
        std::string text;
        std::string rejected;
    };
    // A combining mark belongs to the character before it, except after a control or the joiner,
    // where it forms its own element. In the joiner followed by U+0301 the joiner is therefore
    // dropped and the two-byte mark stays. In the keycap sentence the digit goes together with its
    // marks, because the three form one element.
    const Case cases[] = {
        {"letters around an emoji", "a" + U(0x1F600) + "b", "ab"},
        {"joiner sequence: A ZWJ B are three elements", "A" + U(0x200D) + "B", "AB"},
        {"a mark joins its letter and both stay", "ae" + U(0x0301) + "z", "ae" + U(0x0301) + "z"},
        {"a mark after a control stands alone", "\t" + U(0x0301) + "x", "\t" + U(0x0301) + "x"},
        {"a mark after the joiner is its own element", U(0x200D) + U(0x0301), U(0x0301)},
        {"keycap in a sentence", "No. 1" + U(0xFE0F) + U(0x20E3) + "!", "No. !"},
        {"family sequence", U(0x1F468) + U(0x200D) + U(0x1F469) + U(0x200D) + U(0x1F467), ""},
        {"flag", U(0x1F1EF) + U(0x1F1F5) + "jp", "jp"},
        {"heart with selector then text", U(0x2764) + U(0xFE0F) + "love", "love"},
        {"plain kana and ideographs", U(0x3042) + U(0x6F22) + U(0x5B57), U(0x3042) + U(0x6F22) + U(0x5B57)},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EmojiExtensions::RejectEmoji(c.text), c.rejected) << c.what;
        // HasEmoji must be true exactly when RejectEmoji changed the text.
        EXPECT_EQ(EmojiExtensions::HasEmoji(c.text), c.rejected != c.text) << c.what;
    }
}

TEST(EmojiExtensions, IllFormedTextIsAnArgumentError) {
    // Octal and hex escapes are used because these byte sequences have no character form.
    // Surrogates, overlong forms and values past U+10FFFF are refused as well as broken sequences.
    const std::string cases[] = {
        "\xED\xA0\x80",      // encoded high surrogate
        "\xED\xBF\xBF",      // encoded low surrogate
        "\xC0\xAF",          // overlong
        "\xE0\x80\xAF",      // overlong
        "\xF0\x80\x80\xAF",  // overlong
        "\xF4\x90\x80\x80",  // beyond U+10FFFF
        "\x80",              // stray continuation
        "\xE3\x81",          // cut off
        "\xFF",              // never valid
        "ok\xE3\x81",        // cut off at the end
        "e\xCC",             // a mark cut off
    };
    for (const std::string& text : cases) {
        EXPECT_THROW(EmojiExtensions::IsEmoji(text), ArgumentException) << text.size();
        // The leading letter puts the bad bytes past the start, so a check of the first character
        // alone would not do. The trailing b follows a cut-off sequence with a byte that can't
        // continue it.
        EXPECT_THROW(EmojiExtensions::HasEmoji("a" + text), ArgumentException) << text.size();
        EXPECT_THROW(EmojiExtensions::RejectEmoji("a" + text + "b"), ArgumentException) << text.size();
    }
    // An empty text has no element to judge, so IsEmoji throws, whereas HasEmoji and RejectEmoji
    // accept it in the test above.
    EXPECT_THROW(EmojiExtensions::IsEmoji(""), ArgumentException);
}

}  // namespace
}  // namespace Pallex
