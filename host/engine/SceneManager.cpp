#include "host/engine/SceneManager.h"

#include <exception>
#include <map>
#include <stdexcept>

#include "host/core/Errors.h"
#include "host/engine/EngineInternal.h"
#include "host/tasks/TaskCompletionSource.h"

namespace host {

namespace {

std::map<std::string, SceneManager::Builder>& Builders() {
    static std::map<std::string, SceneManager::Builder> builders;
    return builders;
}

Engine::Impl& MainThreadEngine(const char* what) {
    Engine& engine = Engine::Instance();
    if (!engine.IsMainThread()) throw NotMainThreadException(what);
    return engine.Internals();
}

std::string Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown error";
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
    if (!IsRegistered(address)) {
        done.SetException(std::make_exception_ptr(SceneLoadException(
            "Scene '" + address + "' couldn't be loaded because it has not been registered.")));
        return done.GetTask();
    }
    impl.pendingLoads.push_back([address, done]() mutable {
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
            done.SetResult();
        } catch (...) {
            done.SetException(std::make_exception_ptr(SceneLoadException(
                "Scene '" + address + "' failed to build: " + Describe(std::current_exception()))));
        }
    });
    return done.GetTask();
}

Scene& SceneManager::ActiveScene() { return *MainThreadEngine("SceneManager::ActiveScene").activeScene; }

std::string SceneManager::ActiveSceneName() { return ActiveScene().Name(); }

void SceneManager::ResetForTests() { Builders().clear(); }

}  // namespace host
