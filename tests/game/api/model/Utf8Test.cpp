#include "game/api/model/records/Utf8.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Wamelo::Records::Detail::IsValidUtf8;

bool Valid(const std::string& s) { return IsValidUtf8(s.data(), s.size()); }

// Well-formed byte sequences as the standard tabulates them, checked byte range by byte range.
bool Reference(const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* const end = p + text.size();
    const auto in = [](unsigned char b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; };
    while (p < end) {
        const unsigned char b0 = p[0];
        const std::ptrdiff_t left = end - p;
        if (b0 <= 0x7F) {
            p += 1;
        } else if (in(b0, 0xC2, 0xDF)) {
            if (left < 2 || !in(p[1], 0x80, 0xBF)) return false;
            p += 2;
        } else if (in(b0, 0xE0, 0xEF)) {
            const unsigned lo = b0 == 0xE0 ? 0xA0 : 0x80;
            const unsigned hi = b0 == 0xED ? 0x9F : 0xBF;
            if (left < 3 || !in(p[1], lo, hi) || !in(p[2], 0x80, 0xBF)) return false;
            p += 3;
        } else if (in(b0, 0xF0, 0xF4)) {
            const unsigned lo = b0 == 0xF0 ? 0x90 : 0x80;
            const unsigned hi = b0 == 0xF4 ? 0x8F : 0xBF;
            if (left < 4 || !in(p[1], lo, hi) || !in(p[2], 0x80, 0xBF) || !in(p[3], 0x80, 0xBF)) return false;
            p += 4;
        } else {
            return false;
        }
    }
    return true;
}

struct Sequence {
    const char* what;
    std::string bytes;
    bool valid;
};

const std::vector<Sequence>& Sequences() {
    static const std::vector<Sequence> sequences = {
        {"ASCII", "a", true},
        {"DEL", "\x7F", true},
        {"NUL", std::string(1, '\0'), true},
        {"lowest two-byte", "\xC2\x80", true},
        {"highest two-byte", "\xDF\xBF", true},
        {"lowest three-byte", "\xE0\xA0\x80", true},
        {"kana", "\xE3\x81\x82", true},
        {"below the surrogates", "\xED\x9F\xBF", true},
        {"above the surrogates", "\xEE\x80\x80", true},
        {"highest three-byte", "\xEF\xBF\xBF", true},
        {"lowest four-byte", "\xF0\x90\x80\x80", true},
        {"highest four-byte", "\xF4\x8F\xBF\xBF", true},
        {"lone continuation", "\x80", false},
        {"last continuation", "\xBF", false},
        {"overlong two-byte C0", "\xC0\x80", false},
        {"overlong two-byte C1", "\xC1\xBF", false},
        {"overlong three-byte", "\xE0\x9F\xBF", false},
        {"first surrogate", "\xED\xA0\x80", false},
        {"last surrogate", "\xED\xBF\xBF", false},
        {"overlong four-byte", "\xF0\x8F\xBF\xBF", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"lead F5", "\xF5\x80\x80\x80", false},
        {"byte FE", "\xFE", false},
        {"byte FF", "\xFF", false},
        {"two-byte cut short", "\xC3", false},
        {"three-byte cut short", "\xE3\x81", false},
        {"four-byte cut short", "\xF0\x9F\x98", false},
        {"two-byte with ASCII after the lead", "\xC3(", false},
        {"three-byte with ASCII inside", "\xE3\x81(", false},
        {"two continuations after a two-byte lead", "\xC3\xA9\xA9", false},
        {"a lead after a lead", "\xE3\xE3\x81\x82", false},
    };
    return sequences;
}

// Each sequence at every position of texts long enough for sixteen-byte blocks, after ASCII
// and after multi-byte characters, at the end of the text and followed by more.
TEST(Utf8, EverySequenceAtEveryPositionOfABlock) {
    const std::string kana = "\xE3\x81\x82";
    for (const Sequence& s : Sequences()) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(Valid(s.bytes), s.valid);
        EXPECT_EQ(Reference(s.bytes), s.valid);
        for (int offset = 0; offset < 40; ++offset) {
            SCOPED_TRACE(offset);
            std::string kanaBefore;
            while (kanaBefore.size() < static_cast<std::size_t>(offset)) kanaBefore += kana;
            const std::vector<std::string> texts = {
                std::string(static_cast<std::size_t>(offset), 'x') + s.bytes,
                std::string(static_cast<std::size_t>(offset), 'x') + s.bytes + std::string(40, 'y'),
                kanaBefore + s.bytes,
                kanaBefore + s.bytes + kana + kana + std::string(20, 'z') + kana,
            };
            for (const std::string& text : texts) ASSERT_EQ(Valid(text), s.valid) << text.size();
        }
    }
}

TEST(Utf8, AgreesWithTheTableOnRandomTexts) {
    std::mt19937 random(12345);
    const auto& sequences = Sequences();
    int checked = 0;
    int valid = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const int pieces = static_cast<int>(random() % 48);
        const bool mostlyValid = random() % 2 == 0;
        for (int i = 0; i < pieces; ++i) {
            if (random() % 12 == 0) {
                text += static_cast<char>(random() % 256);  // any byte at all
                continue;
            }
            const Sequence& s = sequences[random() % sequences.size()];
            if (mostlyValid && !s.valid && random() % 16 != 0) continue;
            text += s.bytes;
        }
        const bool expected = Reference(text);
        ASSERT_EQ(Valid(text), expected) << ::testing::PrintToString(text);
        ++checked;
        valid += expected;
    }
    // Both outcomes are well represented.
    EXPECT_GT(valid, checked / 10);
    EXPECT_LT(valid, checked - checked / 10);
}

}  // namespace
