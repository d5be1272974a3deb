/*
 * Pins the country table and its two lookups, by LCID and by alpha-3 code. The first tests walk
 * the whole table for order, naming and consistency, then chosen rows and per-country counts fix
 * the contents. The lookup tests give a default that no row holds, so a fallback can't be mistaken
 * for a hit.
 */
#include "framework/tables/CountryCode.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

namespace Pallex {
namespace {

TEST(CountryCodeTest, MembersRunInAscendingLcidOrderFromSaudiArabiaToLatinAmerica) {
    const auto members = CountryCode::Members();
    ASSERT_EQ(members.size(), 243u);
    EXPECT_EQ(members.front(), &CountryCode::SA1025);
    EXPECT_EQ(members.back(), &CountryCode::LatinAmerica22538);
    // Strictly ascending values also rule out two members with the same LCID.
    for (std::size_t i = 1; i < members.size(); ++i) {
        EXPECT_LT(members[i - 1]->Value(), members[i]->Value()) << members[i]->Name();
    }
}

TEST(CountryCodeTest, NamesAreTheAlpha2CodeAndLcidAndOneCountryHasOneAlpha3Code) {
    std::map<std::string, std::string> alpha3ByAlpha2;
    for (const Enumeration* base : CountryCode::Members()) {
        const auto& member = static_cast<const CountryCode&>(*base);
        EXPECT_EQ(member.Lcid(), member.Value());
        EXPECT_FALSE(member.Iso3166P1Alpha3().empty()) << member.Name();
        // The regions 029 and 419 have three-digit codes and names built on a word, such as
        // Caribbean9225, so the naming rule is checked for two-letter codes alone.
        if (member.Iso3166P1Alpha2().size() == 2) {
            EXPECT_EQ(member.Name(), member.Iso3166P1Alpha2() + std::to_string(member.Lcid()));
        }
        // emplace keeps the first alpha-3 code stored for a country and hands it back for later
        // rows. CS2074 stores SCG, and CS3098 is then compared with that SCG.
        const auto [it, added] = alpha3ByAlpha2.emplace(member.Iso3166P1Alpha2(), member.Iso3166P1Alpha3());
        EXPECT_EQ(it->second, member.Iso3166P1Alpha3()) << member.Name();
    }
}

TEST(CountryCodeTest, TellingRowsHoldTheirWholeRecord) {
    struct Row {
        const CountryCode* member;
        int lcid;
        const char* name;
        const char* alpha2;
        const char* alpha3;
    };
    const Row rows[] = {
        {&CountryCode::SA1025, 1025, "SA1025", "SA", "SAU"},
        {&CountryCode::US1033, 1033, "US1033", "US", "USA"},
        {&CountryCode::JP1041, 1041, "JP1041", "JP", "JPN"},
        {&CountryCode::TW1028, 1028, "TW1028", "TW", "TWN"},
        {&CountryCode::TJ1064, 1064, "TJ1064", "TJ", "TAJ"},
        {&CountryCode::CS2074, 2074, "CS2074", "CS", "SCG"},
        {&CountryCode::CS3098, 3098, "CS3098", "CS", "SCG"},
        {&CountryCode::RE8204, 8204, "RE8204", "RE", "REU"},
        {&CountryCode::RS9242, 9242, "RS9242", "RS", "SRB"},
        {&CountryCode::ME11290, 11290, "ME11290", "ME", "MNE"},
        {&CountryCode::CD9228, 9228, "CD9228", "CD", "COD"},
        {&CountryCode::Caribbean9225, 9225, "Caribbean9225", "029", "029"},
        {&CountryCode::LatinAmerica22538, 22538, "LatinAmerica22538", "419", "419"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.member->Lcid(), row.lcid);
        EXPECT_EQ(row.member->Name(), row.name);
        EXPECT_EQ(row.member->Iso3166P1Alpha2(), row.alpha2);
        EXPECT_EQ(row.member->Iso3166P1Alpha3(), row.alpha3);
        // Compares addresses: the lookup by value must return the very member object, not an equal
        // copy.
        EXPECT_EQ(Enumeration::FromValue<CountryCode>(row.lcid, nullptr), row.member);
    }
}

TEST(CountryCodeTest, SharedCountriesCountTheirMembers) {
    std::map<std::string, int> perCountry;
    for (const Enumeration* base : CountryCode::Members()) {
        ++perCountry[static_cast<const CountryCode&>(*base).Iso3166P1Alpha2()];
    }
    // Several LCIDs can share one country. An absent country would count as 0 here, since
    // operator[] creates the entry.
    EXPECT_EQ(perCountry["IN"], 16);
    EXPECT_EQ(perCountry["ZA"], 8);
}

TEST(CountryCodeTest, LcidLookupAnswersTheAlpha2CodeOrTheDefault) {
    const std::optional<std::string> fallback = "??";
    struct Case {
        int lcid;
        std::optional<std::string> expected;
    };
    // 1034 has no row although 3082 answers ES, so a lookup can't go by country or language. 22539
    // lies one past the last member, and 0 and -1 lie below the first.
    const Case cases[] = {
        {1041, "JP"}, {3082, "ES"}, {9225, "029"}, {22538, "419"}, {1025, "SA"},
        {1034, fallback}, {0, fallback}, {-1, fallback}, {22539, fallback},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CountryCode::LcidToIso3166P1Alpha2(c.lcid, fallback), c.expected) << c.lcid;
    }
    // The default may itself be absent and is then returned as such.
    EXPECT_EQ(CountryCode::LcidToIso3166P1Alpha2(1034, std::nullopt), std::nullopt);
}

TEST(CountryCodeTest, Alpha3LookupIsExactAndCaseSensitive) {
    const std::optional<std::string> fallback = "--";
    struct Case {
        std::optional<std::string> alpha3;
        std::optional<std::string> expected;
    };
    // The table spells Tajikistan TAJ, so TJK takes the default. JP and JPNX show that neither a
    // shorter nor a longer text matches JPN, and an absent code is answered with the default
    // rather than an error.
    const Case cases[] = {
        {"JPN", "JP"}, {"TAJ", "TJ"}, {"IND", "IN"}, {"SCG", "CS"}, {"029", "029"}, {"419", "419"},
        {"TJK", fallback}, {"jpn", fallback}, {"JP", fallback}, {"JPNX", fallback}, {"", fallback},
        {std::nullopt, fallback}, {"XYZ", fallback},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CountryCode::Iso3166P1Alpha3ToIso3166P1Alpha2(c.alpha3, fallback), c.expected)
            << c.alpha3.value_or("(absent)");
    }
}

}  // namespace
}  // namespace Pallex
