#include "game/api/client/ClientUtils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Wamelo::OpenApi::Client;
using testing::ElementsAre;

TEST(ClientUtilsTest, ParameterToStringOfEachKind) {
    EXPECT_EQ(ClientUtils::ParameterToString(true), "true");
    EXPECT_EQ(ClientUtils::ParameterToString(false), "false");
    EXPECT_EQ(ClientUtils::ParameterToString(200), "200");
    EXPECT_EQ(ClientUtils::ParameterToString(-7L), "-7");
    EXPECT_EQ(ClientUtils::ParameterToString(1.5), "1.5");
    EXPECT_EQ(ClientUtils::ParameterToString(std::optional<int>()), "");
    EXPECT_EQ(ClientUtils::ParameterToString(std::string("text as is")), "text as is");
    EXPECT_EQ(ClientUtils::ParameterToString(std::vector<int>{1, 2, 3}), "1,2,3");

    using namespace std::chrono;
    const DateTime when = sys_days{year{2024} / 1 / 2} + hours{3} + minutes{4} + seconds{5};
    EXPECT_EQ(ClientUtils::ParameterToString(when), "2024-01-02T03:04:05.0000000Z");
    EXPECT_EQ(ClientUtils::FormatDateTime(when + microseconds{1234567}, "o"), "2024-01-02T03:04:06.2345670Z");
    Configuration dateOnly;
    dateOnly.SetDateTimeFormat("yyyy-MM-dd");
    EXPECT_EQ(ClientUtils::ParameterToString(when, &dateOnly), "2024-01-02");
}

TEST(ClientUtilsTest, ParameterToMultiMapByCollectionFormat) {
    const auto multi = ClientUtils::ParameterToMultiMap("multi", "ids", std::vector<int>{1, 2});
    EXPECT_THAT(multi["ids"], ElementsAre("1", "2"));
    for (const std::string format : {"", "csv"}) {
        const auto joined = ClientUtils::ParameterToMultiMap(format, "ids", std::vector<int>{1, 2});
        EXPECT_THAT(joined["ids"], ElementsAre("1,2"));
    }
    const std::map<std::string, int> filter{{"a", 1}};
    EXPECT_THAT(ClientUtils::ParameterToMultiMap("deepObject", "filter", filter).Keys(), ElementsAre("filter[a]"));
    EXPECT_THAT(ClientUtils::ParameterToMultiMap("", "filter", filter)["a"], ElementsAre("1"));
    EXPECT_THAT(ClientUtils::ParameterToMultiMap("", "locale_id", 2)["locale_id"], ElementsAre("2"));
}

TEST(ClientUtilsTest, ContentTypeAcceptAndJsonMime) {
    EXPECT_EQ(ClientUtils::SelectHeaderContentType({}), std::nullopt);
    EXPECT_EQ(ClientUtils::SelectHeaderContentType({"text/plain", "application/vnd.x+json"}), "application/vnd.x+json");
    EXPECT_EQ(ClientUtils::SelectHeaderContentType({"text/plain", "image/png"}), "text/plain");
    EXPECT_EQ(ClientUtils::SelectHeaderAccept({}), std::nullopt);
    EXPECT_EQ(ClientUtils::SelectHeaderAccept({"text/plain", "APPLICATION/JSON"}), "application/json");
    EXPECT_EQ(ClientUtils::SelectHeaderAccept({"text/plain", "image/png"}), "text/plain,image/png");

    struct Case {
        std::string mime;
        bool json;
    };
    for (const Case& c : std::vector<Case>{{"application/json", true},
                                           {"application/json; charset=utf-8", true},
                                           {"APPLICATION/JSON", true},
                                           {"application/problem+json", true},
                                           {"application/json-patch+json", true},
                                           {"application/json \t", true},
                                           {"text/json", false},
                                           {"", false},
                                           {"  ", false},
                                           {"application/jsonx", false},
                                           {"a/b/c+json", false}}) {
        EXPECT_EQ(ClientUtils::IsJsonMime(c.mime), c.json) << c.mime;
    }
}

TEST(ClientUtilsTest, SanitizeFilenameAndBase64) {
    EXPECT_EQ(ClientUtils::SanitizeFilename("C:\\dir\\file.txt"), "file.txt");
    EXPECT_EQ(ClientUtils::SanitizeFilename("/dir/sub/file.txt"), "file.txt");
    EXPECT_EQ(ClientUtils::SanitizeFilename("dir/"), "");
    EXPECT_EQ(ClientUtils::SanitizeFilename("plain"), "plain");
    EXPECT_EQ(ClientUtils::Base64Encode("hi?"), "aGk/");
    EXPECT_EQ(ClientUtils::Base64Encode("h"), "aA==");
}

TEST(WebRequestPathBuilderTest, EscapesValuesButNotKeysAndDropsAnEmptyQuery) {
    WebRequestPathBuilder withPath("https://api.example", "/a/{id}/{id}");
    withPath.AddPathParameters({{"id", "x y/z"}});
    EXPECT_EQ(withPath.GetFullUri(), "https://api.example/a/x%20y%2Fz/x%20y%2Fz");

    WebRequestPathBuilder withQuery("http://h", "/q");
    HeaderMultimap query;
    query.Add("k", "1");
    query.Add("k", "2");
    query.Add("amp", "a&b=c");
    query.Add("utf", "\xE3\x81\x82~-._");
    query.Add("empty", "");
    withQuery.AddQueryParameters(query);
    EXPECT_EQ(withQuery.GetFullUri(), "http://h/q?k=1&k=2&amp=a%26b%3Dc&utf=%E3%81%82~-._&empty=");

    WebRequestPathBuilder bare("http://h/", "metadata/");
    bare.AddQueryParameters(HeaderMultimap{});
    EXPECT_EQ(bare.GetFullUri(), "http://h/metadata/");
}
