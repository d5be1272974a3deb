#include "framework/platform/idservice/LoopbackRedirectListener.h"

#include <httplib.h>

#include "framework/core/Exceptions.h"
#include "framework/core/QueryParameter.h"
#include "framework/platform/idservice/DrovikId.h"

namespace Pallex::DrovikId {

LoopbackRedirectListener& LoopbackRedirectListener::Instance() {
    static LoopbackRedirectListener instance;
    return instance;
}

std::string LoopbackRedirectListener::LoopBackUrl() {
    return "http://127.0.0.1:" + std::to_string(Instance().port_) + "/";
}

LoopbackRedirectListener::LoopbackRedirectListener() : server_(std::make_unique<httplib::Server>()) {
    server_->set_keep_alive_max_count(1);
    server_->Get("/", [this](const httplib::Request& request, httplib::Response& response) {
        std::optional<std::string> state;
        if (request.has_param("state")) state = request.get_param_value("state");
        // Read before anything is taken: a target that is no URI is refused like any other
        // request, and the listener waits on for the real redirect.
        const std::string base = LoopBackUrl();
        const std::optional<Uri> uri = Uri::TryCreate(base.substr(0, base.size() - 1) + request.target);
        if (!uri) {
            response.status = 400;
            return;
        }
        Callback callback;
        {
            std::lock_guard guard(lockObject_);
            if (!listening_ || !Authorization::IsPendingState(state)) {
                response.status = 404;
                return;
            }
            // Cleared in the same locked section as the check, so a repeated redirect gets 404 and
            // the callback runs once per Start.
            listening_ = false;
            callback = callback_;
        }
        // Called without the lock, because the callback may call Start or Stop, which take the
        // same non-recursive mutex.
        if (callback) callback(*uri);
        response.set_redirect(Config::EndpointUrl().value_or("") + "/home");
    });
    // Any other method or path: 404 (the server's own answer), and listening goes on.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw IOException("cannot bind the loopback redirect listener");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
}

LoopbackRedirectListener::~LoopbackRedirectListener() {
    server_->stop();
    // Destroying a thread that is still joinable would terminate the program.
    if (thread_.joinable()) thread_.join();
}

std::string LoopbackRedirectListener::Start(Callback action) {
    {
        std::lock_guard guard(lockObject_);
        listening_ = true;
        callback_ = std::move(action);
    }
    return LoopBackUrl();
}

void LoopbackRedirectListener::Stop() {
    std::lock_guard guard(lockObject_);
    listening_ = false;
}

bool LoopbackRedirectListener::IsListening() const {
    std::lock_guard guard(lockObject_);
    return listening_;
}

}  // namespace Pallex::DrovikId
