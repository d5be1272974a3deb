// A job that looks a key up in a cache adapter and, on a miss, has an asynchronous
// fallback produce the value, stores it under the job's lifetime and reports it to the
// success callback; a failure goes to the failure callback and drops the key. The value
// and error steps run on whatever thread the fallback reports from. Jobs are immutable:
// OnSuccess and OnFailure answer new jobs with the same id.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "framework/core/Context.h"
#include "framework/core/Exceptions.h"
#include "framework/core/ICacheAdapter.h"

namespace Pallex {

// A job is an id plus a pointer to one const State, which its running callables share. Each
// constructor builds that State through Make, so the argument checks are the same apart from the
// lifetime one.
template <class T>
class CacheAdapterAsync : public Context {
public:
    using SuccessCallback = std::function<void(T)>;
    using FailureCallback = std::function<void(std::exception_ptr)>;

    // Leads to the constructor that skips the lifetime check: -5 is accepted here and raises once
    // OnSuccess or OnFailure builds its copy.
    CacheAdapterAsync(std::shared_ptr<ICacheAdapter> cache, const MemoryKey& key, int expireSeconds,
                      AsyncFallbackDelegate<T> fallback)
        : CacheAdapterAsync(std::move(cache), key, expireSeconds, std::move(fallback), nullptr, nullptr) {}

    // Takes a new id; does not check the lifetime.
    CacheAdapterAsync(std::shared_ptr<ICacheAdapter> cache, const MemoryKey& key, int expireSeconds,
                      AsyncFallbackDelegate<T> fallback, SuccessCallback successCallback,
                      FailureCallback failureCallback)
        : Context(),
          state_(Make(std::move(cache), key, expireSeconds, std::move(fallback), std::move(successCallback),
                      std::move(failureCallback), false)) {}

    // Keeps the id; a lifetime below -1 is refused here.
    CacheAdapterAsync(int id, std::shared_ptr<ICacheAdapter> cache, const MemoryKey& key, int expireSeconds,
                      AsyncFallbackDelegate<T> fallback, SuccessCallback successCallback,
                      FailureCallback failureCallback)
        : Context(id),
          state_(Make(std::move(cache), key, expireSeconds, std::move(fallback), std::move(successCallback),
                      std::move(failureCallback), true)) {}

    // Replaces the success callback instead of adding to it, and keeps the failure callback; the
    // copy goes through the constructor that checks the lifetime.
    std::shared_ptr<CacheAdapterAsync> OnSuccess(SuccessCallback successCallback) const {
        return std::make_shared<CacheAdapterAsync>(Id(), state_->cache, state_->key, state_->expireSeconds,
                                                   state_->fallback, std::move(successCallback),
                                                   state_->failureCallback);
    }
    std::shared_ptr<CacheAdapterAsync> OnFailure(FailureCallback failureCallback) const {
        return std::make_shared<CacheAdapterAsync>(Id(), state_->cache, state_->key, state_->expireSeconds,
                                                   state_->fallback, state_->successCallback,
                                                   std::move(failureCallback));
    }

    const std::shared_ptr<ICacheAdapter>& Cache() const { return state_->cache; }
    const std::string& Key() const { return state_->key; }
    int ExpireSeconds() const { return state_->expireSeconds; }

    // Runs the lookup on the calling thread; may run again.
    void Execute() override {
        // The callables capture this pointer and not the job, which may therefore be gone by the
        // time the fallback reports.
        const std::shared_ptr<const State> state = state_;
        T cached{};
        if (state->cache->template TryGet<T>(state->key, cached)) {
            ReportSuccess(state, std::move(cached));
            return;
        }
        // The callables keep the job's fields alive however late the fallback reports.
        std::function<void(T)> onSuccess = [state](T value) {
            // Stored first, so a success callback that looks the key up can already find it. If
            // Set throws, the callback does not run and the error goes back to whoever reported
            // the value.
            state->cache->Set(state->key, state->expireSeconds, value);
            ReportSuccess(state, std::move(value));
        };
        std::function<void(std::exception_ptr)> onFailure = [state](std::exception_ptr error) {
            ReportFailure(state, std::move(error));
        };
        try {
            state->fallback(std::move(onSuccess), std::move(onFailure));
        } catch (...) {
            // Also reached when the fallback reports before returning and lets a callback's
            // exception through. A throwing success callback has its key removed, then the failure
            // callback receives that error. A throwing failure callback is called again, and a
            // second throw leaves Execute.
            ReportFailure(state, std::current_exception());
        }
    }

private:
    struct State {
        std::shared_ptr<ICacheAdapter> cache;
        std::string key;
        int expireSeconds;
        AsyncFallbackDelegate<T> fallback;
        SuccessCallback successCallback;
        FailureCallback failureCallback;
    };

    // Runs in the constructors' initializer lists, so a bad argument raises before a job exists.
    // The checks go cache, key, lifetime, fallback, and the first that fails decides the error.
    // The key's text is held as a view, so State takes its own string copy.
    static std::shared_ptr<const State> Make(std::shared_ptr<ICacheAdapter> cache, const MemoryKey& key,
                                             int expireSeconds, AsyncFallbackDelegate<T> fallback,
                                             SuccessCallback successCallback, FailureCallback failureCallback,
                                             bool checkLifetime) {
        if (!cache) throw ArgumentNullException("cache");
        const std::string_view text = key.Text();
        if (text.empty()) throw ArgumentNullException("key");
        if (checkLifetime && expireSeconds < -1) {
            throw ArgumentException(
                "Expected argument expireSeconds was greater than -1(-1 means Timeout.Infinite), but was " +
                std::to_string(expireSeconds));
        }
        if (!fallback) throw ArgumentNullException("fallback");
        return std::make_shared<const State>(State{std::move(cache), std::string(text), expireSeconds,
                                                   std::move(fallback), std::move(successCallback),
                                                   std::move(failureCallback)});
    }

    // Without a callback the value is dropped here but stays cached. When the callback throws, the
    // key is removed, on a hit as well as after a store, so the next Execute can ask the fallback
    // again.
    static void ReportSuccess(const std::shared_ptr<const State>& state, T value) {
        if (!state->successCallback) return;
        try {
            state->successCallback(std::move(value));
        } catch (...) {
            state->cache->Remove(state->key);
            throw;
        }
    }

    // The key is removed whether or not a callback is set or throws. Removal comes after the
    // callback, so a value the callback itself stores under the key is removed too.
    static void ReportFailure(const std::shared_ptr<const State>& state, std::exception_ptr error) {
        try {
            if (state->failureCallback) state->failureCallback(std::move(error));
        } catch (...) {
            state->cache->Remove(state->key);
            throw;
        }
        state->cache->Remove(state->key);
    }

    std::shared_ptr<const State> state_;
};

// Defined here because making a job needs its complete type. The adapter's lifetime is read now
// and fixed in the job; a later SetExpireSeconds does not reach it.
template <class T>
std::shared_ptr<CacheAdapterAsync<T>> ICacheAdapter::GetAsync(const MemoryKey& key,
                                                              AsyncFallbackDelegate<T> fallback) {
    return GetAsync<T>(key, ExpireSeconds(), std::move(fallback));
}

template <class T>
std::shared_ptr<CacheAdapterAsync<T>> ICacheAdapter::GetAsync(const MemoryKey& key, int expireSeconds,
                                                              AsyncFallbackDelegate<T> fallback) {
    // Empty unless a shared_ptr owns the adapter. The job takes a strong reference, so the adapter
    // stays alive while the job exists, even after the caller drops its own.
    std::shared_ptr<ICacheAdapter> self = weak_from_this().lock();
    if (!self)
        throw InvalidOperationException("A cache adapter must be shared (std::make_shared) to make jobs.");
    return std::make_shared<CacheAdapterAsync<T>>(std::move(self), key, expireSeconds, std::move(fallback));
}

}  // namespace Pallex
