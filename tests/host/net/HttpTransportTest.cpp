#include "host/net/HttpTransport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/support/RawHttpServer.h"

using host::net::HttpHeader;
using host::net::HttpRequest;
using host::net::HttpRequestException;
using host::net::HttpTimeoutException;
using host::net::HttpTransport;
using testing::ElementsAre;
using testsupport::RawHttpServer;
using testsupport::RawRequest;

namespace {

// The responder holds its own copy of the body, since it runs long after this function has
// returned.
RawHttpServer::Responder Ok(std::string body = "{}") {
    return [body](const RawRequest&) { return RawHttpServer::Answer(200, "OK", {}, body); };
}

HttpRequest Get(const std::string& url, std::vector<HttpHeader> headers = {}) {
    HttpRequest request;
    request.Method = "GET";
    request.Url = url;
    request.Headers = std::move(headers);
    return request;
}

}  // namespace

TEST(HttpTransportTest, SendsExactlyTheGivenHeadersInOrderOverHttp11) {
    RawHttpServer server(Ok());
    HttpTransport transport;
    // The names are in no alphabetical order, so a transport that sorted them would fail the check
    // below.
    transport.Send(Get(server.BaseUrl() + "/a/b?x=1", {{"X-Zeta", "z"}, {"Accept", "application/json"}, {"X-Alpha", "a"}}));

    HttpRequest post;
    post.Method = "POST";
    post.Url = server.BaseUrl() + "/p";
    post.Headers = {{"User-Agent", "ua/1"}, {"X-Sig", "s"}};
    post.Body = R"({"k":1})";
    post.ContentType = "application/json; charset=utf-8";
    transport.Send(post);

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].RequestLine, "GET /a/b?x=1 HTTP/1.1");
    // Host is the transport's own addition and comes first; the caller's headers follow in the
    // order given.
    EXPECT_THAT(requests[0].HeaderNames(), ElementsAre("Host", "X-Zeta", "Accept", "X-Alpha"));
    EXPECT_EQ(requests[0].Value("Accept"), "application/json");
    EXPECT_EQ(requests[1].RequestLine, "POST /p HTTP/1.1");
    // The fields that describe the body come after the caller's headers: Content-Type from the
    // request's ContentType, then Content-Length.
    EXPECT_THAT(requests[1].HeaderNames(), ElementsAre("Host", "User-Agent", "X-Sig", "Content-Type", "Content-Length"));
    EXPECT_EQ(requests[1].Value("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(requests[1].Body, R"({"k":1})");
}

TEST(HttpTransportTest, AddsNoLibraryDefaults) {
    RawHttpServer server(Ok());
    HttpTransport transport;

    // Neither Body nor ContentType is set. The POST must still state Content-Length: 0, and must
    // not gain the form Content-Type that libcurl gives a POST by default.
    HttpRequest emptyPost;
    emptyPost.Method = "POST";
    emptyPost.Url = server.BaseUrl() + "/empty";
    emptyPost.Headers = {{"X-A", "1"}};
    transport.Send(emptyPost);

    HttpRequest bigPost = emptyPost;  // large enough that libcurl would otherwise ask for 100-continue
    bigPost.Body = std::string(2 * 1024 * 1024, 'x');
    bigPost.ContentType = "application/octet-stream";
    transport.Send(bigPost);

    // libcurl reads a header line with nothing after the colon as an order to leave that header
    // out, so an empty value needs its own form to reach the server.
    HttpRequest emptyHeader = Get(server.BaseUrl() + "/e", {{"X-Empty", ""}});
    transport.Send(emptyHeader);

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    // Whole name and value pairs are matched here, so a single extra field, such as libcurl's
    // usual Accept, fails the test.
    EXPECT_THAT(requests[0].Headers, ElementsAre(std::pair<std::string, std::string>{"Host", "127.0.0.1:" + std::to_string(server.Port())},
                                                 std::pair<std::string, std::string>{"X-A", "1"},
                                                 std::pair<std::string, std::string>{"Content-Length", "0"}));
    EXPECT_THAT(requests[1].HeaderNames(), ElementsAre("Host", "X-A", "Content-Type", "Content-Length"));
    EXPECT_EQ(requests[1].Body.size(), bigPost.Body->size());
    EXPECT_THAT(requests[2].HeaderNames(), ElementsAre("Host", "X-Empty"));
    EXPECT_EQ(requests[2].Value("X-Empty"), "");
}

TEST(HttpTransportTest, ReadsStatusReasonAndHeadersAsWritten) {
    RawHttpServer server([](const RawRequest&) {
        return RawHttpServer::Answer(418, "I Am A Teapot", {{"X-A", "1"}, {"x-Mixed-Case", "  v  "}, {"X-A", "2"}},
                                     "body bytes");
    });
    HttpTransport transport;
    const auto response = transport.Send(Get(server.BaseUrl() + "/"));
    EXPECT_EQ(response.StatusCode, 418);
    EXPECT_EQ(response.ReasonPhrase, "I Am A Teapot");
    EXPECT_EQ(response.Version, "1.1");
    EXPECT_EQ(response.Body, "body bytes");
    // Repeated names stay separate entries in the order received, and the case of a name is kept.
    // Just the blanks around a value go: "  v  " becomes "v". Content-Length is added by the test
    // server and counts the ten characters of "body bytes".
    EXPECT_THAT(response.Headers, ElementsAre(HttpHeader{"X-A", "1"}, HttpHeader{"x-Mixed-Case", "v"},
                                              HttpHeader{"X-A", "2"}, HttpHeader{"Content-Length", "10"}));
}

TEST(HttpTransportTest, DoesNotFollowRedirects) {
    RawHttpServer server([](const RawRequest&) {
        // Names under .invalid never resolve, so a transport that followed the redirect would end
        // in an error instead of returning the 302.
        return RawHttpServer::Answer(302, "Found", {{"Location", "https://elsewhere.invalid/"}}, "");
    });
    HttpTransport transport;
    const auto response = transport.Send(Get(server.BaseUrl() + "/"));
    EXPECT_EQ(response.StatusCode, 302);
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST(HttpTransportTest, ReusesOneConnectionForSuccessiveCalls) {
    RawHttpServer server(Ok());
    HttpTransport transport;
    // Three calls share one connection. After CloseIdleConnections the fourth has to open another,
    // which brings the count to 2.
    for (int i = 0; i < 3; ++i) transport.Send(Get(server.BaseUrl() + "/n"));
    EXPECT_EQ(server.Connections(), 1);
    transport.CloseIdleConnections();
    transport.Send(Get(server.BaseUrl() + "/n"));
    EXPECT_EQ(server.Connections(), 2);
}

TEST(HttpTransportTest, TimeLimitEndsAHangingRequestAsCancelled) {
    testsupport::SilentServer silent;
    HttpTransport transport;
    HttpRequest request = Get(silent.BaseUrl() + "/never");
    request.Timeout = std::chrono::milliseconds(300);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(transport.Send(request), HttpTimeoutException);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // The lower bound shows that the time limit ended the call and not an early failure; it sits
    // 50 ms under the 300 to allow for timer precision. The upper bound is wide so that a slow
    // machine still passes.
    EXPECT_GE(elapsed, std::chrono::milliseconds(250));
    EXPECT_LT(elapsed, std::chrono::seconds(5));
}

TEST(HttpTransportTest, CancellationAbandonsTheRequest) {
    testsupport::SilentServer silent;
    HttpTransport transport;
    // Written by the canceller thread and read through the callback given to Send, hence atomic.
    std::atomic<bool> cancel{false};
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        cancel = true;
    });
    const auto start = std::chrono::steady_clock::now();
    try {
        transport.Send(Get(silent.BaseUrl() + "/never"), [&] { return cancel.load(); });
        ADD_FAILURE() << "the request was not cancelled";
    } catch (const HttpTimeoutException&) {
        // This handler has to stand before the one for OperationCanceledException: if the time-out
        // type derives from it, the wider handler would swallow a time-out and the test would pass
        // wrongly.
        ADD_FAILURE() << "cancellation was reported as a time-out";
    } catch (const host::OperationCanceledException&) {
    }
    canceller.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));

    RawHttpServer server(Ok());
    // A callback that is true from the start must stop the call before anything is sent.
    EXPECT_THROW(transport.Send(Get(server.BaseUrl() + "/"), [] { return true; }), host::OperationCanceledException);
    EXPECT_TRUE(server.Requests().empty());
}

TEST(HttpTransportTest, RefusesHeadersThatCouldSplitTheRequest) {
    RawHttpServer server(Ok());
    HttpTransport transport;
    // Covers line breaks in a name and in a value, a lone line feed, a zero byte, an empty name,
    // and a space or colon in a name. The literal "1\0" "2" is split because \02 would be read as
    // one octal escape; the length 3 keeps the zero byte in the string.
    const std::vector<HttpHeader> bad = {
        {"X-A\r\nX-Injected", "1"}, {"X-A", "1\r\nX-Injected: 2"}, {"X-A", "1\nX-Injected: 2"},
        {"X-A", std::string("1\0" "2", 3)}, {"X-A: 1\r\n", "v"}, {"", "v"}, {"X A", "v"}, {"X-A:", "v"},
    };
    for (const HttpHeader& header : bad) {
        EXPECT_THROW(transport.Send(Get(server.BaseUrl() + "/", {header})), HttpRequestException) << header.Name;
    }
    // ContentType ends up on a header line as well, so it has to pass the same check as the
    // headers.
    HttpRequest badType;
    badType.Method = "POST";
    badType.Url = server.BaseUrl() + "/";
    badType.Body = "x";
    badType.ContentType = "text/plain\r\nX-Injected: 1";
    EXPECT_THROW(transport.Send(badType), HttpRequestException);
    EXPECT_TRUE(server.Requests().empty());
}

TEST(HttpTransportTest, AllowsHttpsAndLoopbackHttpOnly) {
    struct Case {
        std::string url;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {"https://api.example.com/x", true},   {"https://127.0.0.1/", true},
        {"http://127.0.0.1:8080/", true},       {"http://127.3.4.5/", true},
        {"http://localhost:1/", true},          {"http://LOCALHOST/", true},
        {"http://[::1]:80/", true},             {"http://api.example.com/", false},
        {"http://10.0.0.1/", false},            {"http://127.0.0.1.example.com/", false},
        {"ftp://127.0.0.1/", false},            {"file:///etc/passwd", false},
        {"not a url", false},                   {"//127.0.0.1/", false},
    };
    for (const Case& c : cases) {
        HttpRequest request = Get(c.url);
        if (c.allowed) {
            // Validate is static, so the rules are checked with no transport and no server behind
            // the listed hosts.
            EXPECT_NO_THROW(HttpTransport::Validate(request)) << c.url;
        } else {
            EXPECT_THROW(HttpTransport::Validate(request), HttpRequestException) << c.url;
        }
    }
}

TEST(HttpTransportTest, ReportsAFailedConnectionAsATransportError) {
    int port = 0;
    {
        // The server is destroyed at the end of this block, which leaves a port number that
        // nothing listens on any more.
        RawHttpServer closed(Ok());
        port = closed.Port();
    }
    HttpTransport transport;
    EXPECT_THROW(transport.Send(Get("http://127.0.0.1:" + std::to_string(port) + "/")), HttpRequestException);
}
