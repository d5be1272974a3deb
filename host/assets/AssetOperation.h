// The handle of an asynchronous asset operation: done or not, its result or its failure,
// and completion callbacks, which always run on the main thread (at once when the
// operation has already ended). A coroutine can `co_await` it: it resumes on the main
// loop with the value, or with the failure raised.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace host {

namespace detail {
struct Unit {};
}  // namespace detail

template <class T>
class AssetOperation {
    using Stored = std::conditional_t<std::is_void_v<T>, detail::Unit, T>;

public:
    enum class Status { Running, Succeeded, Failed };

    AssetOperation() : state_(std::make_shared<State>()) {}

    bool IsDone() const { return state_->status != Status::Running; }
    Status status() const { return state_->status; }
    // The value; rethrows the failure; throws std::logic_error while running.
    decltype(auto) Result() const {
        if (state_->status == Status::Running) throw std::logic_error("The asset operation has not finished");
        if (state_->error) std::rethrow_exception(state_->error);
        if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*state_->value);
    }
    std::exception_ptr OperationException() const { return state_->error; }

    void OnCompleted(std::function<void(const AssetOperation&)> callback) {
        if (IsDone()) {
            callback(*this);
            return;
        }
        state_->callbacks.push_back(std::move(callback));
    }

    struct Awaiter {
        AssetOperation op;
        bool await_ready() const { return op.IsDone(); }
        void await_suspend(std::coroutine_handle<> h) {
            op.OnCompleted([h](const AssetOperation&) { h.resume(); });
        }
        auto await_resume() const {
            if constexpr (std::is_void_v<T>) {
                op.Result();
            } else {
                return T(op.Result());
            }
        }
    };
    Awaiter operator co_await() const { return Awaiter{*this}; }

    // The asset system's side.
    template <class U = Stored>
    void Succeed(U&& value = U{}) {
        if (IsDone()) return;
        state_->value.emplace(std::forward<U>(value));
        Finish(Status::Succeeded);
    }
    void Fail(std::exception_ptr error) {
        if (IsDone()) return;
        state_->error = std::move(error);
        Finish(Status::Failed);
    }

private:
    struct State {
        Status status = Status::Running;
        std::optional<Stored> value;
        std::exception_ptr error;
        std::vector<std::function<void(const AssetOperation&)>> callbacks;
    };

    void Finish(Status s) {
        state_->status = s;
        auto callbacks = std::move(state_->callbacks);
        state_->callbacks.clear();
        for (auto& c : callbacks) c(*this);
    }

    std::shared_ptr<State> state_;
};

}  // namespace host
