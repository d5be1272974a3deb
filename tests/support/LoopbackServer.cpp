/*
 * Serves HTTP on the loopback address, recording each request it handles and answering from
 * prepared responses. The listening thread and the server's workers run beside the test, so the
 * queue, the script and the recorded requests share one mutex. A queued response is used once and
 * goes before the script, which answers whenever the queue is empty. The constructor returns only
 * when the server is running, and the destructor stops it and joins the thread before the shared
 * state goes away.
 */
#include "tests/support/LoopbackServer.h"

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <chrono>
#include <deque>
#include <stdexcept>
#include <thread>

#include "host/net/HttpTransport.h"

namespace testsupport {

namespace {

// HTTP header names do not depend on letter case, so Content-Type and content-type are the same
// name.
bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values, which a plain char above 127 can be; hence the
        // casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool RecordedRequest::HasHeader(const std::string& name) const { return HeaderCount(name) > 0; }

// Gives the first match. A missing header and an empty one both give an empty string; HasHeader
// tells them apart.
std::string RecordedRequest::Header(const std::string& name) const {
    for (const auto& [key, value] : Headers) {
        if (SameName(key, name)) return value;
    }
    return {};
}

std::size_t RecordedRequest::HeaderCount(const std::string& name) const {
    std::size_t count = 0;
    for (const auto& header : Headers) count += SameName(header.first, name) ? 1 : 0;
    return count;
}

struct LoopbackServer::Impl {
    httplib::Server server;
    std::thread thread;
    mutable std::mutex mutex;
    Script script;
    std::deque<ScriptedResponse> queue;
    std::vector<RecordedRequest> requests;

    void Handle(const httplib::Request& in, httplib::Response& out) {
        RecordedRequest recorded;
        recorded.Method = in.method;
        recorded.Target = in.target;
        // For /a?b=1 the path is /a and the query b=1. Without a question mark the position is
        // npos and substr keeps the whole target; for /a? the query is present but empty.
        const auto question = in.target.find('?');
        recorded.Path = in.target.substr(0, question);
        recorded.HasQuery = question != std::string::npos;
        if (recorded.HasQuery) recorded.Query = in.target.substr(question + 1);
        recorded.Body = in.body;
        recorded.RemotePort = in.remote_port;
        for (const auto& [name, value] : in.headers) {
            // The server files the peer's addresses among the headers; the client never sent them.
            if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT") continue;
            recorded.Headers.emplace(name, value);
        }
        ScriptedResponse answer;
        {
            // Recording and choosing the answer happen under one lock, so the order of requests
            // matches the order in which queued responses are used. The script also runs under it
            // and must not call SetScript, Enqueue, Requests or LastRequest, which take the same
            // mutex.
            std::lock_guard lock(mutex);
            requests.push_back(recorded);
            if (!queue.empty()) {
                answer = std::move(queue.front());
                queue.pop_front();
            } else {
                answer = script(recorded);
            }
        }
        out.status = answer.Status;
        for (const auto& [name, value] : answer.Headers) out.headers.emplace(name, value);
        out.set_content(answer.Body, answer.ContentType.c_str());
    }
};

LoopbackServer::LoopbackServer()
    : LoopbackServer([](const RecordedRequest&) { return ScriptedResponse{200, {}, "{}", "application/json"}; }) {}

LoopbackServer::LoopbackServer(Script script) : impl_(std::make_unique<Impl>()) {
    impl_->script = std::move(script);
    // The handler reaches the state through this object, which therefore has to stay in place
    // until the destructor has joined the thread.
    auto handler = [this](const httplib::Request& in, httplib::Response& out) { impl_->Handle(in, out); };
    impl_->server.Get(".*", handler);
    impl_->server.Post(".*", handler);
    impl_->server.Put(".*", handler);
    impl_->server.Delete(".*", handler);
    impl_->server.Patch(".*", handler);
    impl_->server.Options(".*", handler);
    // Limits how long an idle kept-alive connection holds a worker, in seconds.
    impl_->server.set_keep_alive_timeout(1);
    // Answers leave at once instead of waiting on the client's delayed acknowledgement
    // (accepted sockets inherit the option).
    impl_->server.set_socket_options([](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    });
    // The system picks a free port, so several servers can run side by side; BaseUrl passes the
    // number on.
    port_ = impl_->server.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the loopback server could not bind");
    // listen_after_bind blocks until the server is stopped, so it needs a thread of its own.
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    // stop() only reaches a server that is already listening.
    while (!impl_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
    // The server's workers wait out their kept-alive connections; closing the client's side
    // ends them at once.
    host::net::HttpTransport::Shared().CloseIdleConnections();
    // Makes listen_after_bind return, without which the join below would wait forever.
    impl_->server.stop();
    impl_->thread.join();
}

void LoopbackServer::SetScript(Script script) {
    // A request being answered finishes with the old script; the new one applies from the next
    // lock on.
    std::lock_guard lock(impl_->mutex);
    impl_->script = std::move(script);
}

void LoopbackServer::Enqueue(ScriptedResponse response) {
    std::lock_guard lock(impl_->mutex);
    impl_->queue.push_back(std::move(response));
}

std::string LoopbackServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<RecordedRequest> LoopbackServer::Requests() const {
    std::lock_guard lock(impl_->mutex);
    // Returns a copy made under the lock, so the caller can go through it while further requests
    // arrive.
    return impl_->requests;
}

RecordedRequest LoopbackServer::LastRequest() const {
    std::lock_guard lock(impl_->mutex);
    // back() on an empty vector is undefined, so asking before a request has arrived throws
    // instead.
    if (impl_->requests.empty()) throw std::runtime_error("the loopback server has received no request");
    return impl_->requests.back();
}

}  // namespace testsupport
