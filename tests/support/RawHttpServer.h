// A bare HTTP/1.1 peer on 127.0.0.1 for tests that must see the request's bytes: the
// header lines in the order the client wrote them, and answers written byte for byte
// (repeated headers, odd status lines). Keeps connections alive; stopped and joined by
// the destructor.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

struct RawRequest {
    std::string RequestLine;  // "POST /path?q HTTP/1.1"
    std::vector<std::pair<std::string, std::string>> Headers;  // in the order received
    std::string Body;
    int Connection = 0;  // which accepted connection carried it, counted from 1

    std::vector<std::string> HeaderNames() const;
    bool Has(const std::string& name) const;  // exact name
    std::string Value(const std::string& name) const;
};

class RawHttpServer {
public:
    // The responder returns the whole answer, status line included.
    using Responder = std::function<std::string(const RawRequest&)>;

    explicit RawHttpServer(Responder responder);
    ~RawHttpServer();
    RawHttpServer(const RawHttpServer&) = delete;
    RawHttpServer& operator=(const RawHttpServer&) = delete;

    int Port() const { return port_; }
    std::string BaseUrl() const;
    std::vector<RawRequest> Requests() const;
    int Connections() const { return connections_.load(); }

    // "HTTP/1.1 <status> <reason>", the headers, Content-Length and the body.
    static std::string Answer(int status, const std::string& reason,
                              const std::vector<std::pair<std::string, std::string>>& headers,
                              const std::string& body);

private:
    void Run();

    Responder responder_;
    int listenFd_ = -1;
    int wakeFds_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<int> connections_{0};
    mutable std::mutex mutex_;
    std::vector<RawRequest> requests_;
    std::thread thread_;
};

// A port that accepts connections and never answers: requests to it hang until the
// client gives up.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    std::string BaseUrl() const;

private:
    int fd_ = -1;
    int port_ = 0;
};

// A peer that answers every request with `head` (status line and headers as written) and
// then `chunk` over and over, until the client hangs up or `maxBytes` have gone out, when it
// closes the connection: an endless answer, within bounds.
class StreamingServer {
public:
    StreamingServer(std::string head, std::string chunk, std::size_t maxBytes = std::size_t{64} << 20);
    ~StreamingServer();
    StreamingServer(const StreamingServer&) = delete;
    StreamingServer& operator=(const StreamingServer&) = delete;

    std::string BaseUrl() const;
    // Answers that ended because the client closed the connection, not because of the bound.
    int HungUpByClient() const { return hungUp_.load(); }
    int Answered() const { return answered_.load(); }

private:
    void Run();
    void Serve(int fd);

    std::string head_;
    std::string chunk_;
    std::size_t maxBytes_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> hungUp_{0};
    std::atomic<int> answered_{0};
    std::thread thread_;
};

}  // namespace testsupport
