// Desktop builds: catches the ID service's redirect on a local HTTP port. The port is
// bound on 127.0.0.1 once, at first use, and kept, so no other program can take it
// between choosing and listening. Only a GET on the redirect path whose state is the
// pending request's is taken; anything else is answered 404 and the listener goes on.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "framework/platform/Uri.h"

namespace httplib {
class Server;
}

namespace Pallex::DrovikId {

class LoopbackRedirectListener {
public:
    using Callback = std::function<void(const Uri& uri)>;

    static LoopbackRedirectListener& Instance();
    // "http://127.0.0.1:{port}/".
    static std::string LoopBackUrl();

    // Listens for one redirect and keeps `action` (replacing an earlier one); answers the
    // loopback address. The action runs on the listener's thread.
    std::string Start(Callback action);
    void Stop();
    bool IsListening() const;

    ~LoopbackRedirectListener();
    LoopbackRedirectListener(const LoopbackRedirectListener&) = delete;
    LoopbackRedirectListener& operator=(const LoopbackRedirectListener&) = delete;

private:
    LoopbackRedirectListener();

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex lockObject_;
    bool listening_ = false;
    Callback callback_;
};

}  // namespace Pallex::DrovikId
