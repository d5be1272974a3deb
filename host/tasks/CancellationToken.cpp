#include "host/tasks/CancellationToken.h"

#include <exception>
#include <vector>

#include "host/core/Errors.h"
#include "host/engine/Log.h"

namespace host {

namespace {

void RunCallback(const std::function<void()>& callback) {
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error(std::string("Cancellation callback: ") + e.what());
    } catch (...) {
        Log::Error("Cancellation callback: unknown error");
    }
}

}  // namespace

void CancellationRegistration::Unregister() {
    if (auto state = state_.lock()) {
        std::lock_guard lock(state->mutex);
        state->callbacks.erase(id_);
    }
    state_.reset();
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!state_ || !callback) return {};
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->cancelled.load()) {
            const std::uint64_t id = state_->nextId++;
            state_->callbacks.emplace(id, std::move(callback));
            return CancellationRegistration(state_, id);
        }
    }
    RunCallback(callback);
    return {};
}

void CancellationTokenSource::Cancel() {
    std::vector<std::function<void()>> callbacks;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->cancelled.exchange(true)) return;
        for (auto& [id, callback] : state_->callbacks) callbacks.push_back(std::move(callback));
        state_->callbacks.clear();
    }
    for (const auto& callback : callbacks) RunCallback(callback);
}

}  // namespace host
