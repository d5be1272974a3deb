// Answers a hostile or broken server could send: each ends in an error that names the limit,
// the connection is dropped, and the transport goes on serving the next request.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "host/net/HttpTransport.h"
#include "host/settings/Settings.h"
#include "tests/support/RawHttpServer.h"

using host::net::HttpRequest;
using host::net::HttpResponseTooLargeException;
using host::net::HttpTransport;
using host::net::HttpTransportOptions;
using testing::HasSubstr;
using testsupport::RawHttpServer;
using testsupport::RawRequest;
using testsupport::StreamingServer;

namespace {

// Leaves MaxResponseBodyBytes unset, so the transport's own limit applies unless a test fills the
// field in.
HttpRequest Get(const std::string& url) {
    HttpRequest request;
    request.Url = url;
    return request;
}

// The client's hang-up reaches the server a moment after Send returns.
bool HungUp(const StreamingServer& server, int count) {
    // Polls every 5 ms for up to ten seconds, then reads the counter once more so that a hang-up
    // arriving right at the deadline still counts.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.HungUpByClient() < count && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return server.HungUpByClient() >= count;
}

// The answer carries count + 1 fields, because Content-Length comes before the X-H ones.
std::string ManyHeaders(int count, std::size_t valueSize) {
    std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n";
    for (int i = 0; i < count; ++i) head += "X-H" + std::to_string(i) + ": " + std::string(valueSize, 'v') + "\r\n";
    return head + "\r\n{}";
}

// Catches HttpResponseTooLargeException and nothing else, so a different error escapes and fails
// the calling test. The transport comes in by reference, which lets a test go on using the same
// one after the refusal.
void ExpectTooLarge(HttpTransport& transport, const HttpRequest& request, const std::string& limitText) {
    try {
        transport.Send(request);
        ADD_FAILURE() << "the answer was taken whole";
    } catch (const HttpResponseTooLargeException& e) {
        EXPECT_THAT(e.what(), HasSubstr(limitText));
    }
}

}  // namespace

TEST(HttpTransportLimitsTest, AnEndlessChunkedBodyEndsAtTheBodyLimit) {
    // Chunk sizes are written in hexadecimal: 1000 means 4096 bytes, the 0x1000 characters that
    // follow. No zero-size chunk, which would end a chunked body, is among the pieces, so the
    // limit has to end the call.
    StreamingServer server("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n",
                           "1000\r\n" + std::string(0x1000, 'x') + "\r\n");
    HttpTransport transport;
    HttpRequest request = Get(server.BaseUrl() + "/endless");
    // 1048576 bytes hold exactly 256 chunks of 4096, so the 257th is the one that goes over.
    request.MaxResponseBodyBytes = 1 << 20;
    ExpectTooLarge(transport, request, "limit of 1048576 bytes");
    EXPECT_TRUE(HungUp(server, 1)) << "the connection stays open after the limit";

    RawHttpServer next([](const RawRequest&) { return RawHttpServer::Answer(200, "OK", {}, "fine"); });
    EXPECT_EQ(transport.Send(Get(next.BaseUrl() + "/")).Body, "fine");
}

TEST(HttpTransportLimitsTest, TheBodyLimitIsTheTransportsUnlessTheRequestSetsItsOwn) {
    const std::string body(64 * 1024, 'b');
    RawHttpServer server([&](const RawRequest&) { return RawHttpServer::Answer(200, "OK", {}, body); });
    HttpTransportOptions options;
    // The limit is inclusive: a body of 65536 bytes passes at 65536 and is refused at 65535.
    options.MaxResponseBodyBytes = body.size();
    HttpTransport transport(options);

    EXPECT_EQ(transport.Send(Get(server.BaseUrl() + "/exact")).Body.size(), body.size());

    options.MaxResponseBodyBytes = body.size() - 1;
    transport.SetOptions(options);
    ExpectTooLarge(transport, Get(server.BaseUrl() + "/over"), "limit of 65535 bytes");

    HttpRequest larger = Get(server.BaseUrl() + "/override");
    // The request's own limit wins in both directions: 65536 lifts the transport's 65535, and 10
    // below lowers it.
    larger.MaxResponseBodyBytes = body.size();
    EXPECT_EQ(transport.Send(larger).Body, body);
    HttpRequest smaller = Get(server.BaseUrl() + "/override");
    smaller.MaxResponseBodyBytes = 10;
    ExpectTooLarge(transport, smaller, "limit of 10 bytes");
}

TEST(HttpTransportLimitsTest, HeaderCountAndSizeAreLimited) {
    struct Case {
        const char* name;
        std::string answer;
        std::string limitText;
    };
    // Each answer breaks one limit and keeps the other: 301 fields with 4-byte values come to a
    // few kilobytes, while 201 fields stay under 256 but carry 400000 bytes of values.
    const std::vector<Case> cases = {
        {"too many fields", ManyHeaders(300, 4), "limit of 256"},
        {"too many bytes", ManyHeaders(200, 2000), "limit of 262144 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawHttpServer server([&](const RawRequest&) { return c.answer; });
        HttpTransport transport;
        ExpectTooLarge(transport, Get(server.BaseUrl() + "/"), c.limitText);
    }

    // 255 + 1 makes 256 fields, the highest count accepted.
    RawHttpServer atTheLimit([](const RawRequest&) { return ManyHeaders(255, 4); });  // and Content-Length
    HttpTransport transport;
    EXPECT_EQ(transport.Send(Get(atTheLimit.BaseUrl() + "/")).Headers.size(), 256u);
}

TEST(HttpTransportLimitsTest, EndlessHeaderLinesEndAtTheHeaderLimit) {
    // The head has no blank line, so the header section never closes. Each X-More line is 110
    // bytes, so the default count of 256 would be reached at about 28 KB; with the count raised,
    // some 2400 lines pass before the byte limit is hit.
    StreamingServer server("HTTP/1.1 200 OK\r\n", "X-More: " + std::string(100, 'm') + "\r\n");
    HttpTransportOptions options;
    options.MaxResponseHeaderCount = 1 << 20;  // the byte limit must stop it alone
    HttpTransport transport(options);
    ExpectTooLarge(transport, Get(server.BaseUrl() + "/"), "limit of 262144 bytes");
    EXPECT_TRUE(HungUp(server, 1));
}

TEST(HttpTransportLimitsTest, TheBodyLimitCanBeSetInTheSettings) {
    const std::string name = HttpTransportOptions::MaxResponseBodyBytesSetting;
    // The override is set through a static call and would outlive the test; the destructor removes
    // it on every way out, failed assertions and exceptions included.
    struct Clear {
        std::string name;
        ~Clear() { host::Settings::ClearOverride(name); }
    } clear{name};
    // An empty override counts as no setting and gives the default.
    host::Settings::Override(name, "");
    EXPECT_EQ(HttpTransportOptions::FromSettings().MaxResponseBodyBytes,
              HttpTransportOptions::DefaultMaxResponseBodyBytes);
    host::Settings::Override(name, "4096");
    EXPECT_EQ(HttpTransportOptions::FromSettings().MaxResponseBodyBytes, 4096u);
    EXPECT_EQ(HttpTransportOptions::FromSettings().MaxResponseHeaderCount,
              HttpTransportOptions::DefaultMaxResponseHeaderCount);

    StreamingServer server("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n",
                           "1000\r\n" + std::string(0x1000, 'x') + "\r\n");
    HttpTransport transport(HttpTransportOptions::FromSettings());
    ExpectTooLarge(transport, Get(server.BaseUrl() + "/endless"), "limit of 4096 bytes");

    // Zero, a negative number, a unit suffix, a leading space and a number beyond 64 bits are each
    // refused rather than trimmed, clamped or partly read.
    for (const char* bad : {"0", "-1", "12MB", " 5", "99999999999999999999999"}) {
        SCOPED_TRACE(bad);
        host::Settings::Override(name, bad);
        try {
            HttpTransportOptions::FromSettings();
            ADD_FAILURE() << "a bad limit was taken";
        } catch (const host::SettingsError& e) {
            // The message names the setting but must not repeat its value. For the value 0 this
            // means that no digit 0 may appear anywhere in the text.
            EXPECT_THAT(e.what(), HasSubstr(name));
            EXPECT_THAT(e.what(), testing::Not(HasSubstr(bad)));
        }
    }
}
