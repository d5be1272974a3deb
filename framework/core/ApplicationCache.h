// Process-wide and scene-wide value stores. Each is an engine component made on the main
// thread at the first request from any thread (a worker waits for the main thread to make
// it). ApplicationCache survives scene loads; SceneCache belongs to the scene that is
// active when it is made and ends with it, after which a new, empty one is made on demand.
//
// Instance() hands out the store itself, shared, so a worker holding it never reaches a
// destroyed component; it answers null when no store could be made (the application is
// quitting, or creation failed, whose error went to the dispatcher's exception callback).
#pragma once

#include <memory>

#include "framework/core/ConcurrentMemory.h"
#include "framework/core/IMemory.h"
#include "host/engine/Component.h"

namespace Pallex {

namespace cache_detail {
struct Lifecycle;
}

// The component half shared by both stores: the engine object that owns the values.
class CacheComponent : public host::Component, public IMemory {
public:
    bool Contains(const MemoryKey& key) override { return memory_->Contains(key); }
    bool ContainsKey(const MemoryKey& key) override { return memory_->ContainsKey(key); }
    void Remove(const MemoryKey& key) override { memory_->Remove(key); }
    void RemoveAll() override { memory_->RemoveAll(); }
    std::optional<MemoryValue> Find(const MemoryKey& key) override { return memory_->Find(key); }
    void SetValue(const MemoryKey& key, MemoryValue value) override {
        memory_->SetValue(key, std::move(value));
    }

    const std::shared_ptr<IMemory>& Memory() const { return memory_; }

protected:
    CacheComponent(cache_detail::Lifecycle& lifecycle) : lifecycle_(lifecycle) {}
    void OnDestroy() override;

private:
    friend struct cache_detail::Lifecycle;
    cache_detail::Lifecycle& lifecycle_;
    std::shared_ptr<IMemory> memory_;
};

class ApplicationCache : public CacheComponent {
public:
    static std::shared_ptr<IMemory> Instance();
    // Read without the lifecycle lock.
    static bool IsAlive();
    // Forgets the store, for tests whose engine was torn down without destruction calls.
    static void ResetForTests();

    ApplicationCache();
};

class SceneCache : public CacheComponent {
public:
    static std::shared_ptr<IMemory> Instance();
    static bool IsAlive();
    static void ResetForTests();

    SceneCache();
};

}  // namespace Pallex
