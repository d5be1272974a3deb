/*
 * Pins the translation of Windows time zone ids into Olson names, with GMT for an unknown id and
 * an exception for an empty one.
 */
#include "framework/tables/OlsonMapper.h"

#include <gtest/gtest.h>

#include "framework/core/Exceptions.h"

namespace Pallex {
namespace {

TEST(OlsonMapperTest, FindTranslatesKnownIdsAndFallsBackToGmt) {
    struct Case {
        const char* windowsId;
        const char* expected;
    };
    // Etc names count their sign the other way round, so UTC-11 becomes Etc/GMT+11. Lower case or
    // a trailing space makes an id unknown, as matching is exact. Unknown ids get the same answer
    // as UTC, so the result alone doesn't tell them apart.
    const Case cases[] = {
        {"Tokyo Standard Time", "Asia/Tokyo"},
        {"Pacific Standard Time (Mexico)", "America/Santa_Isabel"},
        {"Dateline Standard Time", "Etc/GMT+12"},
        {"UTC-11", "Etc/GMT+11"},
        {"UTC+13", "Etc/GMT-13"},
        {"India Standard Time", "Asia/Calcutta"},
        {"Nepal Standard Time", "Asia/Katmandu"},
        {"Pacific Standard Time", "America/Los_Angeles"},
        {"Chatham Islands Standard Time", "Pacific/Chatham"},
        {"UTC", "Etc/GMT"},
        {"tokyo standard time", "Etc/GMT"},
        {"Tokyo Standard Time ", "Etc/GMT"},
        {"Mars Standard Time", "Etc/GMT"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OlsonMapper::Find(c.windowsId), c.expected) << c.windowsId;
    }
    EXPECT_EQ(OlsonMapper::Count(), 137u);
}

TEST(OlsonMapperTest, EmptyIdIsAnArgumentNullError) {
    try {
        OlsonMapper::Find("");
        FAIL() << "no error";
    } catch (const ArgumentNullException& e) {
        // The whole message is expected in the parameter name, not just timeZoneId.
        EXPECT_EQ(e.ParamName(), "timeZoneId was null. timeZoneId:");
    }
}

}  // namespace
}  // namespace Pallex
