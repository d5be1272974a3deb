#include "game/app/scenes/BaseScene.h"

#include "game/foundation/dialogs/DialogManager.h"

namespace Wamelo {

void BaseScene::Initialized(const std::shared_ptr<SceneArg>& arg) {
    baseSceneArg = std::dynamic_pointer_cast<BasesceneArg>(arg);
    DialogManager::SetRoot(_placeHolder);
}

}  // namespace Wamelo
