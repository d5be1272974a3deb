/*
 * Loads a scene by name in a detached coroutine and publishes its root component. Load clears the
 * current scene and starts the coroutine, which awaits the asset load, then searches the active
 * scene's roots for a SceneParent. The first one found becomes the current scene and receives the
 * argument.
 */
#include "game/foundation/scenes/SceneLoder.h"

#include "host/assets/Addressables.h"
#include "host/engine/GameObject.h"
#include "host/engine/Log.h"
#include "host/engine/SceneManager.h"
#include "host/tasks/Awaitables.h"
#include "host/tasks/Task.h"

namespace Wamelo {

namespace {

// Both parameters are taken by value so that they live in the coroutine frame; the caller's name
// may be gone after the first suspension.
host::Task<void> LoadAndInitialize(std::string rootName, std::shared_ptr<SceneParent::SceneArg> arg) {
    const std::string address = "Scene/" + rootName;
    bool loaded = false;
    try {
        // The host's scene load always replaces every loaded scene and activates the new one;
        // it has no load priorities.
        co_await host::Addressables::LoadSceneAsync(address);
        loaded = true;
    } catch (const std::exception&) {
    }
    if (!loaded) {
        host::Log::Error("SceneLoadingFailure: " + address);
        co_return;
    }
    for (const auto& root : host::SceneManager::ActiveScene().RootObjects()) {
        auto scene = root->GetComponent<SceneParent>();
        // Set before Initialized runs, so that code called from there already sees this root as
        // CurrentScene. A root without a SceneParent just leaves it empty.
        SceneLoder::SetCurrentScene(scene);
        if (scene) {
            scene->Initialized(arg);
            break;
        }
    }
}

}  // namespace

void SceneLoder::Load(const std::string& rootName, std::shared_ptr<SceneParent::SceneArg> arg) {
    currentScene_.Reset();
    host::Forget(LoadAndInitialize(rootName, std::move(arg)));
}

}  // namespace Wamelo
