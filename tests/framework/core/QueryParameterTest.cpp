#include "framework/core/QueryParameter.h"

#include <gtest/gtest.h>

namespace Pallex {
namespace {

using Values = std::vector<std::string>;

TEST(QueryParameter, NamesKeepFirstInsertionOrderAndValuesRepeat) {
    QueryParameter q;
    q.AddParam("a", "1");
    q.AddParam("b", "x y");
    q.AddParam("a", "2");
    EXPECT_EQ(q.ToString(), "a=1&a=2&b=x%20y");
    EXPECT_EQ(q.ToQuery(), "?a=1&a=2&b=x%20y");

    q.AddParam("c", "1", {"1", "2"});
    EXPECT_EQ(q.GetParams("c"), (Values{"1", "1", "2"}));
    EXPECT_EQ(q.GetParam("a"), "1");
}

TEST(QueryParameter, EmptySetWritesNothing) {
    const QueryParameter q;
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_EQ(q.ToString(), "");
    EXPECT_EQ(q.ToQuery(), "");
}

TEST(QueryParameter, NotEscapedNamesAreWrittenAsTheyStand) {
    QueryParameter q;
    q.AddParam("cb", "a,b");
    q.AddParam("scope", "openid+profile");
    q.AddParam("e d", "a,b");
    q.AddNotEscapeParameterKeys("cb");
    q.AddNotEscapeParameterKeys("scope");
    q.AddNotEscapeParameterKeys("cb");
    EXPECT_EQ(q.ToString(), "cb=a,b&scope=openid+profile&e%20d=a%2cb");
    EXPECT_EQ(q.GetAllotEscapeParameterKeys(), (Values{"cb", "scope"}));
    auto copy = q.GetAllotEscapeParameterKeys();
    copy.clear();
    EXPECT_EQ(q.GetAllotEscapeParameterKeys().size(), 2u);
}

TEST(QueryParameter, ParseQuerySegments) {
    const QueryParameter q = QueryParameter::ParseQuery("?a=1&b=%20x&c=&d");
    EXPECT_EQ(q.GetParams("a"), Values{"1"});
    EXPECT_EQ(q.GetParam("b"), " x");
    EXPECT_EQ(q.GetParams("c"), Values{""});
    EXPECT_EQ(q.GetParams("d"), Values{""});
    EXPECT_EQ(q.ToString(), "a=1&b=%20x&c=&d=");

    EXPECT_EQ(QueryParameter::ParseQuery("a=1&&b=2").ToString(), "a=1&b=2");
    EXPECT_EQ(QueryParameter::ParseQuery("k=v=w").GetParams("k"), Values{"v"});
    EXPECT_EQ(QueryParameter::ParseQuery("=v&x=1&=").ToString(), "x=1");
    EXPECT_EQ(QueryParameter::ParseQuery("p=a+b").GetParam("p"), "a+b");
    EXPECT_EQ(QueryParameter::ParseQuery("??a=1").GetParams("?a"), Values{"1"});
    EXPECT_TRUE(QueryParameter::ParseQuery("").IsEmpty());
    EXPECT_TRUE(QueryParameter::ParseQuery(static_cast<const char*>(nullptr)).IsEmpty());
    EXPECT_TRUE(QueryParameter::ParseQuery("?").IsEmpty());
}

TEST(QueryParameter, RoundTripThroughParse) {
    QueryParameter q;
    q.AddParam("name", "T\xc3\xa9st & more=yes");
    q.AddParam("multi", "1", {"2", "~x_y-z."});
    q.AddParam("empty", "");
    const QueryParameter parsed = QueryParameter::ParseQuery(q.ToQuery());
    EXPECT_EQ(parsed.ToString(), q.ToString());
    EXPECT_EQ(parsed.GetParams("multi"), (Values{"1", "2", "~x_y-z."}));
    EXPECT_EQ(parsed.GetParam("name"), "T\xc3\xa9st & more=yes");
}

TEST(QueryParameter, AbsentNamesAnswerEmptyCopies) {
    QueryParameter q;
    q.AddParam("a", "1");
    EXPECT_EQ(q.GetParam("zz"), "");
    Values absent = q.GetParams("zz");
    EXPECT_TRUE(absent.empty());
    absent.push_back("x");
    Values present = q.GetParams("a");
    present.push_back("2");
    EXPECT_EQ(q.ToString(), "a=1");
}

TEST(QueryParameter, SharedDictionaryAndValueLists) {
    auto dict = std::make_shared<QueryParameter::Dictionary>();
    QueryParameter q(dict);
    q.AddParam("a", "1");
    EXPECT_EQ(dict->Count(), 1u);
    dict->GetOrAdd("b").push_back("2");
    EXPECT_EQ(q.ToString(), "a=1&b=2");

    QueryParameter::Dictionary all = q.GetAllParams();
    all.Find("a")->push_back("3");
    all.GetOrAdd("only-in-copy").push_back("x");
    EXPECT_EQ(q.ToString(), "a=1&a=3&b=2");
}

TEST(QueryParameter, AddParamFromOtherSources) {
    QueryParameter q;
    q.AddParam(static_cast<const QueryParameter*>(nullptr));
    q.AddParam(static_cast<const std::map<std::string, std::string>*>(nullptr));
    q.AddParam(std::map<std::string, std::string>{});
    EXPECT_TRUE(q.IsEmpty());

    QueryParameter other;
    other.AddParam("x", "1", {"2"});
    q.AddParam(other);
    q.AddParam(std::map<std::string, std::string>{{"y", "3"}});
    q.AddParam(std::map<std::string, std::vector<std::string>>{{"x", {"4", "5"}}});
    EXPECT_EQ(q.ToString(), "x=1&x=2&x=4&x=5&y=3");

    q.AddParam(q);
    EXPECT_EQ(q.GetParams("y"), (Values{"3", "3"}));
}

}  // namespace
}  // namespace Pallex
