// A multicast event whose handler list is replaced, never edited, so handlers can be added
// and removed from any thread while the event is raised without a lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Pallex {

template <typename... Args>
class CopyOnWriteEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    // Answers the token that removes the handler; an empty handler is not added (token 0).
    Token Add(Handler handler) {
        if (!handler) return 0;
        const Token token = next_.fetch_add(1) + 1;
        auto current = handlers_.load();
        for (;;) {
            auto replaced = std::make_shared<List>(current ? *current : List{});
            replaced->emplace_back(token, handler);
            if (handlers_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(replaced)))) {
                return token;
            }
        }
    }

    void Remove(Token token) {
        auto current = handlers_.load();
        for (;;) {
            if (!current) return;
            auto replaced = std::make_shared<List>();
            for (const auto& entry : *current) {
                if (entry.first != token) replaced->push_back(entry);
            }
            if (replaced->size() == current->size()) return;
            if (handlers_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(replaced))))
                return;
        }
    }

    bool HasHandlers() const {
        const auto current = handlers_.load();
        return current && !current->empty();
    }

    // Calls the handlers present when raising began, in the order they were added.
    void Raise(Args... args) const {
        const auto current = handlers_.load();
        if (!current) return;
        for (const auto& entry : *current) entry.second(args...);
    }

    void Clear() { handlers_.store(nullptr); }

private:
    using List = std::vector<std::pair<Token, Handler>>;
    std::atomic<std::shared_ptr<const List>> handlers_;
    std::atomic<Token> next_{0};
};

}  // namespace Pallex
