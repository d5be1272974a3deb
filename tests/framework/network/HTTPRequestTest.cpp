/*
 * Checks what a request holds before any client sends it: the settings it copies, the fallbacks of
 * its setters, and its headers, bodies and attributes. Get adds a step of its own: its constructor
 * moves the URL's query into parameters, and OnBeforeSend writes them back encoded, so the URI
 * lacks its query in between. Nothing here touches the network.
 */
#include "framework/network/HTTPRequest.h"

#include <gtest/gtest.h>

#include "framework/core/Exceptions.h"
#include "framework/network/Config.h"

namespace Pallex::Network {
namespace {

// Config is static, so a changed setting would leak into the next test. Restoring the defaults on
// both sides makes the tests independent of their order.
class HTTPRequestTest : public ::testing::Test {
protected:
    void SetUp() override { Config::FillDefault(); }
    void TearDown() override { Config::FillDefault(); }
};

TEST_F(HTTPRequestTest, DefaultsComeFromTheSettingsWhenTheRequestIsMade) {
    Config::SetTimeout(3.5f);
    Config::SetRetryCount(2);
    Config::SetProgressInterval(0.25f);
    Config::SetBundleVersion(9);
    Config::SetSyncRequest(true);
    Config::SetStubRequest(true);
    HTTPRequest request("https://example.com/a", HTTPMethod::Put, HTTPRequestType::Binary);
    // Done before the checks, so a request that read the settings late would show the defaults and
    // fail.
    Config::FillDefault();  // later changes do not reach it
    EXPECT_EQ(request.Method(), HTTPMethod::Put);
    EXPECT_EQ(request.Type(), HTTPRequestType::Binary);
    EXPECT_EQ(request.Uri().AbsoluteUri(), "https://example.com/a");
    EXPECT_FLOAT_EQ(request.Timeout(), 3.5f);
    EXPECT_EQ(request.RetryCount(), 2);
    EXPECT_FLOAT_EQ(request.ProgressInterval(), 0.25f);
    EXPECT_EQ(request.BundleVersion(), 9);
    EXPECT_TRUE(request.Sync);
    EXPECT_TRUE(request.Stub);
    EXPECT_FALSE(request.Proxy);
    EXPECT_FALSE(request.FileName);
    EXPECT_FALSE(request.ResponseHandler);

    // This constructor takes the type before the method. The two are distinct enum types, so the
    // compiler picks the right overload.
    const HTTPRequest swapped("http://127.0.0.1:8080/x", HTTPRequestType::Download, HTTPMethod::Delete);
    EXPECT_EQ(swapped.Method(), HTTPMethod::Delete);
    EXPECT_EQ(swapped.Type(), HTTPRequestType::Download);
    EXPECT_FLOAT_EQ(swapped.Timeout(), Config::DefaultTimeout);
    EXPECT_EQ(swapped.RetryCount(), 0);
    EXPECT_FALSE(swapped.Sync);
}

TEST_F(HTTPRequestTest, SettersFallBackToTheSettings) {
    HTTPRequest request("https://example.com/", HTTPMethod::Get, HTTPRequestType::Text);
    struct Case {
        int retry;
        int expected;
    };
    // With the default settings the count is capped at 3, so 5 becomes 3, and -1 falls back to the
    // configured count of 0.
    for (const Case& c : {Case{5, 3}, Case{3, 3}, Case{1, 1}, Case{0, 0}, Case{-1, 0}}) {
        request.SetRetryCount(c.retry);
        EXPECT_EQ(request.RetryCount(), c.expected) << c.retry;
    }
    Config::SetRetryCount(2);
    // The 4 is cut to -5, which is negative, so the configured 2 is used.
    Config::SetMaxRetryCount(-5);  // above any maximum, then negative: the setting's count
    request.SetRetryCount(4);
    EXPECT_EQ(request.RetryCount(), 2);
    Config::FillDefault();
    request.SetTimeout(-2);
    EXPECT_FLOAT_EQ(request.Timeout(), 10.0f);
    // Zero is a valid timeout and is kept. Only a negative one falls back to the setting.
    request.SetTimeout(0);
    EXPECT_FLOAT_EQ(request.Timeout(), 0.0f);
    request.SetBundleVersion(-1);
    EXPECT_EQ(request.BundleVersion(), 1);
    // The interval has no such fallback: a negative value is stored as given.
    request.SetProgressInterval(-1);
    EXPECT_FLOAT_EQ(request.ProgressInterval(), -1);
}

// The constructor itself throws, so a request with a relative URL, an empty one or another scheme
// never exists.
TEST_F(HTTPRequestTest, OnlyAbsoluteHttpAndHttpsUrlsAreAccepted) {
    for (const char* url : {"ftp://example.com/a", "file:///etc/passwd", "/relative/path", "example.com/a",
                            "javascript:alert(1)", ""}) {
        EXPECT_THROW(HTTPRequest(url, HTTPMethod::Get, HTTPRequestType::Text), ArgumentException) << url;
    }
    // The scheme is compared without regard to case.
    EXPECT_NO_THROW(HTTPRequest("HTTPS://Example.com/A", HTTPMethod::Get, HTTPRequestType::Text));
}

TEST_F(HTTPRequestTest, HeadersAreTrimmedReplacedAndWrittenInTheirOrder) {
    HTTPRequest request("https://example.com/", HTTPMethod::Post, HTTPRequestType::Text);
    EXPECT_TRUE(request.HeaderIsEmpty());
    // No headers give an empty string, not empty JSON arrays.
    EXPECT_EQ(request.GetHeadersJson(), "");
    request.SetHeader(" X-A ", " 1 ");
    EXPECT_EQ(request.GetHeader("X-A"), "1");
    EXPECT_EQ(request.GetHeader(" X-A "), "1");
    EXPECT_EQ(request.GetHeader("x-a"), "");  // names compare exactly
    // SetHeader and GetHeader trim the name but RemoveHeader does not, so the padded name matches
    // nothing and the header stays.
    request.RemoveHeader(" X-A ");
    EXPECT_EQ(request.GetHeader("X-A"), "1");
    request.RemoveHeader("X-A");
    EXPECT_TRUE(request.HeaderIsEmpty());

    request.SetHeader("A", "1");
    request.SetHeader("B", "2");
    EXPECT_EQ(request.GetHeadersJson(), R"({"keys":["A","B"],"values":["1","2"]})");
    // Setting a name again replaces its value, so the count stays at 2.
    request.SetHeader("A", "3");
    EXPECT_EQ(request.GetAllHeaders().Count(), 2u);
    EXPECT_EQ(request.GetHeader("A"), "3");

    // A line break inside a name or value would start a new header line on the wire, so it is
    // refused, as is a zero byte. In the last pair the name would be fine after trimming, but the
    // break within the value is not.
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"X-Evil\r\nHost", "a"}, {"X", "a\r\nSet-Cookie: b"}, {"X", std::string("a\0b", 3)}, {"X\n", "a\nb"}}) {
        EXPECT_THROW(request.SetHeader(name, value), ArgumentException);
    }
    request.SetHeader("X-Trim", "value\r\n");  // trailing line break trimmed away
    EXPECT_EQ(request.GetHeader("X-Trim"), "value");
    // A, B and X-Trim: the refused headers left nothing behind.
    EXPECT_EQ(request.GetAllHeaders().Count(), 3u);
}

TEST_F(HTTPRequestTest, FormBodyKeepsEveryValueAndRawBodyIsSeparate) {
    HTTPRequest request("https://example.com/", HTTPMethod::Post, HTTPRequestType::Text);
    EXPECT_TRUE(request.BodyIsEmpty());
    request.AddBody("a", "1");
    // The list adds further values under the same name, so "a" now holds 1, 2, 3 and 4 in that
    // order.
    request.AddBody("a", "2", {"3", "4"});
    HeaderMap more;
    // Body names are not trimmed, unlike header names: " b" and "b" are different fields.
    more.Set(" b", "x");
    request.AddBody(more);
    // A null argument is accepted and adds nothing.
    request.AddBody(nullptr);
    // Returns the first of the four values, while GetBodies returns them all.
    EXPECT_EQ(request.GetBody("a"), "1");
    EXPECT_EQ(request.GetBodies("a"), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(request.GetBody(" b"), "x");
    EXPECT_EQ(request.GetBody("b"), "");
    EXPECT_TRUE(request.GetBodies("none").empty());
    // Counts names, not values.
    EXPECT_EQ(request.GetAllBodies().Count(), 2u);

    EXPECT_FALSE(request.GetRawBody());
    request.SetRawBody("h\xC3\xA9");
    // The text is stored as its UTF-8 bytes, so two characters give three.
    EXPECT_EQ(request.GetRawBody(), (std::vector<std::uint8_t>{'h', 0xC3, 0xA9}));
    EXPECT_FALSE(request.BodyIsEmpty());
}

TEST_F(HTTPRequestTest, AttributesLiveOnTheRequestsMemory) {
    HTTPRequest request("https://example.com/", HTTPMethod::Get, HTTPRequestType::Text);
    // A missing attribute yields the type's zero value, or the fallback when one is passed.
    // Reading does not create it.
    EXPECT_EQ(request.GetAttribute<int>("n"), 0);
    EXPECT_EQ(request.GetAttribute<int>("n", 7), 7);
    EXPECT_FALSE(request.ContainsAttribute("n"));
    request.SetAttribute<int>("n", 3);
    request.SetAttribute<std::string>("s", "text");
    EXPECT_TRUE(request.ContainsAttribute("n"));
    EXPECT_EQ(request.GetAttribute<int>("n", 7), 3);
    EXPECT_EQ(request.GetAttribute<std::string>("s"), "text");
    request.RemoveAttribute("n");
    EXPECT_FALSE(request.ContainsAttribute("n"));
    request.RemoveAllAttributes();
    EXPECT_FALSE(request.ContainsAttribute("s"));
}

TEST_F(HTTPRequestTest, GetSplitsTheQueryOffAndPutsItBackWhenSent) {
    Get get("https://example.com/api/list?a=1&a=2&b=");
    EXPECT_EQ(get.Method(), HTTPMethod::Get);
    EXPECT_EQ(get.Type(), HTTPRequestType::Text);
    EXPECT_EQ(get.Uri().AbsoluteUri(), "https://example.com/api/list");
    EXPECT_EQ(get.GetParams("a"), (std::vector<std::string>{"1", "2"}));
    // A parameter with an empty value is kept, so "b=" comes back unchanged when the query is
    // rebuilt.
    EXPECT_EQ(get.GetParams("b"), (std::vector<std::string>{""}));
    EXPECT_FALSE(get.ParamsIsEmpty());
    get.OnBeforeSend();
    EXPECT_EQ(get.Uri().AbsoluteUri(), "https://example.com/api/list?a=1&a=2&b=");

    Get plain("https://example.com/p", HTTPRequestType::Binary);
    EXPECT_TRUE(plain.ParamsIsEmpty());
    // Without parameters the URI stays as it was, with no trailing question mark.
    plain.OnBeforeSend();
    EXPECT_EQ(plain.Uri().AbsoluteUri(), "https://example.com/p");
    // Values are encoded only when the query is written: "a b" becomes a%20b and "c&d" becomes
    // c%26d.
    plain.AddParam("q", "a b", {"c&d"});
    plain.OnBeforeSend();
    EXPECT_EQ(plain.Uri().AbsoluteUri(), "https://example.com/p?q=a%20b&q=c%26d");

    // Only the query goes: the explicit port and the fragment stay.
    EXPECT_EQ(HTTPRequest::GetUrlRemovedQuery(Pallex::Uri("http://h:81/p?x=1#frag")), "http://h:81/p#frag");

    const Post post("https://example.com/post");
    EXPECT_EQ(post.Method(), HTTPMethod::Post);
    EXPECT_EQ(post.Type(), HTTPRequestType::Text);
}

}  // namespace
}  // namespace Pallex::Network
