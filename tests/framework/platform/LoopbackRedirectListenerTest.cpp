/*
 * Runs the loopback listener on a real local socket and checks which HTTP requests it accepts as
 * the sign-in redirect. Authorization holds the expected state, Start returns the address to call,
 * and an accepted request reaches the callback and is answered with a redirect. One test uses an
 * HTTP client; the other writes raw request lines to send bytes that do not belong in a target.
 */
#include "framework/platform/idservice/LoopbackRedirectListener.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

#include "PlatformTestSupport.h"
#include "framework/platform/idservice/DrovikId.h"

namespace Pallex::DrovikId {
namespace {

class LoopbackRedirectListenerTest : public testing::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        Config::Set("https://id.example.test", "c", "wamelo");
    }
    void TearDown() override {
        // Stops the listener before the base class resets the pending state and the configuration
        // its answers depend on.
        LoopbackRedirectListener::Instance().Stop();
        PlatformTest::TearDown();
    }
};

TEST_F(LoopbackRedirectListenerTest, OnlyAGetWithThePendingStateIsTaken) {
    Authorization::Start([](const auto&) {}, "st");
    // Guards the list, as the callback need not run on the test's thread.
    std::mutex lock;
    std::vector<std::string> received;
    const std::string url = LoopbackRedirectListener::Instance().Start([&](const Uri& uri) {
        std::lock_guard guard(lock);
        received.push_back(uri.AbsoluteUri());
    });
    ASSERT_EQ(url.rfind("http://127.0.0.1:", 0), 0u);
    ASSERT_EQ(url.back(), '/');
    EXPECT_EQ(url, LoopbackRedirectListener::LoopBackUrl());

    // The port is known only at run time, so it is read back from the returned address.
    const Uri address(url);
    httplib::Client client("127.0.0.1", *address.Port());
    // A wrong state, a missing state and a wrong path are each answered 404, and none of them uses
    // up the wait for the real redirect.
    for (const char* target : {"/?code=c&state=other", "/?code=c", "/other?code=c&state=st"}) {
        SCOPED_TRACE(target);
        const auto response = client.Get(target);
        ASSERT_TRUE(response);
        EXPECT_EQ(response->status, 404);
    }
    const auto post = client.Post("/?code=c&state=st", "", "text/plain");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 404);
    EXPECT_TRUE(LoopbackRedirectListener::Instance().IsListening());

    const auto good = client.Get("/?code=the-code&state=st");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->status, 302);
    // The browser is sent to /home below the configured endpoint, so the address with the code in
    // it is not where it stays.
    EXPECT_EQ(good->get_header_value("Location"), "https://id.example.test/home");
    EXPECT_FALSE(LoopbackRedirectListener::Instance().IsListening());
    {
        std::lock_guard guard(lock);
        EXPECT_EQ(received, std::vector<std::string>{url + "?code=the-code&state=st"});
    }
    // The server still answers after the redirect was taken, but treats even the right request as
    // unknown.
    const auto again = client.Get("/?code=the-code&state=st");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 404) << "one redirect per Start";

    EXPECT_EQ(LoopbackRedirectListener::Instance().Start(nullptr), url) << "the port is kept";
}

}  // namespace
}  // namespace Pallex::DrovikId

namespace Pallex::DrovikId {
namespace {

// The status code of a request written byte for byte; 0 when no answer came.
int RawStatus(int port, const std::string& requestLine) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return 0;
    }
    // "Connection: close" asks the server to hang up after its answer, which is what ends the
    // receive loop below.
    const std::string request = requestLine + "\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    (void)!::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string answer;
    char buffer[1024];
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    // Twelve characters are the nine of "HTTP/1.1 " plus three digits: "HTTP/1.1 302" gives 302.
    // Anything shorter or different counts as no answer.
    if (answer.rfind("HTTP/1.1 ", 0) != 0 || answer.size() < 12) return 0;
    return std::stoi(answer.substr(9, 3));
}

TEST_F(LoopbackRedirectListenerTest, ABadTargetIsAnswered400AndTheRealRedirectIsStillTaken) {
    Authorization::Start([](const auto&) {}, "st");
    std::atomic<int> received{0};
    const std::string url = LoopbackRedirectListener::Instance().Start([&](const Uri&) { ++received; });
    const int port = *Uri(url).Port();
    // Each target carries the right state along with a control character, so the 400 is due to the
    // character; a mere state mismatch would be 404.
    for (const std::string target : {"/?state=st&x=\x01", "/?state=st&x=a\tb", "/?x=\x1f&state=st"}) {
        SCOPED_TRACE(::testing::PrintToString(target));
        EXPECT_EQ(RawStatus(port, "GET " + target + " HTTP/1.1"), 400);
        EXPECT_TRUE(LoopbackRedirectListener::Instance().IsListening());
    }
    EXPECT_EQ(received, 0);
    EXPECT_EQ(RawStatus(port, "GET /?code=c&state=st HTTP/1.1"), 302);
    EXPECT_EQ(received, 1);
}

}  // namespace
}  // namespace Pallex::DrovikId
