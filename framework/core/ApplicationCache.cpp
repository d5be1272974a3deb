/*
 * Makes each of two engine-owned stores on demand and keeps a record of it that threads can
 * consult without touching the component. A request first reads the record; if nothing is alive,
 * the main thread builds a game object with the component, fills the record under its lock, and
 * the request reads again. OnDestroy empties the record, which lets the next request build a new
 * store. The two kinds differ in object name and in whether the object survives scene loads.
 */
#include "framework/core/ApplicationCache.h"

#include <atomic>
#include <mutex>

#include "framework/core/MainThreadDispatcher.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"

namespace Pallex {

namespace cache_detail {

struct Lifecycle {
    Lifecycle(const char* name, bool survive) : objectName(name), surviveSceneLoads(survive) {}
    const char* objectName;
    bool surviveSceneLoads;
    std::mutex lifecycleLock;
    CacheComponent* instance = nullptr;
    // The same component as a handle, checked on the main thread: an engine torn down
    // without destruction calls (tests) leaves no stale store behind.
    host::Ref<CacheComponent> instanceRef;
    // The live component's store, kept here so that readers never touch the component.
    std::shared_ptr<IMemory> memory;
    std::atomic<bool> isAlive{false};

    std::shared_ptr<IMemory> Read() {
        // Must run before the guard below, because Destroyed takes the same non-recursive mutex.
        if (isAlive.load() && host::Engine::Instance().IsMainThread() && !instanceRef) Destroyed(nullptr);
        std::lock_guard guard(lifecycleLock);
        return isAlive.load() ? memory : nullptr;
    }

    template <class T>
    std::shared_ptr<IMemory> Instance() {
        if (auto memory = Read()) return memory;
        // No lock is held while waiting for the main thread.
        MainThreadDispatcher::SendAndWait([this] { Create<T>(); });
        return Read();
    }

    // Main thread.
    template <class T>
    void Create() {
        // Several threads can miss at once and each send a Create; these run one after another on
        // the main thread, and the later ones stop here.
        if (isAlive.load()) return;
        host::Ref<host::GameObject> object = host::GameObject::Create(objectName);
        try {
            if (surviveSceneLoads) host::GameObject::DontDestroyOnLoad(object);
            host::Ref<T> component = object->AddComponent<T>();
            component->memory_ = std::make_shared<ConcurrentMemory>();
            // Locked only once the component is complete, so readers wait for the assignments
            // alone. Unwinding releases the lock before the handler below runs.
            std::lock_guard guard(lifecycleLock);
            instance = component.Get();
            instanceRef = component;
            memory = component->memory_;
            isAlive.store(true);
        } catch (...) {
            host::DestroyImmediate(object);
            throw;
        }
    }

    void Destroyed(CacheComponent* component) {
        std::lock_guard guard(lifecycleLock);
        // Null forgets whatever is recorded. A component other than the recorded one changes
        // nothing, so the late end of an older one leaves its successor in place.
        if (component && instance != component) return;
        instance = nullptr;
        instanceRef.Reset();
        memory.reset();
        isAlive.store(false);
    }
};

Lifecycle& ApplicationLifecycle() {
    static Lifecycle lifecycle("ApplicationCache", true);
    return lifecycle;
}

Lifecycle& SceneLifecycle() {
    static Lifecycle lifecycle("SceneCache", false);
    return lifecycle;
}

}  // namespace cache_detail

void CacheComponent::OnDestroy() { lifecycle_.Destroyed(this); }

ApplicationCache::ApplicationCache() : CacheComponent(cache_detail::ApplicationLifecycle()) {}
std::shared_ptr<IMemory> ApplicationCache::Instance() {
    return cache_detail::ApplicationLifecycle().Instance<ApplicationCache>();
}
bool ApplicationCache::IsAlive() { return cache_detail::ApplicationLifecycle().isAlive.load(); }
void ApplicationCache::ResetForTests() { cache_detail::ApplicationLifecycle().Destroyed(nullptr); }

SceneCache::SceneCache() : CacheComponent(cache_detail::SceneLifecycle()) {}
std::shared_ptr<IMemory> SceneCache::Instance() {
    return cache_detail::SceneLifecycle().Instance<SceneCache>();
}
bool SceneCache::IsAlive() { return cache_detail::SceneLifecycle().isAlive.load(); }
void SceneCache::ResetForTests() { cache_detail::SceneLifecycle().Destroyed(nullptr); }

}  // namespace Pallex
