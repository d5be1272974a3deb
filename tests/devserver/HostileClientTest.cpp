// Clients that try to fill the server's memory or hold its threads: huge bodies, slow and idle
// connections, many-range requests. Each test asserts the mechanism that stops them.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "devserver/sample/SampleCatalogue.h"
#include "tests/devserver/DevServerFixture.h"

namespace devtest {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

// A bare TCP connection to the server, for bytes no HTTP client would send.
class RawConnection {
public:
    explicit RawConnection(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() {
        if (fd_ >= 0) ::close(fd_);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return connected_; }
    bool Send(const std::string& bytes) {
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // Everything the server sends until it closes the connection or `within` passes; `closed`
    // tells which.
    std::string ReadUntilClosed(std::chrono::milliseconds within, bool& closed) {
        std::string out;
        closed = false;
        const auto end = SteadyClock::now() + within;
        while (SteadyClock::now() < end) {
            pollfd entry{fd_, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - SteadyClock::now());
            if (::poll(&entry, 1, static_cast<int>(std::max<long long>(left.count(), 1))) <= 0) continue;
            char buffer[4096];
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) {
                closed = true;
                break;
            }
            out.append(buffer, static_cast<std::size_t>(n));
        }
        return out;
    }

private:
    int fd_;
    bool connected_ = false;
};

std::string PostHead(const std::string& path, std::uint64_t length) {
    return "POST " + path +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(length) + "\r\n\r\n";
}

int StatusOf(const std::string& answer) {
    if (answer.rfind("HTTP/1.1 ", 0) != 0 || answer.size() < 12) return 0;
    return std::stoi(answer.substr(9, 3));
}

using HostileClientTest = DevServerTest;

TEST_F(HostileClientTest, ABodyOverThePayloadLimitIsAnswered413BeforeAnyOfItIsSent) {
    host::Settings::Override("WAMELO_DEVSERVER_PAYLOAD_LIMIT", "1000");
    RestartServer();
    struct Case {
        std::uint64_t Declared;
        bool Refused;
    };
    for (const Case& c : {Case{1000, false}, Case{1001, true}, Case{16u << 20, true}, Case{~0ull, true}}) {
        RawConnection connection(server_->Port());
        ASSERT_TRUE(connection.Connected());
        ASSERT_TRUE(connection.Send(PostHead("/account/login", c.Declared)));
        bool closed = false;
        // Nothing of the body goes out: a refused request is answered on its headers alone and the
        // connection closed; one within the limit waits for its body.
        const std::string answer = connection.ReadUntilClosed(1500ms, closed);
        if (c.Refused) {
            EXPECT_EQ(StatusOf(answer), 413) << c.Declared << ": " << answer;
            EXPECT_TRUE(closed) << c.Declared;
        } else {
            EXPECT_EQ(answer, "") << c.Declared;
            EXPECT_FALSE(closed) << c.Declared;
        }
    }
    // The body sent after a 413 is never read as a next request.
    RawConnection connection(server_->Port());
    ASSERT_TRUE(connection.Send(PostHead("/account/login", 5000) +
                                "GET /metadata/status HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    bool closed = false;
    const std::string answer = connection.ReadUntilClosed(3000ms, closed);
    EXPECT_EQ(StatusOf(answer), 413);
    EXPECT_EQ(answer.find("HTTP/1.1", 1), std::string::npos) << answer;
    for (const auto& entry : server_->Control().Requests()) EXPECT_NE(entry.Path, "/metadata/status");
}

TEST_F(HostileClientTest, AChunkedBodyIsCutAtThePayloadLimit) {
    host::Settings::Override("WAMELO_DEVSERVER_PAYLOAD_LIMIT", "1000");
    RestartServer();
    RawConnection connection(server_->Port());
    std::string request =
        "POST /account/login HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (int i = 0; i < 4; ++i) request += "200\r\n" + std::string(0x200, 'x') + "\r\n";
    request += "0\r\n\r\n";
    ASSERT_TRUE(connection.Send(request));
    bool closed = false;
    const std::string answer = connection.ReadUntilClosed(3000ms, closed);
    EXPECT_EQ(StatusOf(answer), 400) << answer;
    EXPECT_TRUE(closed);
    EXPECT_TRUE(server_->Control().Requests().empty()) << "the request reached the rules";
}

TEST_F(HostileClientTest, TheRequestLogKeepsBodiesShortAndItsSizeBounded) {
    const std::string big(100 * 1024, 'b');
    const Reply reply = Send("POST", "/account/login", {}, big);
    ASSERT_FALSE(reply.Failed);
    auto log = server_->Control().Requests();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].Body, big.substr(0, devserver::kLoggedBodyBytes));
    EXPECT_TRUE(log[0].BodyCut);

    devserver::Controls controls;
    std::size_t logged = 0;
    for (; logged * devserver::kLoggedBodyBytes < 3 * devserver::kLogBytes; ++logged) {
        devserver::LoggedRequest entry;
        entry.Method = "POST";
        entry.Path = "/p/" + std::to_string(logged);
        entry.Body = big;
        controls.Log(std::move(entry));
        ASSERT_LE(controls.LogBytes(), devserver::kLogBytes) << logged;
    }
    log = controls.Requests();
    ASSERT_FALSE(log.empty());
    EXPECT_LT(log.size(), logged);
    EXPECT_EQ(log.back().Path, "/p/" + std::to_string(logged - 1)) << "the latest request is kept";
    std::size_t bytes = 0;
    for (const auto& entry : log) bytes += entry.Bytes();
    EXPECT_EQ(bytes, controls.LogBytes());
}

TEST_F(HostileClientTest, SignedRequestsAnswerWhileConnectionsIdleOrDripAndTheDripsAreCut) {
    constexpr int kEach = 14;
    std::atomic<bool> stop{false};
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < kEach; ++i) idle.push_back(std::make_unique<RawConnection>(server_->Port()));
    // A byte every half second: each read is well inside the read time-out, so only a deadline
    // for the whole request cuts these.
    const auto started = SteadyClock::now();
    std::vector<std::future<std::chrono::milliseconds>> drips;
    for (int i = 0; i < kEach; ++i) {
        drips.push_back(std::async(std::launch::async, [this, &stop, started] {
            RawConnection connection(server_->Port());
            const std::string request =
                "GET /metadata/status HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: " + std::string(200, 'p') +
                "\r\n\r\n";
            for (char byte : request) {
                if (stop || !connection.Send(std::string(1, byte))) break;
                bool closed = false;
                connection.ReadUntilClosed(500ms, closed);
                if (closed) break;
            }
            return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - started);
        }));
    }
    std::this_thread::sleep_for(1s);
    for (int i = 0; i < 3; ++i) {
        const auto asked = SteadyClock::now();
        const Reply reply = Call("GET", "/metadata/status");
        EXPECT_EQ(reply.Status, 200);
        EXPECT_LT(SteadyClock::now() - asked, 3s) << "request " << i;
    }
    for (auto& drip : drips) {
        ASSERT_EQ(drip.wait_for(15s), std::future_status::ready);
        // Cut by the server near its five-second deadline, long before the drip would have sent
        // its whole request (over a hundred seconds).
        EXPECT_LT(drip.get(), 9s);
    }
    stop = true;
}

TEST_F(HostileClientTest, AManyRangeRequestIsServedOneRange) {
    const auto catalogue = devserver::sample::Generate("http://localhost", host::Clock::UnixTimeSeconds());
    auto largest = catalogue.Assets.begin();
    for (auto it = catalogue.Assets.begin(); it != catalogue.Assets.end(); ++it)
        if (it->second.size() > largest->second.size()) largest = it;
    const Reply whole = Send("GET", "/assets/" + largest->first, {});
    ASSERT_EQ(whole.Status, 200);
    const std::string& content = whole.Body;
    ASSERT_GT(content.size(), 100u);
    // Some 6 KB of ranges, each the whole bundle.
    std::string ranges = "bytes=10-19";
    for (int i = 0; i < 2000; ++i) ranges += ",0-";
    for (const std::string& range : {std::string("bytes=10-19"), ranges}) {
        const Reply reply = Send("GET", "/assets/" + largest->first, {{"Range", range}});
        ASSERT_EQ(reply.Status, 206) << range.size();
        EXPECT_EQ(reply.Body, content.substr(10, 10)) << range.size();
        EXPECT_EQ(reply.Header("Content-Range"), "bytes 10-19/" + std::to_string(content.size()));
        EXPECT_EQ(reply.Header("Content-Type").find("multipart"), std::string::npos);
    }
}

}  // namespace
}  // namespace devtest
