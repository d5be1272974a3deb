// A multicast event of the widgets (click, value changed, end of edit): listeners are
// called in the order they were added; one that throws is logged and the others still run.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/engine/Log.h"

namespace host {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    ListenerId AddListener(Listener listener) {
        const ListenerId id = ++nextId_;
        listeners_.emplace_back(id, std::move(listener));
        return id;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) {
        // A listener may add or remove listeners; this call runs the ones present now.
        const auto snapshot = listeners_;
        for (const auto& [id, listener] : snapshot) {
            if (!listener) continue;
            try {
                listener(args...);
            } catch (const std::exception& e) {
                Log::Error(std::string("Exception in a UI event listener: ") + e.what());
            } catch (...) {
                Log::Error("Exception in a UI event listener");
            }
        }
    }

private:
    std::vector<std::pair<ListenerId, Listener>> listeners_;
    ListenerId nextId_ = 0;
};

}  // namespace host
