// A multicast event of the ad services: handlers are added and removed by id and called in
// the order they were added. Handlers added or removed while the event is raised take
// effect from the next raise. Main thread only.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace host::ads {

using HandlerId = std::uint64_t;

namespace detail {
// Ids are unique for the whole process, so an id kept from before a reset never names a
// handler added after it.
inline HandlerId NextHandlerId() {
    static std::atomic<HandlerId> next{1};
    return next++;
}
}  // namespace detail

template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    // An empty handler is refused with id 0.
    HandlerId Add(Handler handler) {
        if (!handler) return 0;
        const HandlerId id = detail::NextHandlerId();
        handlers_.push_back({id, std::move(handler)});
        return id;
    }
    // False when no handler has that id.
    bool Remove(HandlerId id) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if (it->id == id) {
                handlers_.erase(it);
                return true;
            }
        }
        return false;
    }
    bool Contains(HandlerId id) const {
        for (const auto& entry : handlers_) {
            if (entry.id == id) return true;
        }
        return false;
    }
    std::size_t Count() const { return handlers_.size(); }
    void Clear() { handlers_.clear(); }

    // Every handler of the moment, in order; one removed by an earlier handler of this raise
    // is skipped.
    void Raise(Args... args) const {
        const auto snapshot = handlers_;
        for (const auto& entry : snapshot) {
            if (Contains(entry.id)) entry.handler(args...);
        }
    }

private:
    struct Entry {
        HandlerId id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
};

}  // namespace host::ads
