// A multicast callback whose handlers may be added and removed from any thread: setting it
// replaces every handler, adding appends one, and a call runs a snapshot of them in order.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace Pallex::Social::GameService {

template <class... Args>
class CallbackList {
public:
    using Handler = std::function<void(Args...)>;
    using HandlerId = std::uint64_t;

    void Set(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.clear();
        if (handler) handlers_.emplace_back(++lastId_, std::move(handler));
    }
    HandlerId Add(Handler handler) {
        std::lock_guard lock(mutex_);
        if (!handler) return 0;
        handlers_.emplace_back(++lastId_, std::move(handler));
        return lastId_;
    }
    void Remove(HandlerId id) {
        std::lock_guard lock(mutex_);
        std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
    }
    void Clear() { Set(nullptr); }
    bool Empty() const {
        std::lock_guard lock(mutex_);
        return handlers_.empty();
    }
    // Takes the handlers out, leaving none.
    CallbackList Take() {
        std::lock_guard lock(mutex_);
        CallbackList taken;
        taken.handlers_ = std::move(handlers_);
        handlers_.clear();
        return taken;
    }
    void operator()(Args... args) const {
        std::vector<std::pair<HandlerId, Handler>> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = handlers_;
        }
        for (const auto& entry : snapshot) entry.second(args...);
    }

    CallbackList() = default;
    CallbackList(CallbackList&& other) noexcept
        : handlers_(std::move(other.handlers_)), lastId_(other.lastId_) {}

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<HandlerId, Handler>> handlers_;
    HandlerId lastId_ = 0;
};

}  // namespace Pallex::Social::GameService
