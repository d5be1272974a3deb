// The HTTP server the local game server answers on: cpp-httplib's request handling, with a
// connection loop of its own so that no local process can hold it or fill its memory. Every
// request must arrive whole (headers and body) within a deadline from its first byte, its
// headers within a size, its body within the payload limit (a larger declared body is answered
// 413 before any of it is read); each connection has a thread of its own up to a cap, so idle
// kept-alive connections and slow senders cannot starve the others; and an answer serves at
// most one byte range.
#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>

namespace devserver::detail {

struct ConnectionLimits {
    // From a request's first byte until the last byte of its body.
    std::chrono::milliseconds RequestDeadline{5000};
    // The longest wait for any one read or write.
    std::chrono::milliseconds ReadTimeout{2000};
    std::chrono::milliseconds WriteTimeout{5000};
    // How long a kept-alive connection may wait for its next request, and how many it may carry.
    std::chrono::seconds KeepAliveTimeout{5};
    std::size_t KeepAliveRequests = 100;
    // The request line and headers together.
    std::size_t HeaderBytes = 64 * 1024;
    std::size_t PayloadBytes = 1024 * 1024;
    // Connections served at once; later ones wait for a free thread.
    std::size_t Connections = 128;
};

class GuardedHttpServer : public httplib::Server {
public:
    explicit GuardedHttpServer(ConnectionLimits limits = {});
    // Before listening only.
    void SetPayloadLimit(std::size_t bytes);
    const ConnectionLimits& Limits() const { return limits_; }

private:
    bool process_and_close_socket(socket_t sock) override;

    ConnectionLimits limits_;
};

}  // namespace devserver::detail
