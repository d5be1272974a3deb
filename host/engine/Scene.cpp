/*
 * Hands out a scene's root objects as weak handles and creates new roots through the engine, on
 * the main thread only.
 */
#include "host/engine/Scene.h"

#include "host/core/Errors.h"
#include "host/engine/EngineInternal.h"

namespace host {

std::vector<Ref<GameObject>> Scene::RootObjects() const {
    std::vector<Ref<GameObject>> out;
    out.reserve(roots_.size());
    // The handles are a snapshot, so a caller may create or destroy objects while walking them.
    for (GameObject* root : roots_) out.emplace_back(root);
    return out;
}

Ref<GameObject> Scene::CreateObject(std::string name) {
    Engine& engine = Engine::Instance();
    if (!engine.IsMainThread()) throw NotMainThreadException("Scene::CreateObject");
    return Ref<GameObject>(engine.Internals().CreateObject(std::move(name), *this));
}

}  // namespace host
