/*
 * Keeps the scene builders by address, queues scene loads for the engine and runs the start-up
 * hooks after the first load that succeeds. A load request only adds a closure to the engine's
 * pending list; when that closure runs, it builds the scene, runs the hooks and then settles the
 * task. The hook list has its own mutex, while most other entry points insist on the main thread.
 */
#include "host/engine/SceneManager.h"

#include <exception>
#include <map>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "host/core/ErrorMessage.h"
#include "host/core/Errors.h"
#include "host/engine/EngineInternal.h"
#include "host/engine/Log.h"
#include "host/tasks/TaskCompletionSource.h"

namespace host {

namespace {

std::map<std::string, SceneManager::Builder>& Builders() {
    static std::map<std::string, SceneManager::Builder> builders;
    return builders;
}

struct StartupHooks {
    std::mutex mutex;
    std::vector<std::function<void()>> hooks;
    bool ran = false;
};

// Reached from static initialisers of the program, so it is made on first use.
StartupHooks& Hooks() {
    static StartupHooks hooks;
    return hooks;
}

// The flag is set and the list copied under the lock, but the hooks run after it is released, so a
// hook may itself call RunAfterFirstSceneLoad without deadlock. What it registers then is not in
// the copy and does not run in this pass.
void RunStartupHooksOnce() {
    std::vector<std::function<void()>> due;
    {
        StartupHooks& h = Hooks();
        std::lock_guard lock(h.mutex);
        if (h.ran) return;
        h.ran = true;
        due = h.hooks;
    }
    for (const auto& hook : due) {
        try {
            hook();
        } catch (const std::exception& e) {
            Log::Error(std::string("A start-up hook failed after the first scene load: ") + e.what());
        } catch (...) {
            Log::Error("A start-up hook failed after the first scene load.");
        }
    }
}

// The given name goes into the exception, so the error tells which call came from the wrong
// thread.
Engine::Impl& MainThreadEngine(const char* what) {
    Engine& engine = Engine::Instance();
    if (!engine.IsMainThread()) throw NotMainThreadException(what);
    return engine.Internals();
}

}  // namespace

void SceneManager::Register(const std::string& address, Builder builder) {
    MainThreadEngine("SceneManager::Register");
    if (!builder)
        throw std::invalid_argument("SceneManager::Register: the builder of '" + address + "' is empty");
    Builders()[address] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& address) { return Builders().contains(address); }

void SceneManager::Unregister(const std::string& address) { Builders().erase(address); }

Task<void> SceneManager::LoadScene(const std::string& address) {
    Engine::Impl& impl = MainThreadEngine("SceneManager::LoadScene");
    TaskCompletionSource<void> done;
    // An unknown address fails through the task, not by a throw, and nothing is queued; a call
    // from the wrong thread does throw directly.
    if (!IsRegistered(address)) {
        done.SetException(std::make_exception_ptr(SceneLoadException(
            "Scene '" + address + "' couldn't be loaded because it has not been registered.")));
        return done.GetTask();
    }
    impl.pendingLoads.push_back([address, done]() mutable {
        // Looked up again because the address may have been unregistered, or given another
        // builder, since the request; the builder registered now is the one used.
        auto found = Builders().find(address);
        if (found == Builders().end()) {
            done.SetException(std::make_exception_ptr(SceneLoadException(
                "Scene '" + address + "' couldn't be loaded because it has not been registered.")));
            return;
        }
        // A copy: the builder may register scenes itself.
        const Builder builder = found->second;
        try {
            Engine::Instance().Internals().LoadScene(address, builder);
        } catch (...) {
            // A failed build returns before the hooks, so they stay due for the next load that
            // succeeds.
            done.SetException(std::make_exception_ptr(SceneLoadException(
                "Scene '" + address + "' failed to build: " + ErrorMessage(std::current_exception()))));
            return;
        }
        RunStartupHooksOnce();
        done.SetResult();
    });
    return done.GetTask();
}

Scene& SceneManager::ActiveScene() { return *MainThreadEngine("SceneManager::ActiveScene").activeScene; }

std::string SceneManager::ActiveSceneName() { return ActiveScene().Name(); }

void SceneManager::RunAfterFirstSceneLoad(std::function<void()> hook) {
    if (!hook) throw std::invalid_argument("SceneManager::RunAfterFirstSceneLoad: the hook is empty");
    StartupHooks& h = Hooks();
    std::lock_guard lock(h.mutex);
    h.hooks.push_back(std::move(hook));
}

// Registered hooks stay in the list; with the flag cleared, the next successful load runs them
// again.
void SceneManager::ResetForTests() {
    Builders().clear();
    StartupHooks& h = Hooks();
    std::lock_guard lock(h.mutex);
    h.ran = false;
}

}  // namespace host
