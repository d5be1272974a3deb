// A 128-bit decimal number (sign, 96-bit coefficient, scale 0..28), the one decimal kind the
// wire carries. Equality and hashing go by value: 1 and 1.0 are equal and hash alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Wamelo::Records {

class Decimal {
public:
    static constexpr int MaxScale = 28;

    constexpr Decimal() = default;
    Decimal(std::int64_t value);  // NOLINT(google-explicit-constructor): integers convert losslessly

    // A JSON number or its text form ("-12", "3.0", "1.5e-3"). Digits beyond the 28th decimal place
    // are rounded half away from zero; none when the text is not a number or the value is too large.
    static std::optional<Decimal> Parse(std::string_view text);

    // Digits with the value's own scale: 3.0 stays "3.0", 3 stays "3".
    std::string ToString() const;

    bool IsNegative() const noexcept { return negative_ && !IsZero(); }
    bool IsZero() const noexcept { return lo_ == 0 && hi_ == 0; }
    int Scale() const noexcept { return scale_; }
    // The integer part, truncated toward zero; saturates outside the 64-bit range.
    std::int64_t ToInt64() const noexcept;

    std::int32_t GetHashCode() const noexcept;
    friend bool operator==(const Decimal& a, const Decimal& b) noexcept;

private:
    // The coefficient as two words: 96 bits are used.
    std::uint64_t lo_ = 0;
    std::uint32_t hi_ = 0;
    std::uint8_t scale_ = 0;
    bool negative_ = false;
};

}  // namespace Wamelo::Records
