#include "devserver/GuardedHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

namespace devserver::detail {

namespace {

using Clock = std::chrono::steady_clock;

// One thread per connection, up to a cap; connections beyond it wait for a thread to finish.
// The library's fixed pool would let a handful of idle kept-alive connections hold every worker.
class ConnectionThreads final : public httplib::TaskQueue {
public:
    explicit ConnectionThreads(std::size_t cap) : cap_(std::max<std::size_t>(cap, 1)) {}

    void enqueue(std::function<void()> job) override {
        std::list<Worker> finished;
        {
            std::lock_guard lock(mutex_);
            for (auto it = workers_.begin(); it != workers_.end();) {
                const auto next = std::next(it);
                if (it->Done) finished.splice(finished.end(), workers_, it);
                it = next;
            }
            if (busy_ >= cap_) {
                waiting_.push_back(std::move(job));
            } else {
                ++busy_;
                Worker& worker = workers_.emplace_back();
                worker.Thread =
                    std::thread([this, &worker, job = std::move(job)]() mutable { Run(worker, job); });
            }
        }
        for (Worker& worker : finished) worker.Thread.join();
    }

    void shutdown() override {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return busy_ == 0; });
        std::list<Worker> all = std::move(workers_);
        lock.unlock();
        for (Worker& worker : all) worker.Thread.join();
    }

private:
    struct Worker {
        std::thread Thread;
        bool Done = false;
    };

    void Run(Worker& worker, std::function<void()>& job) {
        for (;;) {
            job();
            std::lock_guard lock(mutex_);
            if (waiting_.empty()) {
                --busy_;
                worker.Done = true;
                idle_.notify_all();
                return;
            }
            job = std::move(waiting_.front());
            waiting_.pop_front();
        }
    }

    const std::size_t cap_;
    std::mutex mutex_;
    std::condition_variable idle_;
    std::list<Worker> workers_;
    std::deque<std::function<void()>> waiting_;
    std::size_t busy_ = 0;
};

int Milliseconds(Clock::duration duration) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
    return static_cast<int>(std::clamp<long long>(ms, 0, 24 * 3600 * 1000));
}

void Address(int fd, bool remote, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    auto* raw = reinterpret_cast<sockaddr*>(&address);
    if ((remote ? ::getpeername(fd, raw, &size) : ::getsockname(fd, raw, &size)) != 0) return;
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(&address);
        ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        port = ntohs(in->sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto* in = reinterpret_cast<const sockaddr_in6*>(&address);
        ::inet_ntop(AF_INET6, &in->sin6_addr, text, sizeof text);
        port = ntohs(in->sin6_port);
    }
    ip = text;
}

// A connection's socket with the request's limits: every read of a request counts against its
// deadline and against the size allowed for the part being read (headers, then body). Going
// over fails the read, and the connection closes after whatever answer the library then gives.
class GuardedStream final : public httplib::Stream {
public:
    GuardedStream(int fd, const ConnectionLimits& limits) : fd_(fd), limits_(limits) {}

    // Waits for the next request's first byte; false when the connection should end instead.
    bool WaitForRequest() {
        if (start_ < end_) return true;
        return Poll(POLLIN, Milliseconds(limits_.KeepAliveTimeout));
    }
    void Begin() {
        deadline_ = Clock::now() + limits_.RequestDeadline;
        allowance_ = limits_.HeaderBytes;
    }
    // The headers are read: what follows is the body, up to the payload limit.
    void BeginBody() { allowance_ = limits_.PayloadBytes; }
    void CloseAfterAnswer() { close_ = true; }
    bool MustClose() const { return close_; }

    bool is_readable() const override { return start_ < end_ || (!close_ && Poll(POLLIN, ReadWait())); }
    bool is_writable() const override { return Poll(POLLOUT, Milliseconds(limits_.WriteTimeout)); }

    // The library reads a request's head a byte at a time: the deadline is checked whenever the
    // socket is read, not for each byte already received.
    ssize_t read(char* ptr, size_t size) override {
        if (close_) return -1;
        if (allowance_ == 0) return Refuse();
        if (start_ == end_) {
            if (Clock::now() >= deadline_ || !Poll(POLLIN, ReadWait())) return Refuse();
            const ssize_t n = ::recv(fd_, buffer_, sizeof buffer_, 0);
            if (n <= 0) {
                close_ = true;
                return n;
            }
            start_ = 0;
            end_ = static_cast<std::size_t>(n);
        }
        const std::size_t count = std::min({size, end_ - start_, allowance_});
        std::memcpy(ptr, buffer_ + start_, count);
        start_ += count;
        allowance_ -= count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* ptr, size_t size) override {
        std::size_t sent = 0;
        while (sent < size) {
            if (!is_writable()) return -1;
            const ssize_t n = ::send(fd_, ptr + sent, size - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return -1;
            sent += static_cast<std::size_t>(n);
        }
        return static_cast<ssize_t>(sent);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(fd_, true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(fd_, false, ip, port); }
    socket_t socket() const override { return fd_; }

private:
    int ReadWait() const {
        return std::min(Milliseconds(limits_.ReadTimeout), Milliseconds(deadline_ - Clock::now()));
    }
    bool Poll(short events, int timeoutMs) const {
        pollfd entry{fd_, events, 0};
        for (;;) {
            const int ready = ::poll(&entry, 1, timeoutMs);
            if (ready < 0 && errno == EINTR) continue;
            return ready > 0;
        }
    }
    ssize_t Refuse() {
        close_ = true;
        return -1;
    }

    const int fd_;
    const ConnectionLimits& limits_;
    char buffer_[4096];
    std::size_t start_ = 0;
    std::size_t end_ = 0;
    Clock::time_point deadline_{};
    std::size_t allowance_ = 0;
    bool close_ = false;
};

bool DeclaresTooLarge(const httplib::Request& request, std::size_t limit) {
    return request.has_header("Content-Length") &&
           request.get_header_value<uint64_t>("Content-Length") > limit;
}

}  // namespace

GuardedHttpServer::GuardedHttpServer(ConnectionLimits limits) : limits_(limits) {
    new_task_queue = [this] { return new ConnectionThreads(limits_.Connections); };
    set_read_timeout(limits_.ReadTimeout);
    set_write_timeout(limits_.WriteTimeout);
    set_keep_alive_timeout(limits_.KeepAliveTimeout.count());
    set_keep_alive_max_count(limits_.KeepAliveRequests);
    set_payload_max_length(limits_.PayloadBytes);
    // Before the body is read: an answer now, and the connection closed so that the body a
    // client may still send is never taken for a next request.
    set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (!DeclaresTooLarge(request, limits_.PayloadBytes)) return HandlerResponse::Unhandled;
        response.status = 413;
        response.set_header("Connection", "close");
        response.set_content("{\"code\":413,\"message\":\"request too large\"}", "application/json");
        return HandlerResponse::Handled;
    });
    // The library cuts a body to the asked range after the handler, but leaves the handler's 200.
    set_post_routing_handler([](const httplib::Request&, httplib::Response& response) {
        if (response.status == 200 && response.has_header("Content-Range")) response.status = 206;
    });
}

void GuardedHttpServer::SetPayloadLimit(std::size_t bytes) {
    limits_.PayloadBytes = bytes;
    set_payload_max_length(bytes);
}

bool GuardedHttpServer::process_and_close_socket(socket_t sock) {
    GuardedStream stream(sock, limits_);
    bool kept = false;
    for (std::size_t left = limits_.KeepAliveRequests; left > 0 && svr_sock_ != INVALID_SOCKET; --left) {
        if (!stream.WaitForRequest()) break;
        stream.Begin();
        bool closed = false;
        kept = process_request(stream, left == 1, closed, [this, &stream](httplib::Request& request) {
            stream.BeginBody();
            if (DeclaresTooLarge(request, limits_.PayloadBytes)) stream.CloseAfterAnswer();
            // One range at most: the rest of a many-range request is dropped, never served.
            if (request.ranges.size() > 1) request.ranges.resize(1);
        });
        if (!kept || closed || stream.MustClose()) break;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return kept;
}

}  // namespace devserver::detail
