// Scenes as templates: a builder registered under an address creates a scene's root
// objects. Loading an address makes it the only scene: the active scene's objects are
// destroyed (objects kept with DontDestroyOnLoad survive) and the builder runs, at the start
// of the next frame. The returned task completes then, or fails with SceneLoadException.
// Main thread only.
#pragma once

#include <functional>
#include <string>

#include "host/engine/Scene.h"
#include "host/tasks/Task.h"

namespace host {

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Registering an address again replaces its builder.
    static void Register(const std::string& address, Builder builder);
    static bool IsRegistered(const std::string& address);
    static void Unregister(const std::string& address);

    static Task<void> LoadScene(const std::string& address);

    static Scene& ActiveScene();
    static std::string ActiveSceneName();

    // A start-up hook of the program: it runs once per process, right after the first scene
    // has been loaded (its objects made and woken) and before that load's task completes.
    // Hooks run in the order registered; one that throws is logged at Error and the others
    // still run. A hook registered after the first load never runs. Registrations last the
    // process (the program makes them while it starts); any thread.
    static void RunAfterFirstSceneLoad(std::function<void()> hook);

    // Forgets every registered builder, and makes the next load the first one again.
    static void ResetForTests();
};

}  // namespace host
