// Named values handed from one scene to the next: a memory stored per target scene in the
// process-wide ApplicationCache (it survives scene loads and is not consumed on arrival),
// with the name and build index of the scene that was active when it was stored. The
// operations take the marker receiver first and ignore it. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/Exceptions.h"
#include "framework/core/IMemory.h"
#include "framework/core/Memory.h"
#include "host/tasks/Task.h"

namespace Pallex {

// Carried by scene classes that use the operations below as their own.
class ISceneTransitionSupport {
public:
    virtual ~ISceneTransitionSupport() = default;
};

class SceneTransitionSupport {
public:
    static constexpr const char* SceneParameterPrefix = "SceneTransitionSupport.Scene.";
    static constexpr const char* PrevSceneKey = "SceneTransitionSupport.PrevScene";
    static constexpr const char* PrevSceneNameKey = "SceneTransitionSupport.PrevSceneName";

    using SceneName = std::optional<std::string_view>;

    // Stores the parameter for the scene (a missing one keeps the scene's stored memory or
    // starts a new one), then loads the scene in place of the loaded ones. An empty or
    // blank name raises ArgumentException "scene name is not valid" before anything changes.
    static void ChangeScene(const ISceneTransitionSupport* self, SceneName sceneName,
                            std::shared_ptr<IMemory> parameter = nullptr);
    static host::Task<void> ChangeSceneAsync(const ISceneTransitionSupport* self, SceneName sceneName,
                                             std::shared_ptr<IMemory> parameter = nullptr);

    // The stored memory of the scene (the active scene's for an empty name), or a new empty
    // one that is not stored.
    static std::shared_ptr<IMemory> GetSceneParameter(const ISceneTransitionSupport* self,
                                                      SceneName sceneName = std::nullopt);
    // The same, as a TParam: InvalidCastException when it is of another class.
    template <class TParam>
    static std::shared_ptr<TParam> GetSceneParameter(const ISceneTransitionSupport* self,
                                                     SceneName sceneName = std::nullopt) {
        static_assert(std::is_base_of_v<IMemory, TParam>, "scene parameters are memories");
        std::shared_ptr<IMemory> memory = GetSceneParameter(self, sceneName);
        std::shared_ptr<TParam> typed = std::dynamic_pointer_cast<TParam>(memory);
        if (!typed) throw InvalidCastException("The scene parameter is not of the requested type.");
        return typed;
    }

    static void StoreSceneParameter(const ISceneTransitionSupport* self, SceneName sceneName,
                                    std::shared_ptr<IMemory> parameter);
    static void DeleteSceneParameter(const ISceneTransitionSupport* self, SceneName sceneName = std::nullopt);

    // Name and build index of the scene that was active when the active scene's memory was
    // stored; the active scene's own when nothing was stored.
    static std::string GetPrevSceneName(const ISceneTransitionSupport* self);
    static int GetPrevScene(const ISceneTransitionSupport* self);

    // The cache key of a scene's memory; validates the name.
    static std::string SceneParameterKey(SceneName sceneName);
};

}  // namespace Pallex
