#include "game/app/scenes/AppScenes.h"

#include "game/app/scenes/BaseScene.h"
#include "game/app/scenes/BaseSceneTemplates.h"
#include "game/app/scenes/TitleScene.h"
#include "host/engine/SceneManager.h"

namespace Wamelo {

void RegisterAppScenes() {
    host::SceneManager::Register(TitleScene::Address, [](host::Scene& scene) {
        scene.CreateObject("TitleScene")->AddComponent<TitleScene>();
    });
    host::SceneManager::Register(BaseScene::Address, [](host::Scene& scene) { BuildBaseScene(scene); });
    RegisterBaseSceneTemplates();
}

}  // namespace Wamelo
