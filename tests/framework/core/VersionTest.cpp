/*
 * Checks a version of up to four numbers together with the text it prints. Comparison, equality
 * and hash use the numbers alone, so versions with different texts can be equal. Parsing does not
 * throw for any of the texts tried here: a part that cannot be read counts as 0.
 */
#include "framework/core/Version.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace Pallex {
namespace {

TEST(Version, ConstructorsFormTheTextFromTheNumbersGiven) {
    EXPECT_EQ(Version(1).ToString(), "1");
    EXPECT_EQ(Version(1, 2).ToString(), "1.2");
    EXPECT_EQ(Version(1, 2, 3).ToString(), "1.2.3");
    EXPECT_EQ(Version(1, 2, 3, 4).ToString(), "1.2.3.4");
    // A text given to the constructor is printed as it is and is not derived from the numbers.
    const Version custom(1, 2, 0, 0, "1.2-beta");
    EXPECT_EQ(custom.ToString(), "1.2-beta");
    EXPECT_EQ(custom.Revision(), 0);
}

TEST(Version, OfParsesUpToFourPartsAndReformsTheText) {
    struct Case {
        const char* text;
        int major, minor, revision, build;
        const char* formed;
    };
    // The formed text has as many parts as were read, at most four: "1.2.3.4.5" loses its last. A
    // colon separates like a dot, and blanks and signs around a number are accepted. An empty
    // part, one with letters or one too large for an int becomes 0, so "1..2" forms "1.0.2" and
    // "10.0.1a" forms "10.0.0".
    const Case cases[] = {
        {"7", 7, 0, 0, 0, "7"},
        {"1.2.3.4.5", 1, 2, 3, 4, "1.2.3.4"},
        {"1:02", 1, 2, 0, 0, "1.2"},
        {"1.x", 1, 0, 0, 0, "1.0"},
        {"", 0, 0, 0, 0, "0"},
        {" 3 .+4. -5", 3, 4, -5, 0, "3.4.-5"},
        {"1..2", 1, 0, 2, 0, "1.0.2"},
        {"99999999999.1", 0, 1, 0, 0, "0.1"},
        {"10.0.1a", 10, 0, 0, 0, "10.0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Version v = Version::Of(c.text);
        EXPECT_EQ(v.Major(), c.major);
        EXPECT_EQ(v.Minor(), c.minor);
        EXPECT_EQ(v.Revision(), c.revision);
        EXPECT_EQ(v.Build(), c.build);
        EXPECT_EQ(v.ToString(), c.formed);
    }
}

TEST(Version, OrderIsNumericPartByPart) {
    EXPECT_LT(Version::Of("10.0"), Version::Of("10.0.1"));
    EXPECT_LT(Version::Of("9"), Version::Of("10"));
    // Parts compare as numbers from the left: 10 beats 9 in the second part, so the later nines do
    // not matter.
    EXPECT_LT(Version::Of("1.9.9.9"), Version::Of("1.10"));
    EXPECT_GT(Version::Of("2.0.0.1"), Version::Of("2"));
    EXPECT_LE(Version::Of("1.2"), Version::Of("1.2.0.0"));
    EXPECT_GE(Version::Of("1.2"), Version::Of("1.2.0.0"));
    EXPECT_FALSE(Version::Of("1.2") < Version::Of("1.2.0.0"));
}

TEST(Version, EqualityIgnoresTheTextAndParsesStrings) {
    const Version a = Version::Of("1.2");
    const Version b = Version::Of("1.2.0.0");
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_NE(a.ToString(), b.ToString());
    // Equal versions must hash alike, or the set lookup at the end of this test could not find b
    // through a.
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_TRUE(a.Equals("1.2.0"));
    EXPECT_FALSE(a.Equals("1.3"));
    // Values of other types and null compare as unequal and do not throw.
    EXPECT_FALSE(a.Equals(42));
    EXPECT_FALSE(a.Equals(nullptr));
    EXPECT_FALSE(a.Equals(static_cast<const Version*>(nullptr)));
    EXPECT_TRUE(a != Version(1, 2, 1));

    std::unordered_set<Version> set{a};
    EXPECT_EQ(set.count(b), 1u);
}

}  // namespace
}  // namespace Pallex
