// A thread-safe, string-keyed cache whose entries expire, each on its own one-shot timer.
// Lifetimes in seconds: -1 never expires, 0 stores nothing, 1 and up expire that long
// after the store, below -1 is an error. A miss can be filled from a fallback at once
// (Get) or by a job (GetAsync, see CacheAdapterAsync.h). Adapters are shared objects
// (std::shared_ptr), so that jobs can hold theirs.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/IMemory.h"

namespace Pallex {

template <class T>
class CacheAdapterAsync;

// Produces a value through onSuccess or an error through onFailure, now or later, from
// any thread.
template <class T>
using AsyncFallbackDelegate =
    std::function<void(std::function<void(T)> onSuccess, std::function<void(std::exception_ptr)> onFailure)>;

class ICacheAdapter : public std::enable_shared_from_this<ICacheAdapter> {
public:
    static constexpr int DefaultExpireSeconds = 30;

    virtual ~ICacheAdapter() = default;

    // The id as given, possibly none.
    virtual const std::optional<std::string>& Id() const = 0;
    virtual int ExpireSeconds() = 0;
    virtual void SetExpireSeconds(int value) = 0;

    // The cached T, or the fallback's value stored for 30 seconds (not ExpireSeconds).
    template <class T, class Fallback>
    T Get(const MemoryKey& key, Fallback&& fallback) {
        return Get<T>(key, DefaultExpireSeconds, std::forward<Fallback>(fallback));
    }
    // The cached T, or the fallback's value stored for expireSeconds. The lookup, the
    // fallback and the store run under the adapter's upgradeable lock, so one Get runs at a
    // time; the fallback may use every other operation of this adapter.
    template <class T, class Fallback>
    T Get(const MemoryKey& key, int expireSeconds, Fallback&& fallback) {
        const std::function<T()> produce = std::forward<Fallback>(fallback);
        std::optional<T> result;
        GetOrProduce(
            key, expireSeconds, static_cast<bool>(produce),
            [&](const MemoryValue& stored) {
                result = stored.template As<T>();
                return result.has_value();
            },
            [&]() {
                result = produce();
                return MemoryValue::Of(*result);
            });
        return std::move(*result);
    }

    // True with the value when the key holds a T; false with T's default otherwise.
    template <class T>
    bool TryGet(const MemoryKey& key, T& value) {
        const std::optional<MemoryValue> stored = FindValue(key);
        if (stored) {
            if (std::optional<T> cast = stored->template As<T>()) {
                value = std::move(*cast);
                return true;
            }
        }
        value = T();
        return false;
    }

    // A job that reads the key and fills a miss from the fallback when executed; the
    // lifetime is ExpireSeconds at the time of this call. Defined in CacheAdapterAsync.h.
    template <class T>
    std::shared_ptr<CacheAdapterAsync<T>> GetAsync(const MemoryKey& key, AsyncFallbackDelegate<T> fallback);
    template <class T>
    std::shared_ptr<CacheAdapterAsync<T>> GetAsync(const MemoryKey& key, int expireSeconds,
                                                   AsyncFallbackDelegate<T> fallback);

    // Stores for 30 seconds (not ExpireSeconds).
    template <class V>
    void Set(const MemoryKey& key, V value) {
        SetValue(key, DefaultExpireSeconds, MemoryValue::Of(std::move(value)));
    }
    template <class V>
    void Set(const MemoryKey& key, int expireSeconds, V value) {
        SetValue(key, expireSeconds, MemoryValue::Of(std::move(value)));
    }

    virtual bool ContainsKey(const MemoryKey& key) = 0;
    virtual void Remove(const MemoryKey& key) = 0;
    virtual void Clear() = 0;

    // The type-erased steps behind the templates.
    virtual void SetValue(const MemoryKey& key, int expireSeconds, MemoryValue value) = 0;
    virtual std::optional<MemoryValue> FindValue(const MemoryKey& key) = 0;
    virtual void GetOrProduce(const MemoryKey& key, int expireSeconds, bool hasFallback,
                              const std::function<bool(const MemoryValue&)>& accept,
                              const std::function<MemoryValue()>& produce) = 0;
};

}  // namespace Pallex
