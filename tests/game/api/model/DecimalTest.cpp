/*
 * Checks a decimal number type through its text form: parsing and printing, equality with hashing,
 * and conversion to and from 64-bit integers. Trailing zeros survive printing but must not affect
 * equality or the hash.
 */
#include "game/api/model/records/Decimal.h"

#include <gtest/gtest.h>

namespace Wamelo::Records {
namespace {

TEST(Decimal, ParsesJsonNumbersKeepingTheirScale) {
    struct Case {
        const char* text;
        const char* printed;  // null: not a number, or out of range
    };
    // An exponent shifts the scale: "2.50E+1" has two places, loses one and prints "25.0", while
    // "1e2" has none to lose and grows to "100". The largest value is 2^96 - 1, so one more is
    // rejected, whereas a value too small for 28 places becomes zero.
    const Case cases[] = {
        {"0", "0"},
        {"-0", "0"},
        {"3", "3"},
        {"3.0", "3.0"},
        {"-12.345", "-12.345"},
        {"0.05", "0.05"},
        {"1e2", "100"},
        {"1.5e-3", "0.0015"},
        {"2.50E+1", "25.0"},
        {"79228162514264337593543950335", "79228162514264337593543950335"},
        {"0.12345678901234567890123456789", "0.1234567890123456789012345679"},  // rounded to 28 places
        {"1e-40", "0.0000000000000000000000000000"},
        {"79228162514264337593543950336", nullptr},
        {"1e29", nullptr},
        {"", nullptr},
        {"-", nullptr},
        {"1.2.3", nullptr},
        {"1e", nullptr},
        {"abc", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto d = Decimal::Parse(c.text);
        if (c.printed == nullptr) {
            EXPECT_FALSE(d.has_value());
        } else {
            ASSERT_TRUE(d.has_value());
            EXPECT_EQ(d->ToString(), c.printed);
        }
    }
}

TEST(Decimal, EqualValuesAreEqualAndHashAlike) {
    // Both texts must parse, since the results are dereferenced unchecked.
    const auto same = [](const char* a, const char* b) {
        const Decimal x = *Decimal::Parse(a);
        const Decimal y = *Decimal::Parse(b);
        return x == y && x.GetHashCode() == y.GetHashCode();
    };
    EXPECT_TRUE(same("1", "1.0"));
    EXPECT_TRUE(same("3", "3.000"));
    EXPECT_TRUE(same("0", "-0.00"));
    EXPECT_TRUE(same("-2.5", "-2.50"));
    EXPECT_FALSE(*Decimal::Parse("2.5") == *Decimal::Parse("-2.5"));
    EXPECT_FALSE(*Decimal::Parse("1.01") == *Decimal::Parse("1.1"));
    EXPECT_EQ(Decimal(-7), *Decimal::Parse("-7.0"));
    // Conversion drops the fraction toward zero; rounding down would give -8.
    EXPECT_EQ(Decimal::Parse("-7.9")->ToInt64(), -7);
    // The magnitude 2^63 does not fit a signed 64-bit integer, so negating it there would
    // overflow.
    EXPECT_EQ(Decimal(INT64_MIN).ToString(), "-9223372036854775808");
}

}  // namespace
}  // namespace Wamelo::Records
