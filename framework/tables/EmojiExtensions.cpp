#include "framework/tables/EmojiExtensions.h"

#include <unicode/uchar.h>

#include <array>
#include <cstdint>

#include "framework/core/Exceptions.h"

namespace Pallex {

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

// The emoji of the Unicode 8.0 repertoire, less the keycap bases (#, *, 0 to 9) and a few
// symbols that only later became emoji, plus the joiner, the enclosing keycap, the
// variation selectors and the replacement character.
constexpr Range kEmojiRanges[] = {
    {0x00A9, 0x00A9}, {0x00AE, 0x00AE}, {0x200D, 0x200D}, {0x203C, 0x203C}, {0x2049, 0x2049},
    {0x20E3, 0x20E3}, {0x2122, 0x2122}, {0x2139, 0x2139}, {0x2194, 0x2199}, {0x21A9, 0x21AA},
    {0x231A, 0x231B}, {0x2328, 0x2328}, {0x23CF, 0x23CF}, {0x23E9, 0x23F3}, {0x23F8, 0x23FA},
    {0x24C2, 0x24C2}, {0x25AA, 0x25AB}, {0x25B6, 0x25B6}, {0x25C0, 0x25C0}, {0x25FB, 0x25FE},
    {0x2600, 0x2604}, {0x260E, 0x260E}, {0x2611, 0x2611}, {0x2614, 0x2615}, {0x2618, 0x2618},
    {0x261D, 0x261D}, {0x2620, 0x2620}, {0x2622, 0x2623}, {0x2626, 0x2626}, {0x262A, 0x262A},
    {0x262E, 0x262F}, {0x2638, 0x263A}, {0x2648, 0x2653}, {0x2660, 0x2660}, {0x2663, 0x2663},
    {0x2665, 0x2666}, {0x2668, 0x2668}, {0x267B, 0x267B}, {0x267F, 0x267F}, {0x2692, 0x2694},
    {0x2696, 0x2697}, {0x2699, 0x2699}, {0x269B, 0x269C}, {0x26A0, 0x26A1}, {0x26AA, 0x26AB},
    {0x26B0, 0x26B1}, {0x26BD, 0x26BE}, {0x26C4, 0x26C5}, {0x26C8, 0x26C8}, {0x26CE, 0x26CF},
    {0x26D1, 0x26D1}, {0x26D3, 0x26D4}, {0x26E9, 0x26EA}, {0x26F0, 0x26F5}, {0x26F7, 0x26FA},
    {0x26FD, 0x26FD}, {0x2702, 0x2702}, {0x2705, 0x2705}, {0x2708, 0x270D}, {0x270F, 0x270F},
    {0x2712, 0x2712}, {0x2714, 0x2714}, {0x2716, 0x2716}, {0x271D, 0x271D}, {0x2721, 0x2721},
    {0x2728, 0x2728}, {0x2733, 0x2734}, {0x2744, 0x2744}, {0x2747, 0x2747}, {0x274C, 0x274C},
    {0x274E, 0x274E}, {0x2753, 0x2755}, {0x2757, 0x2757}, {0x2763, 0x2764}, {0x2795, 0x2797},
    {0x27A1, 0x27A1}, {0x27B0, 0x27B0}, {0x27BF, 0x27BF}, {0x2934, 0x2935}, {0x2B05, 0x2B07},
    {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55}, {0x3030, 0x3030}, {0x303D, 0x303D},
    {0x3297, 0x3297}, {0x3299, 0x3299}, {0xFE00, 0xFE0F}, {0xFFFD, 0xFFFD}, {0x1F004, 0x1F004},
    {0x1F0CF, 0x1F0CF}, {0x1F170, 0x1F171}, {0x1F17E, 0x1F17F}, {0x1F18E, 0x1F18E},
    {0x1F191, 0x1F19A}, {0x1F1E6, 0x1F1FF}, {0x1F201, 0x1F202}, {0x1F21A, 0x1F21A},
    {0x1F22F, 0x1F22F}, {0x1F232, 0x1F23A}, {0x1F250, 0x1F251}, {0x1F300, 0x1F321},
    {0x1F324, 0x1F393}, {0x1F396, 0x1F397}, {0x1F399, 0x1F39B}, {0x1F39E, 0x1F3F0},
    {0x1F3F3, 0x1F3F5}, {0x1F3F7, 0x1F4FD}, {0x1F4FF, 0x1F53D}, {0x1F549, 0x1F54E},
    {0x1F550, 0x1F567}, {0x1F56F, 0x1F570}, {0x1F573, 0x1F579}, {0x1F587, 0x1F587},
    {0x1F58A, 0x1F58D}, {0x1F590, 0x1F590}, {0x1F595, 0x1F596}, {0x1F5A5, 0x1F5A5},
    {0x1F5A8, 0x1F5A8}, {0x1F5B1, 0x1F5B2}, {0x1F5BC, 0x1F5BC}, {0x1F5C2, 0x1F5C4},
    {0x1F5D1, 0x1F5D3}, {0x1F5DC, 0x1F5DE}, {0x1F5E1, 0x1F5E1}, {0x1F5E3, 0x1F5E3},
    {0x1F5EF, 0x1F5EF}, {0x1F5F3, 0x1F5F3}, {0x1F5FA, 0x1F64F}, {0x1F680, 0x1F6C5},
    {0x1F6CB, 0x1F6D0}, {0x1F6E0, 0x1F6E5}, {0x1F6E9, 0x1F6E9}, {0x1F6EB, 0x1F6EC},
    {0x1F6F0, 0x1F6F0}, {0x1F6F3, 0x1F6F3}, {0x1F910, 0x1F918}, {0x1F980, 0x1F984},
    {0x1F9C0, 0x1F9C0},
};

// Per code point below U+10000: whether it is a table member, a combining mark, and
// whether it takes the marks that follow it. Marks, controls, format characters,
// surrogates and unassigned code points take none.
enum : std::uint8_t { kMember = 1, kMark = 2, kTakesMarks = 4 };

constexpr std::uint32_t kTakesNoMarks = U_GC_M_MASK | U_GC_CC_MASK | U_GC_CF_MASK | U_GC_CS_MASK | U_GC_CN_MASK;

struct Table {
    std::vector<char32_t> members;
    // Only the members below U+10000 can decide an answer: every longer code point is an
    // emoji by its length already.
    std::array<std::uint8_t, 0x10000> basic{};
};

const Table& EmojiTable() {
    static const Table table = [] {
        Table t;
        for (const Range& r : kEmojiRanges) {
            for (char32_t c = r.first; c <= r.last; ++c) {
                t.members.push_back(c);
                if (c < 0x10000) t.basic[c] |= kMember;
            }
        }
        for (UChar32 c = 0; c < 0x10000; ++c) {
            const std::uint32_t mask = U_GET_GC_MASK(c);
            if (mask & U_GC_M_MASK) t.basic[c] |= kMark;
            if (!(mask & kTakesNoMarks)) t.basic[c] |= kTakesMarks;
        }
        return t;
    }();
    return table;
}

inline std::uint8_t Flags(const Table& table, char32_t cp) {
    if (cp < 0x10000) return table.basic[cp];
    const std::uint32_t mask = U_GET_GC_MASK(static_cast<UChar32>(cp));
    return static_cast<std::uint8_t>(((mask & U_GC_M_MASK) ? kMark : 0) | ((mask & kTakesNoMarks) ? 0 : kTakesMarks));
}

[[noreturn]] void IllFormed(const char* paramName) {
    throw ArgumentException("The text holds a lone surrogate or is not well-formed UTF-8.", paramName);
}

constexpr bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Decodes one code point at p (p < end); answers its length in bytes, 0 when the bytes
// there are not well-formed UTF-8 (overlong forms, surrogates, beyond U+10FFFF, cut off).
inline int Decode(const unsigned char* p, const unsigned char* end, char32_t& cp) {
    const unsigned char b0 = p[0];
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    const auto left = end - p;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        if (left < 2 || !IsContinuation(p[1])) return 0;
        cp = (char32_t(b0 & 0x1F) << 6) | (p[1] & 0x3F);
        return 2;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        if (left < 3 || !IsContinuation(p[1]) || !IsContinuation(p[2])) return 0;
        if (b0 == 0xE0 && p[1] < 0xA0) return 0;   // overlong
        if (b0 == 0xED && p[1] >= 0xA0) return 0;  // surrogate
        cp = (char32_t(b0 & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        if (left < 4 || !IsContinuation(p[1]) || !IsContinuation(p[2]) || !IsContinuation(p[3])) return 0;
        if (b0 == 0xF0 && p[1] < 0x90) return 0;  // overlong
        if (b0 == 0xF4 && p[1] >= 0x90) return 0;  // beyond U+10FFFF
        cp = (char32_t(b0 & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) | (char32_t(p[2] & 0x3F) << 6) |
             (p[3] & 0x3F);
        return 4;
    }
    return 0;
}

// Walks the text elements of a text, decoding each code point once.
class ElementWalker {
public:
    ElementWalker(std::string_view text, const Table& table, const char* paramName)
        : p_(reinterpret_cast<const unsigned char*>(text.data())), end_(p_ + text.size()), table_(table),
          paramName_(paramName) {}

    bool AtEnd() const { return p_ >= end_; }
    const unsigned char* Position() const { return p_; }

    // Steps over the next element and answers whether it is an emoji.
    bool NextIsEmoji() {
        const unsigned char* start = p_;
        char32_t first;
        std::uint8_t flags;
        if (pending_) {
            first = pendingCp_;
            flags = pendingFlags_;
            p_ += pendingLength_;
            pending_ = false;
        } else {
            const int length = Decode(p_, end_, first);
            if (length == 0) IllFormed(paramName_);
            p_ += length;
            flags = first < 0x80 ? table_.basic[first] : Flags(table_, first);
        }
        if (flags & kTakesMarks) {
            // ASCII is never a mark, which ends most elements at once.
            while (p_ < end_ && *p_ >= 0x80) {
                char32_t next;
                const int length = Decode(p_, end_, next);
                if (length == 0) IllFormed(paramName_);
                const std::uint8_t nextFlags = Flags(table_, next);
                if (!(nextFlags & kMark)) {
                    pending_ = true;
                    pendingCp_ = next;
                    pendingLength_ = length;
                    pendingFlags_ = nextFlags;
                    break;
                }
                p_ += length;
            }
        }
        return (p_ - start) > 3 || (flags & kMember);
    }

private:
    const unsigned char* p_;
    const unsigned char* end_;
    const Table& table_;
    const char* paramName_;
    bool pending_ = false;
    char32_t pendingCp_ = 0;
    int pendingLength_ = 0;
    std::uint8_t pendingFlags_ = 0;
};

}  // namespace

const std::vector<char32_t>& EmojiExtensions::EmojiList() { return EmojiTable().members; }

bool EmojiExtensions::IsEmoji(std::string_view ch) {
    if (ch.empty()) throw ArgumentException("The text element is empty.", "ch");
    const auto* p = reinterpret_cast<const unsigned char*>(ch.data());
    const auto* end = p + ch.size();
    char32_t first = 0;
    for (const auto* q = p; q < end;) {
        char32_t cp;
        const int length = Decode(q, end, cp);
        if (length == 0) IllFormed("ch");
        if (q == p) first = cp;
        q += length;
    }
    return ch.size() > 3 || (EmojiTable().basic[first] & kMember);
}

bool EmojiExtensions::HasEmoji(std::string_view source) {
    ElementWalker walker(source, EmojiTable(), "source");
    while (!walker.AtEnd()) {
        if (walker.NextIsEmoji()) return true;
    }
    return false;
}

std::string EmojiExtensions::RejectEmoji(std::string_view source) {
    ElementWalker walker(source, EmojiTable(), "source");
    std::string kept;
    kept.reserve(source.size());
    const auto* begin = reinterpret_cast<const unsigned char*>(source.data());
    // Runs of kept elements are copied at once.
    const unsigned char* run = begin;
    while (!walker.AtEnd()) {
        const unsigned char* element = walker.Position();
        if (walker.NextIsEmoji()) {
            kept.append(source.data() + (run - begin), static_cast<std::size_t>(element - run));
            run = walker.Position();
        }
    }
    kept.append(source.data() + (run - begin), static_cast<std::size_t>(walker.Position() - run));
    return kept;
}

}  // namespace Pallex
