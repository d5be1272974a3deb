/*
 * Takes the base scene from the root object on waking, then lets Initialized replace it with the
 * one its caller hands over.
 */
#include "game/app/scenes/SubsceneParent.h"

#include "game/app/scenes/BaseScene.h"
#include "host/engine/GameObject.h"

namespace Wamelo {

void SubsceneParent::OnWake() {
    auto root = gameObject().Root();
    if (root) _baseScene = root->GetComponent<BaseScene>();
}

void SubsceneParent::Initialized(const std::shared_ptr<SubSceneArg>& arg, host::Ref<BaseScene> baseScene) {
    (void)arg;
    _baseScene = std::move(baseScene);
}

}  // namespace Wamelo
