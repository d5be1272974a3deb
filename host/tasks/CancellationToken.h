// Cancellation: a source that cancels once, and the tokens it hands out. A default token
// (None()) is never cancelled. Tokens may be read and sources cancelled from any thread;
// callbacks registered on a token run on the thread that cancels (at once when the token
// is already cancelled).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace host {

namespace detail {
struct CancelState {
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    std::map<std::uint64_t, std::function<void()>> callbacks;
    std::uint64_t nextId = 1;
};
}  // namespace detail

// Undoes one Register(); doing nothing when the callback already ran or was removed.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    void Unregister();

private:
    friend class CancellationToken;
    CancellationRegistration(std::weak_ptr<detail::CancelState> state, std::uint64_t id)
        : state_(std::move(state)), id_(id) {}
    std::weak_ptr<detail::CancelState> state_;
    std::uint64_t id_ = 0;
};

class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool CanBeCanceled() const noexcept { return static_cast<bool>(state_); }
    bool IsCancellationRequested() const noexcept { return state_ && state_->cancelled.load(); }
    // Raises OperationCanceledException when cancellation has been requested.
    void ThrowIfCancellationRequested() const;
    CancellationRegistration Register(std::function<void()> callback) const;

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancelState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::CancelState> state_;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : state_(std::make_shared<detail::CancelState>()) {}

    CancellationToken Token() const { return CancellationToken(state_); }
    bool IsCancellationRequested() const noexcept { return state_->cancelled.load(); }
    // Cancels once; later calls do nothing. Callback errors go to the engine log.
    void Cancel();

private:
    std::shared_ptr<detail::CancelState> state_;
};

}  // namespace host
