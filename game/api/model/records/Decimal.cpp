/*
 * Turns text and integers into a sign, a coefficient and a scale, the value being the coefficient
 * divided by ten to the scale, and back again. Parse gathers and rounds the digits as text and
 * packs them into the two words last. The readers join the words again through Coefficient. Scale
 * survives parsing and printing, while equality and hashing first strip it with Normalize, so
 * those two have to change together.
 */
#include "game/api/model/records/Decimal.h"

#include <algorithm>
#include <limits>

namespace Wamelo::Records {
namespace {

__extension__ typedef unsigned __int128 U128;

// 2^96 - 1 has 29 decimal digits, which is where the limits of 29 in Parse come from.
constexpr U128 kMaxCoefficient = (static_cast<U128>(1) << 96) - 1;

U128 Coefficient(std::uint64_t lo, std::uint32_t hi) { return (static_cast<U128>(hi) << 64) | lo; }

// The coefficient with trailing zeros removed and the scale lowered to match.
void Normalize(U128& c, int& scale) {
    // 150 at scale 2 becomes 15 at scale 1. Stopping at scale 0 leaves the zeros of an integer
    // such as 100 alone.
    while (scale > 0 && c % 10 == 0) {
        c /= 10;
        --scale;
    }
}

}  // namespace

Decimal::Decimal(std::int64_t value) {
    negative_ = value < 0;
    // Negating the smallest int64 directly would overflow, so one is added before the negation and
    // again afterwards as unsigned.
    const std::uint64_t magnitude =
        negative_ ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
    lo_ = magnitude;
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::string digits;  // significant digits, integer part then fraction
    int fractionDigits = 0;
    bool anyDigit = false;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
        anyDigit = true;
        if (!digits.empty() || text[i] != '0') digits.push_back(text[i]);
    }
    if (i < n && text[i] == '.') {
        ++i;
        for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
            anyDigit = true;
            if (!digits.empty() || text[i] != '0') digits.push_back(text[i]);
            ++fractionDigits;
            if (fractionDigits > 4096) return std::nullopt;
        }
    }
    if (!anyDigit) return std::nullopt;
    long exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < n && (text[i] == '-' || text[i] == '+')) expNegative = text[i++] == '-';
        bool expDigit = false;
        for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
            expDigit = true;
            // The cap prevents overflow, while the loop still consumes the remaining digits so
            // that the end-of-text check holds.
            if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
        }
        if (!expDigit) return std::nullopt;
        if (expNegative) exponent = -exponent;
    }
    if (i != n) return std::nullopt;

    // The digits count fractionDigits places after the point, shifted by the exponent. Leading
    // zeros of the fraction were dropped from `digits` but still count in fractionDigits.
    long scale = fractionDigits - exponent;
    Decimal result;
    result.negative_ = negative;
    // "-0" keeps negative_ set; IsNegative hides it, so it prints as "0".
    if (digits.empty()) {  // zero keeps its scale within the range, as 0.00 does
        result.scale_ = static_cast<std::uint8_t>(std::clamp<long>(scale, 0, MaxScale));
        return result;
    }
    // A negative scale means missing zeros: "12e3" has scale -3 and becomes "12000" at scale 0.
    // The width is tested first, so a huge exponent never builds a huge string.
    if (scale < 0) {
        if (static_cast<long>(digits.size()) - scale > 29) return std::nullopt;
        digits.append(static_cast<std::size_t>(-scale), '0');
        scale = 0;
    }
    // Drop digits from the right (rounding) until the scale and the width fit.
    auto tooWide = [&] {
        // Longer strings stop here, before the sum below could overflow 128 bits.
        if (digits.size() > 29) return true;
        U128 c = 0;
        for (char d : digits) c = c * 10 + static_cast<unsigned>(d - '0');
        return c > kMaxCoefficient;
    };
    while (scale > MaxScale || tooWide()) {
        // With no decimal places left to drop, the integer part itself is too large.
        if (scale == 0) return std::nullopt;
        const bool roundUp = digits.back() >= '5';
        digits.pop_back();
        --scale;
        if (roundUp) {
            std::size_t k = digits.size();
            while (k > 0 && digits[k - 1] == '9') digits[--k] = '0';
            // The carry ran past the first digit, or no digit was left: "995" becomes "100", and a
            // lone "5" becomes "1".
            if (k == 0)
                digits.insert(digits.begin(), '1');
            else
                ++digits[k - 1];
        }
        if (digits.empty()) {  // every digit lay below the smallest place
            result.scale_ = static_cast<std::uint8_t>(std::min<long>(scale, MaxScale));
            return result;
        }
    }
    U128 c = 0;
    for (char d : digits) c = c * 10 + static_cast<unsigned>(d - '0');
    result.lo_ = static_cast<std::uint64_t>(c);
    result.hi_ = static_cast<std::uint32_t>(c >> 64);
    result.scale_ = static_cast<std::uint8_t>(scale);
    return result;
}

std::string Decimal::ToString() const {
    U128 c = Coefficient(lo_, hi_);
    std::string digits;
    // Digits come out lowest first, and zero still yields one. Padding past the scale supplies the
    // leading zeros: 15 at scale 4 gives "51000", reversed and pointed "0.0015".
    do {
        digits.push_back(static_cast<char>('0' + static_cast<int>(c % 10)));
        c /= 10;
    } while (c != 0);
    while (digits.size() <= scale_) digits.push_back('0');
    std::reverse(digits.begin(), digits.end());
    if (scale_ > 0) digits.insert(digits.end() - scale_, '.');
    if (IsNegative()) digits.insert(digits.begin(), '-');
    return digits;
}

std::int64_t Decimal::ToInt64() const noexcept {
    U128 c = Coefficient(lo_, hi_);
    // Dividing the magnitude before applying the sign truncates toward zero, so -1.9 gives -1.
    for (int s = 0; s < scale_; ++s) c /= 10;
    constexpr auto kMax = static_cast<U128>(std::numeric_limits<std::int64_t>::max());
    if (IsNegative())
        return c > kMax ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(c);
    return c > kMax ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(c);
}

std::int32_t Decimal::GetHashCode() const noexcept {
    // Zeros of either sign compare equal, so they must leave before the sign is mixed in.
    if (IsZero()) return 0;
    U128 c = Coefficient(lo_, hi_);
    int scale = scale_;
    Normalize(c, scale);
    std::uint64_t h =
        static_cast<std::uint64_t>(c) ^ static_cast<std::uint64_t>(c >> 64) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint64_t>(scale) << 56;
    if (negative_) h = ~h;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(h ^ (h >> 32)));
}

bool operator==(const Decimal& a, const Decimal& b) noexcept {
    if (a.IsZero() || b.IsZero()) return a.IsZero() && b.IsZero();
    if (a.negative_ != b.negative_) return false;
    U128 ca = Coefficient(a.lo_, a.hi_);
    U128 cb = Coefficient(b.lo_, b.hi_);
    int sa = a.scale_;
    int sb = b.scale_;
    // Once normalized, equal values share one coefficient and scale: 1.0, stored as 10 at scale 1,
    // becomes 1 at scale 0.
    Normalize(ca, sa);
    Normalize(cb, sb);
    return sa == sb && ca == cb;
}

}  // namespace Wamelo::Records
