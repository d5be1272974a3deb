/*
 * Passes a memory to a scene by putting it in the application cache under a key made from the
 * target scene's name. Storing also writes the active scene's name and build index into that
 * memory, so it has to happen before the load changes which scene is active. After arrival, the
 * getters look up the memory under the scene that is active by then. For example, going from
 * "Title" to "Game" stores "Title" under Game's key, and GetPrevSceneName called in "Game" returns
 * it.
 */
#include "framework/core/SceneTransitionSupport.h"

#include <algorithm>

#include "framework/core/ApplicationCache.h"
#include "framework/core/SceneBuildSettings.h"
#include "host/engine/SceneManager.h"
#include "host/tasks/Awaitables.h"

namespace Pallex {

namespace {

void ValidateSceneName(SceneTransitionSupport::SceneName sceneName) {
    // all_of is true for an empty range, so "" counts as blank without a test of its own.
    const bool blank = !sceneName || std::all_of(sceneName->begin(), sceneName->end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    });
    if (blank) throw ArgumentException("scene name is not valid");
}

std::shared_ptr<IMemory> Store() {
    std::shared_ptr<IMemory> store = ApplicationCache::Instance();
    if (!store) throw InvalidOperationException("The application cache is not available.");
    return store;
}

std::string ActiveSceneName() { return host::SceneManager::ActiveSceneName(); }

// Gives -1 when the active scene is not in the declared build list.
int ActiveSceneBuildIndex() { return SceneBuildSettings::BuildIndexOf(ActiveSceneName()); }

// An empty name stands for the active scene.
std::string NameOrActive(SceneTransitionSupport::SceneName sceneName) {
    if (!sceneName || sceneName->empty()) return ActiveSceneName();
    return std::string(*sceneName);
}

std::shared_ptr<IMemory> GetSceneParameterCore(SceneTransitionSupport::SceneName sceneName) {
    // Only a missing or empty name means the active scene; a name of spaces passes through
    // unchanged and is refused by SceneParameterKey.
    const std::string name = NameOrActive(sceneName);
    const std::string key = SceneTransitionSupport::SceneParameterKey(name);
    if (std::shared_ptr<IMemory> stored = Store()->Get<std::shared_ptr<IMemory>>(key)) return stored;
    // Values set on this fresh memory are lost unless the caller passes it to a storing call.
    return std::make_shared<Memory>();
}

void StoreSceneParameterCore(SceneTransitionSupport::SceneName sceneName,
                             std::shared_ptr<IMemory> parameter) {
    // The name is checked first, so a refused call writes nothing into the caller's memory.
    const std::string key = SceneTransitionSupport::SceneParameterKey(sceneName);
    // Fetched before the memory is touched, so a missing cache throws with the caller's memory
    // unchanged.
    const std::shared_ptr<IMemory> store = Store();
    if (!parameter) parameter = GetSceneParameterCore(sceneName);
    // These marks go into the caller's own object and replace earlier ones. One memory stored for
    // two scenes therefore carries the marks of the later call for both.
    parameter->Set(SceneTransitionSupport::PrevSceneKey, static_cast<std::int32_t>(ActiveSceneBuildIndex()));
    parameter->Set(SceneTransitionSupport::PrevSceneNameKey, ActiveSceneName());
    store->Set(key, std::move(parameter));
}

}  // namespace

std::string SceneTransitionSupport::SceneParameterKey(SceneName sceneName) {
    ValidateSceneName(sceneName);
    return std::string(SceneParameterPrefix) + std::string(*sceneName);
}

void SceneTransitionSupport::ChangeScene(const ISceneTransitionSupport*, SceneName sceneName,
                                         std::shared_ptr<IMemory> parameter) {
    StoreSceneParameterCore(sceneName, std::move(parameter));
    // The storing call has already thrown for a missing name, so the optional holds a value here.
    host::Task<void> load = host::SceneManager::LoadScene(std::string(*sceneName));
    // A load the engine refuses at once (an unknown scene) reaches the caller.
    if (load.IsFaulted()) std::rethrow_exception(load.Exception());
    host::Forget(std::move(load));
}

host::Task<void> SceneTransitionSupport::ChangeSceneAsync(const ISceneTransitionSupport*, SceneName sceneName,
                                                          std::shared_ptr<IMemory> parameter) {
    // This is a plain function, not a coroutine, so a bad name or missing cache throws at the call
    // and not through the returned task.
    StoreSceneParameterCore(sceneName, std::move(parameter));
    return host::SceneManager::LoadScene(std::string(*sceneName));
}

std::shared_ptr<IMemory> SceneTransitionSupport::GetSceneParameter(const ISceneTransitionSupport*,
                                                                   SceneName sceneName) {
    return GetSceneParameterCore(sceneName);
}

void SceneTransitionSupport::StoreSceneParameter(const ISceneTransitionSupport*, SceneName sceneName,
                                                 std::shared_ptr<IMemory> parameter) {
    StoreSceneParameterCore(sceneName, std::move(parameter));
}

void SceneTransitionSupport::DeleteSceneParameter(const ISceneTransitionSupport*, SceneName sceneName) {
    const std::string key = SceneParameterKey(NameOrActive(sceneName));
    Store()->Remove(key);
}

std::string SceneTransitionSupport::GetPrevSceneName(const ISceneTransitionSupport*) {
    // The active scene's own name is the fallback when the memory has no mark.
    return GetSceneParameterCore(std::nullopt)->Get<std::string>(PrevSceneNameKey, ActiveSceneName());
}

int SceneTransitionSupport::GetPrevScene(const ISceneTransitionSupport*) {
    return GetSceneParameterCore(std::nullopt)->Get<std::int32_t>(PrevSceneKey, ActiveSceneBuildIndex());
}

}  // namespace Pallex
