#include "game/api/model/records/Utf8.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define WAMELO_UTF8_SSSE3 1
#endif

namespace Wamelo::Records::Detail {
namespace {

// One sequence at a time: each sequence is decoded and its value checked, which rules out
// overlong forms, surrogates and values above U+10FFFF without a case per lead byte.
bool ValidScalar(const unsigned char* p, const unsigned char* end) noexcept {
    while (p != end) {
        const unsigned lead = *p;
        if (lead < 0x80) {
            ++p;
            while (end - p >= 8) {
                std::uint64_t word;
                std::memcpy(&word, p, sizeof word);
                if ((word & 0x8080808080808080u) != 0) break;
                p += 8;
            }
            continue;
        }
        const std::ptrdiff_t left = end - p;
        if ((lead & 0xF0) == 0xE0) {
            if (left < 3) return false;
            const unsigned b1 = p[1];
            const unsigned b2 = p[2];
            if (((b1 & 0xC0) != 0x80) | ((b2 & 0xC0) != 0x80)) return false;
            const unsigned value = ((lead & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F);
            if ((value < 0x800) | ((value & 0xF800) == 0xD800)) return false;
            p += 3;
        } else if ((lead & 0xE0) == 0xC0) {
            if (left < 2 || lead < 0xC2 || (p[1] & 0xC0) != 0x80) return false;
            p += 2;
        } else if ((lead & 0xF8) == 0xF0) {
            if (left < 4) return false;
            const unsigned b1 = p[1];
            const unsigned b2 = p[2];
            const unsigned b3 = p[3];
            if (((b1 & 0xC0) != 0x80) | ((b2 & 0xC0) != 0x80) | ((b3 & 0xC0) != 0x80)) return false;
            const unsigned value =
                ((lead & 0x07) << 18) | ((b1 & 0x3F) << 12) | ((b2 & 0x3F) << 6) | (b3 & 0x3F);
            if ((value < 0x10000) | (value > 0x10FFFF)) return false;
            p += 4;
        } else {
            return false;  // a continuation byte without a lead, or a lead no character has
        }
    }
    return true;
}

#ifdef WAMELO_UTF8_SSSE3

// Sixteen bytes at a time, by table look-ups on the high and low halves of each byte and of
// the byte before it. Every rule of well-formed UTF-8 is a flag: a byte pair breaks a rule
// when all three look-ups carry its flag. The flags:
constexpr std::uint8_t kTooShort = 1 << 0;      // a lead or ASCII byte where a continuation must be
constexpr std::uint8_t kTooLong = 1 << 1;       // a continuation after an ASCII byte
constexpr std::uint8_t kOverlong3 = 1 << 2;     // E0 followed by 80..9F
constexpr std::uint8_t kTooLarge = 1 << 3;      // F4 followed by 90..BF, or F5..FF
constexpr std::uint8_t kSurrogate = 1 << 4;     // ED followed by A0..BF
constexpr std::uint8_t kOverlong2 = 1 << 5;     // C0 or C1
constexpr std::uint8_t kTooLarge1000 = 1 << 6;  // F5..FF followed by 80..8F
constexpr std::uint8_t kOverlong4 = 1 << 6;     // F0 followed by 80..8F
constexpr std::uint8_t kTwoConts = 1 << 7;      // a continuation after a continuation
// The flags that depend on the first byte's high half only, kept for every low half.
constexpr std::uint8_t kCarry = kTooShort | kTooLong | kTwoConts;

__attribute__((target("ssse3"))) inline __m128i Lookup(__m128i table, __m128i nibbles) {
    return _mm_shuffle_epi8(table, nibbles);
}

// Flags of the pairs (previous byte, byte) that break a rule by themselves.
__attribute__((target("ssse3"))) inline __m128i PairErrors(__m128i input, __m128i prev1) {
    const __m128i lowNibble = _mm_set1_epi8(0x0F);
    const __m128i byte1High = _mm_setr_epi8(
        // 0_______ ASCII: a continuation after it is too long
        kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong,
        // 10______ continuation
        kTwoConts, kTwoConts, kTwoConts, kTwoConts,
        // 1100____ two-byte lead
        static_cast<char>(kTooShort | kOverlong2),
        // 1101____
        kTooShort,
        // 1110____ three-byte lead
        static_cast<char>(kTooShort | kOverlong3 | kSurrogate),
        // 1111____ four-byte lead
        static_cast<char>(kTooShort | kTooLarge | kTooLarge1000 | kOverlong4));
    const __m128i byte1Low =
        _mm_setr_epi8(static_cast<char>(kCarry | kOverlong3 | kOverlong2 | kOverlong4),  // ____0000
                      static_cast<char>(kCarry | kOverlong2),                            // ____0001
                      kCarry, kCarry,                                                    // ____001_
                      static_cast<char>(kCarry | kTooLarge),                             // ____0100
                      static_cast<char>(kCarry | kTooLarge | kTooLarge1000),             // ____0101
                      static_cast<char>(kCarry | kTooLarge | kTooLarge1000),
                      static_cast<char>(kCarry | kTooLarge | kTooLarge1000),
                      static_cast<char>(kCarry | kTooLarge | kTooLarge1000),
                      static_cast<char>(kCarry | kTooLarge | kTooLarge1000),
                      static_cast<char>(kCarry | kTooLarge | kTooLarge1000),
                      static_cast<char>(kCarry | kTooLarge | kTooLarge1000),
                      static_cast<char>(kCarry | kTooLarge | kTooLarge1000),
                      static_cast<char>(kCarry | kTooLarge | kTooLarge1000 | kSurrogate),  // ____1101
                      static_cast<char>(kCarry | kTooLarge | kTooLarge1000),
                      static_cast<char>(kCarry | kTooLarge | kTooLarge1000));
    const __m128i byte2High = _mm_setr_epi8(
        // 0_______ ASCII
        kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort,
        // 1000____
        static_cast<char>(kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge1000 | kOverlong4),
        // 1001____
        static_cast<char>(kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge),
        // 101_____
        static_cast<char>(kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge),
        static_cast<char>(kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge),
        // 11______ a lead
        kTooShort, kTooShort, kTooShort, kTooShort);
    const __m128i prevHigh = _mm_and_si128(_mm_srli_epi16(prev1, 4), lowNibble);
    const __m128i prevLow = _mm_and_si128(prev1, lowNibble);
    const __m128i inHigh = _mm_and_si128(_mm_srli_epi16(input, 4), lowNibble);
    return _mm_and_si128(_mm_and_si128(Lookup(byte1High, prevHigh), Lookup(byte1Low, prevLow)),
                         Lookup(byte2High, inHigh));
}

// The errors of a block, given the block before it.
__attribute__((target("ssse3"))) inline __m128i BlockErrors(__m128i input, __m128i previous) {
    const __m128i prev1 = _mm_alignr_epi8(input, previous, 15);
    const __m128i pairs = PairErrors(input, prev1);
    // Bytes two or three places after a three- or four-byte lead must be continuations, and
    // only those may follow a continuation: the pair look-up flags every continuation after a
    // continuation (kTwoConts, the top bit), so the two must agree exactly.
    const __m128i prev2 = _mm_alignr_epi8(input, previous, 14);
    const __m128i prev3 = _mm_alignr_epi8(input, previous, 13);
    const __m128i third = _mm_subs_epu8(prev2, _mm_set1_epi8(static_cast<char>(0xE0 - 0x80)));
    const __m128i fourth = _mm_subs_epu8(prev3, _mm_set1_epi8(static_cast<char>(0xF0 - 0x80)));
    const __m128i mustContinue =
        _mm_and_si128(_mm_or_si128(third, fourth), _mm_set1_epi8(static_cast<char>(0x80)));
    return _mm_xor_si128(mustContinue, pairs);
}

// Bytes at the end of a block that start a sequence it does not finish.
__attribute__((target("ssse3"))) inline __m128i Unfinished(__m128i input) {
    const __m128i limits =
        _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, static_cast<char>(0xF0 - 1),
                      static_cast<char>(0xE0 - 1), static_cast<char>(0xC0 - 1));
    return _mm_subs_epu8(input, limits);
}

__attribute__((target("ssse3"))) bool ValidSsse3(const unsigned char* p, std::size_t length) noexcept {
    __m128i previous = _mm_setzero_si128();
    __m128i error = _mm_setzero_si128();
    __m128i unfinished = _mm_setzero_si128();
    std::size_t i = 0;
    for (; i + 16 <= length; i += 16) {
        const __m128i input = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        if (_mm_movemask_epi8(input) == 0) {
            error = _mm_or_si128(error, unfinished);  // ASCII cannot finish a sequence
            unfinished = _mm_setzero_si128();
        } else {
            error = _mm_or_si128(error, BlockErrors(input, previous));
            unfinished = Unfinished(input);
        }
        previous = input;
    }
    // The rest, padded with zeros: a sequence the text leaves unfinished then meets a byte
    // that cannot continue it.
    alignas(16) unsigned char last[16] = {};
    std::memcpy(last, p + i, length - i);
    const __m128i input = _mm_load_si128(reinterpret_cast<const __m128i*>(last));
    error = _mm_or_si128(error, BlockErrors(input, previous));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(error, _mm_setzero_si128())) == 0xFFFF;
}

bool HasSsse3() noexcept {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}

#endif

}  // namespace

bool IsValidUtf8(const char* text, std::size_t length) noexcept {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    // ASCII first, eight bytes at a time: keys and many texts hold nothing else. Where it
    // ends, a sequence starts.
    std::size_t i = 0;
    for (std::uint64_t word; i + 8 <= length; i += 8) {
        std::memcpy(&word, p + i, sizeof word);
        if ((word & 0x8080808080808080u) != 0) break;
    }
    while (i != length && p[i] < 0x80) ++i;
    if (i == length) return true;
#ifdef WAMELO_UTF8_SSSE3
    if (length - i >= 16 && HasSsse3()) return ValidSsse3(p + i, length - i);
#endif
    return ValidScalar(p + i, p + length);
}

}  // namespace Wamelo::Records::Detail
