// The expiring cache adapter. Expiry timers fire on the timer service's worker threads and
// take the adapter's write lock; a timer that fires after its key was set again leaves the
// newer entry alone. Named adapters come from Create/Delete: the default adapter always
// exists, the others live in a pool kept in ApplicationCache (Create and Delete raise
// InvalidOperationException when that store is not available).
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "framework/core/CacheAdapterAsync.h"
#include "framework/core/ICacheAdapter.h"
#include "framework/core/Memory.h"
#include "host/core/ReaderWriterLock.h"
#include "host/core/TimerService.h"

namespace Pallex {

class CacheAdapter : public ICacheAdapter {
public:
    static constexpr const char* CacheAdapterPoolKey = "Pallex.CacheAdapterPool";
    static constexpr const char* DefaultCacheAdapterId = "Pallex.CacheAdapter.Default";

    // A lifetime below -1 raises the ExpireSeconds error. Make adapters with
    // std::make_shared so that their jobs can hold them.
    CacheAdapter(std::optional<std::string> id, int expireSeconds);
    // Dropping the adapter drops its timers with its entries: none fires afterwards.
    ~CacheAdapter() override = default;
    CacheAdapter(const CacheAdapter&) = delete;
    CacheAdapter& operator=(const CacheAdapter&) = delete;

    using Pool = std::map<std::string, std::shared_ptr<ICacheAdapter>>;

    static const std::shared_ptr<ICacheAdapter>& Default();
    // The adapter of an id, created on first request; the default id answers Default().
    static std::shared_ptr<ICacheAdapter> Create(const std::string& id);
    // Empties and drops the adapter of an id; the default adapter is only emptied.
    static void Delete(const std::string& id);
    static std::shared_ptr<Pool> GetCacheAdapterPool();

    const std::optional<std::string>& Id() const override { return id_; }
    int ExpireSeconds() override;
    void SetExpireSeconds(int value) override;
    bool ContainsKey(const MemoryKey& key) override;
    void Remove(const MemoryKey& key) override;
    void Clear() override;
    void SetValue(const MemoryKey& key, int expireSeconds, MemoryValue value) override;
    std::optional<MemoryValue> FindValue(const MemoryKey& key) override;
    void GetOrProduce(const MemoryKey& key, int expireSeconds, bool hasFallback,
                      const std::function<bool(const MemoryValue&)>& accept,
                      const std::function<MemoryValue()>& produce) override;

    // Armed expiry timers (for tests and diagnostics).
    std::size_t TimerCount();

private:
    // Shared with the expiry timers, which may fire after the adapter is gone.
    struct State {
        host::ReaderWriterLock expireSlim;
        std::map<std::string, std::shared_ptr<host::OneShotTimer>, std::less<>> expireTimers;
        Memory memory;
        int expireSeconds = DefaultExpireSeconds;
    };

    static void Expire(const std::weak_ptr<State>& weak, const std::string& key, host::OneShotTimer& timer);
    void StoreLocked(std::string_view key, int expireSeconds, MemoryValue value);

    const std::optional<std::string> id_;
    std::shared_ptr<State> state_;
};

}  // namespace Pallex
