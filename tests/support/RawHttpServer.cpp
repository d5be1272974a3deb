/*
 * Runs small loopback TCP peers on background threads, all of them listening through one helper
 * that picks a free port. RawHttpServer polls its sockets in a single loop, collects bytes per
 * connection until a whole request is there, records it under a mutex and writes back what the
 * responder returns. SilentServer has no thread at all, while StreamingServer serves one client at
 * a time. In both threaded servers the destructor signals the loop, joins it and only then closes
 * the listening socket the loop uses.
 */
#include "tests/support/RawHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace testsupport {

namespace {

// Binding to port 0 lets the kernel choose a free port, which getsockname then reads back. The
// socket is already listening on return, so a client can connect before any thread calls accept.
// Throws on failure, and the caller owns the returned descriptor.
int ListenOnLoopback(int* port, int backlog) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, backlog) != 0) {
        ::close(fd);
        throw std::runtime_error("bind/listen failed");
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    *port = ntohs(address.sin_port);
    return fd;
}

struct Connection {
    int fd;
    int id;
    std::string buffer;
};

// Takes one complete request off the front of the buffer, when there is one.
bool TakeRequest(std::string& buffer, RawRequest& request) {
    // Until the blank line and the full body have arrived, this returns false with the buffer
    // untouched, so the head is parsed afresh after the next read.
    const auto end = buffer.find("\r\n\r\n");
    if (end == std::string::npos) return false;
    const std::string head = buffer.substr(0, end);
    RawRequest parsed;
    std::size_t contentLength = 0;
    std::size_t lineStart = 0;
    bool first = true;
    // The last line has no CRLF in head, so its end is head.size() and the next start lies past
    // it. For "GET / HTTP/1.1\r\nHost: a" (23 characters) the lines start at 0 and 16, and then 25
    // ends the loop.
    while (lineStart <= head.size()) {
        auto lineEnd = head.find("\r\n", lineStart);
        if (lineEnd == std::string::npos) lineEnd = head.size();
        const std::string line = head.substr(lineStart, lineEnd - lineStart);
        if (first) {
            parsed.RequestLine = line;
            first = false;
        } else if (!line.empty()) {
            const auto colon = line.find(':');
            // Without a colon, the whole line becomes the name and the value stays empty.
            std::string name = line.substr(0, colon);
            std::string value = colon == std::string::npos ? "" : line.substr(colon + 1);
            while (!value.empty() && value.front() == ' ') value.erase(value.begin());
            std::string lower;
            for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // Only this comparison uses the lowercased name; the stored one keeps the client's
            // spelling. Text that is not a number gives 0, hence an empty body.
            if (lower == "content-length") contentLength = std::strtoul(value.c_str(), nullptr, 10);
            parsed.Headers.emplace_back(std::move(name), std::move(value));
        }
        lineStart = lineEnd + 2;
    }
    if (buffer.size() < end + 4 + contentLength) return false;
    parsed.Body = buffer.substr(end + 4, contentLength);
    // Bytes after the body stay in the buffer as the start of the next request.
    buffer.erase(0, end + 4 + contentLength);
    request = std::move(parsed);
    return true;
}

void WriteAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return instead of a SIGPIPE that would end the test process.
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace

std::vector<std::string> RawRequest::HeaderNames() const {
    std::vector<std::string> names;
    for (const auto& [name, value] : Headers) names.push_back(name);
    return names;
}

bool RawRequest::Has(const std::string& name) const {
    for (const auto& header : Headers) {
        if (header.first == name) return true;
    }
    return false;
}

std::string RawRequest::Value(const std::string& name) const {
    for (const auto& header : Headers) {
        if (header.first == name) return header.second;
    }
    return {};
}

RawHttpServer::RawHttpServer(Responder responder) : responder_(std::move(responder)) {
    listenFd_ = ListenOnLoopback(&port_, 16);
    if (::pipe(wakeFds_) != 0) throw std::runtime_error("pipe failed");
    // Started last, because Run reads the listening socket and the pipe straight away.
    thread_ = std::thread([this] { Run(); });
}

RawHttpServer::~RawHttpServer() {
    // One byte in the pipe wakes poll at once, so Run need not sit out its one-second timeout.
    const char stop = 'x';
    (void)!::write(wakeFds_[1], &stop, 1);
    thread_.join();
    ::close(listenFd_);
    ::close(wakeFds_[0]);
    ::close(wakeFds_[1]);
}

std::string RawHttpServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<RawRequest> RawHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::string RawHttpServer::Answer(int status, const std::string& reason,
                                  const std::vector<std::pair<std::string, std::string>>& headers,
                                  const std::string& body) {
    std::string out = "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n";
    for (const auto& [name, value] : headers) out += name + ": " + value + "\r\n";
    out += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    return out + body;
}

void RawHttpServer::Run() {
    std::vector<Connection> connections;
    for (;;) {
        // Slots 0 and 1 are the pipe and the listener; connection k sits at slot k + 2.
        std::vector<pollfd> fds;
        fds.push_back({wakeFds_[0], POLLIN, 0});
        fds.push_back({listenFd_, POLLIN, 0});
        for (const Connection& c : connections) fds.push_back({c.fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), 1000) < 0) continue;
        if (fds[0].revents != 0) break;
        if (fds[1].revents & POLLIN) {
            const int fd = ::accept(listenFd_, nullptr, nullptr);
            // A new connection goes at the end and has no slot in fds yet, so the existing indexes
            // still match and it is first read in the next round.
            if (fd >= 0) connections.push_back({fd, ++connections_, {}});
        }
        for (std::size_t i = 2; i < fds.size(); ++i) {
            if (fds[i].revents == 0) continue;
            Connection& connection = connections[i - 2];
            char chunk[4096];
            const ssize_t n = ::recv(connection.fd, chunk, sizeof chunk, 0);
            if (n <= 0) {
                ::close(connection.fd);
                // Only marked here; erasing inside the loop would shift later connections away
                // from their poll slots.
                connection.fd = -1;
                continue;
            }
            connection.buffer.append(chunk, static_cast<std::size_t>(n));
            RawRequest request;
            // One read may complete several requests, which are answered in order.
            while (TakeRequest(connection.buffer, request)) {
                request.Connection = connection.id;
                {
                    // Recorded before the answer goes out, so a client holding its answer finds
                    // the request in Requests(). The lock ends before the responder runs, which
                    // lets the responder call Requests() without deadlock.
                    std::lock_guard lock(mutex_);
                    requests_.push_back(request);
                }
                WriteAll(connection.fd, responder_(request));
            }
        }
        std::erase_if(connections, [](const Connection& c) { return c.fd < 0; });
    }
    for (const Connection& c : connections) ::close(c.fd);
}

// The kernel completes connections into the backlog by itself, so clients connect though nothing
// here calls accept.
SilentServer::SilentServer() { fd_ = ListenOnLoopback(&port_, 64); }

SilentServer::~SilentServer() { ::close(fd_); }

std::string SilentServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

StreamingServer::StreamingServer(std::string head, std::string chunk, std::size_t maxBytes)
    : head_(std::move(head)), chunk_(std::move(chunk)), maxBytes_(maxBytes) {
    listenFd_ = ListenOnLoopback(&port_, 16);
    thread_ = std::thread([this] { Run(); });
}

StreamingServer::~StreamingServer() {
    stop_ = true;
    thread_.join();
    ::close(listenFd_);
}

std::string StreamingServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

void StreamingServer::Run() {
    while (!stop_) {
        pollfd listening{listenFd_, POLLIN, 0};
        // The 50 ms timeout bounds how long an idle loop takes to notice stop_.
        if (::poll(&listening, 1, 50) <= 0) continue;
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        Serve(fd);
        ::close(fd);
    }
}

void StreamingServer::Serve(int fd) {
    std::string request;
    while (request.find("\r\n\r\n") == std::string::npos) {
        if (stop_) return;
        pollfd readable{fd, POLLIN, 0};
        if (::poll(&readable, 1, 50) <= 0) continue;
        char buffer[4096];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    // Counted once the head is complete and before any byte is sent; a request body is not waited
    // for.
    ++answered_;
    const auto send = [&](const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    };
    if (!send(head_)) {
        ++hungUp_;
        return;
    }
    // The bound is checked before each chunk and leaves out the head, so the last chunk may pass
    // it: with maxBytes_ 10 and a 4-byte chunk, 12 bytes go out.
    for (std::size_t total = 0; total < maxBytes_ && !stop_; total += chunk_.size()) {
        if (!send(chunk_)) {
            ++hungUp_;
            return;
        }
    }
}

}  // namespace testsupport
