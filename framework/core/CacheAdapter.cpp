/*
 * Keeps values with a lifetime, pairing each entry that expires with a one-shot timer, and hands
 * out adapters by id. Entries, timers and the default lifetime sit in one shared State under one
 * reader-writer lock, so an entry and its timer change together. A store replaces the key's timer;
 * when a timer fires, Expire takes the write lock and removes both, provided the timer is still
 * the current one. Creation and deletion by id go through a pool held in the application store and
 * guarded by a separate mutex.
 */
#include "framework/core/CacheAdapter.h"

#include "framework/core/ApplicationCache.h"

namespace Pallex {

namespace {

std::string_view ValidKey(const MemoryKey& key) {
    const std::string_view text = key.Text();  // a null key raises ArgumentNullException("key")
    if (text.empty()) throw ArgumentNullException("key");
    return text;
}

void ValidateLifetime(int expireSeconds) {
    // Both -1 (no expiry) and 0 (store nothing) pass; -2 is the first value refused.
    if (expireSeconds < -1) {
        throw ArgumentException(
            "Expected argument expireSeconds was greater than -1(-1 means Timeout.Infinite), but was " +
            std::to_string(expireSeconds));
    }
}

}  // namespace

CacheAdapter::CacheAdapter(std::optional<std::string> id, int expireSeconds)
    : id_(std::move(id)), state_(std::make_shared<State>()) {
    SetExpireSeconds(expireSeconds);
}


int CacheAdapter::ExpireSeconds() {
    host::ReadLockScope read(state_->expireSlim);
    return state_->expireSeconds;
}

void CacheAdapter::SetExpireSeconds(int value) {
    if (value < -1) {
        throw ArgumentException("Expected argument was greater than -1(-1 means Timeout.Infinite), but was " +
                                std::to_string(value));
    }
    host::WriteLockScope write(state_->expireSlim);
    state_->expireSeconds = value;
}

bool CacheAdapter::ContainsKey(const MemoryKey& key) {
    host::ReadLockScope read(state_->expireSlim);
    return state_->memory.ContainsKey(key);
}

void CacheAdapter::Remove(const MemoryKey& key) {
    const std::string_view text = key.Text();
    host::WriteLockScope write(state_->expireSlim);
    state_->memory.Remove(key);
    if (const auto it = state_->expireTimers.find(text); it != state_->expireTimers.end()) {
        it->second->Dispose();
        state_->expireTimers.erase(it);
    }
}

void CacheAdapter::Clear() {
    host::WriteLockScope write(state_->expireSlim);
    state_->memory.RemoveAll();
    for (auto& [key, timer] : state_->expireTimers) timer->Dispose();
    state_->expireTimers.clear();
}

std::size_t CacheAdapter::TimerCount() {
    host::ReadLockScope read(state_->expireSlim);
    return state_->expireTimers.size();
}

void CacheAdapter::SetValue(const MemoryKey& key, int expireSeconds, MemoryValue value) {
    const std::string_view text = ValidKey(key);
    ValidateLifetime(expireSeconds);
    // A lifetime of 0 leaves an entry already stored under the key, and its timer, as they are.
    if (expireSeconds == 0) return;
    host::WriteLockScope write(state_->expireSlim);
    StoreLocked(text, expireSeconds, std::move(value));
}

// The caller holds the write lock. When a key goes from 30 seconds to -1, the value is replaced,
// the 30-second timer is stopped and dropped, and the early return leaves the entry without one.
// With 60 instead, a new timer is registered and then armed for 60000 ms.
void CacheAdapter::StoreLocked(std::string_view key, int expireSeconds, MemoryValue value) {
    state_->memory.SetValue(key, std::move(value));
    if (const auto it = state_->expireTimers.find(key); it != state_->expireTimers.end()) {
        it->second->Change(-1);
        it->second->Dispose();
        state_->expireTimers.erase(it);
    }
    if (expireSeconds == -1) return;
    // The state owns the timer and the timer owns this callable; a strong pointer here would close
    // a cycle and keep the state alive after its adapter.
    const std::weak_ptr<State> weak = state_;
    std::string ownKey(key);
    auto timer = host::TimerService::Instance().CreateTimer(
        [weak, ownKey](host::OneShotTimer& fired) { Expire(weak, ownKey, fired); });
    state_->expireTimers.emplace(std::string(key), timer);
    // 64-bit due time: long lifetimes never wrap.
    timer->Change(static_cast<std::int64_t>(expireSeconds) * 1000);
}

void CacheAdapter::Expire(const std::weak_ptr<State>& weak, const std::string& key,
                          host::OneShotTimer& timer) {
    const std::shared_ptr<State> state = weak.lock();
    if (!state) return;
    host::WriteLockScope write(state->expireSlim);
    const auto it = state->expireTimers.find(key);
    // The timer may have fired and waited for the lock while StoreLocked replaced it or Remove
    // erased it. If a key set for 10 seconds is set again just as those run out, it maps to a
    // second timer, the addresses differ, and the newer value stays.
    if (it == state->expireTimers.end() || it->second.get() != &timer) return;
    state->memory.Remove(key);
    it->second->Dispose();
    state->expireTimers.erase(it);
}

std::optional<MemoryValue> CacheAdapter::FindValue(const MemoryKey& key) {
    ValidKey(key);
    host::ReadLockScope read(state_->expireSlim);
    return state_->memory.Find(key);
}

void CacheAdapter::GetOrProduce(const MemoryKey& key, int expireSeconds, bool hasFallback,
                                const std::function<bool(const MemoryValue&)>& accept,
                                const std::function<MemoryValue()>& produce) {
    ValidKey(key);
    if (!hasFallback) throw ArgumentNullException("fallback");
    // Held from the lookup through the store, so produce runs under it. If produce throws, nothing
    // is stored and the scope releases the lock.
    host::UpgradeableLockScope upgradeable(state_->expireSlim);
    // A stored value that accept refuses counts as a miss, and the produced one replaces it unless
    // the lifetime is 0.
    if (const std::optional<MemoryValue> stored = state_->memory.Find(key); stored && accept(*stored)) return;
    MemoryValue produced = produce();
    // Taken as an upgrade of the lock this thread holds.
    SetValue(key, expireSeconds, std::move(produced));
}

const std::shared_ptr<ICacheAdapter>& CacheAdapter::Default() {
    static const std::shared_ptr<ICacheAdapter> adapter =
        std::make_shared<CacheAdapter>(std::string(DefaultCacheAdapterId), DefaultExpireSeconds);
    return adapter;
}

namespace {

std::mutex& LifecycleLock() {
    static std::mutex lock;
    return lock;
}

// The application store, obtained before any lock of the adapters is taken (the first
// request may wait for the main thread).
std::shared_ptr<IMemory> ApplicationStore() {
    std::shared_ptr<IMemory> store = ApplicationCache::Instance();
    if (!store) throw InvalidOperationException("The application cache is not available.");
    return store;
}

// Callers hold LifecycleLock, which makes the lookup and the store one step. A new application
// store starts without a pool and gets an empty one here.
std::shared_ptr<CacheAdapter::Pool> PoolIn(IMemory& store) {
    std::shared_ptr<CacheAdapter::Pool> pool;
    if (!store.TryGet(CacheAdapter::CacheAdapterPoolKey, pool) || !pool) {
        pool = std::make_shared<CacheAdapter::Pool>();
        store.Set(CacheAdapter::CacheAdapterPoolKey, pool);
    }
    return pool;
}

}  // namespace

std::shared_ptr<CacheAdapter::Pool> CacheAdapter::GetCacheAdapterPool() {
    const std::shared_ptr<IMemory> store = ApplicationStore();
    std::lock_guard guard(LifecycleLock());
    return PoolIn(*store);
}

std::shared_ptr<ICacheAdapter> CacheAdapter::Create(const std::string& id) {
    const std::shared_ptr<IMemory> store = ApplicationStore();
    std::lock_guard guard(LifecycleLock());
    if (id == DefaultCacheAdapterId) return Default();
    const std::shared_ptr<Pool> pool = PoolIn(*store);
    std::shared_ptr<ICacheAdapter>& adapter = (*pool)[id];
    if (!adapter) adapter = std::make_shared<CacheAdapter>(id, DefaultExpireSeconds);
    return adapter;
}

void CacheAdapter::Delete(const std::string& id) {
    const std::shared_ptr<IMemory> store = ApplicationStore();
    std::lock_guard guard(LifecycleLock());
    if (id == DefaultCacheAdapterId) {
        Default()->Clear();
        return;
    }
    const std::shared_ptr<Pool> pool = PoolIn(*store);
    const auto it = pool->find(id);
    if (it == pool->end()) return;
    // Callers may still hold the adapter; emptying it before the erase drops its entries and
    // timers for them too.
    it->second->Clear();
    pool->erase(it);
}

}  // namespace Pallex
