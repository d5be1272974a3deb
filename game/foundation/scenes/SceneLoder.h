// Loads a full scene from the asset catalog by the name of its root type ("Scene/" and the
// type's simple name) as the only scene, and hands the root its argument. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "game/foundation/scenes/SceneParent.h"
#include "host/engine/Object.h"
#include "host/engine/Ref.h"

namespace Wamelo {

class SceneLoder {
public:
    static constexpr int LoadPriority = 100;

    SceneLoder() = delete;

    // Starts the load and returns at once. CurrentScene is empty until the load has ended
    // with a root that carries a SceneParent; a load that fails is written to the engine log
    // ("SceneLoadingFailure: Scene/<name>") and nothing else happens.
    template <class T>
    requires std::is_base_of_v<SceneParent, T>
    static void Load(std::shared_ptr<SceneParent::SceneArg> arg = nullptr) {
        Load(host::detail::ShortTypeName(typeid(T)), std::move(arg));
    }
    static void Load(const std::string& rootName, std::shared_ptr<SceneParent::SceneArg> arg);

    // The root component of the scene loaded last; empty while a load is under way or after
    // one failed.
    static host::Ref<SceneParent> CurrentScene() { return currentScene_; }
    static void SetCurrentScene(host::Ref<SceneParent> scene) { currentScene_ = std::move(scene); }

private:
    static inline host::Ref<SceneParent> currentScene_;
};

}  // namespace Wamelo
