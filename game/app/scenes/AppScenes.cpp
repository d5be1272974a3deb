#include "game/app/scenes/AppScenes.h"

#include "game/app/scenes/BaseScene.h"
#include "game/app/scenes/TitleScene.h"
#include "host/engine/GameObject.h"
#include "host/engine/SceneManager.h"
#include "host/ui/Canvas.h"

namespace Wamelo {

namespace {

// A full-screen canvas with the place holder that parents the scene's dialogs.
host::Ref<host::RectTransform> CanvasWithPlaceHolder(host::Scene& scene) {
    auto canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<host::Canvas>();
    return host::RectTransform::Of(host::CreateAt(canvas, "PlaceHolder", host::Rect(0, 0, 1080, 1920)));
}

}  // namespace

void RegisterAppScenes() {
    host::SceneManager::Register(TitleScene::Address, [](host::Scene& scene) {
        scene.CreateObject("TitleScene")->AddComponent<TitleScene>();
    });
    host::SceneManager::Register(BaseScene::Address, [](host::Scene& scene) {
        auto base = scene.CreateObject("BaseScene")->AddComponent<BaseScene>();
        base->_placeHolder = CanvasWithPlaceHolder(scene);
    });
}

}  // namespace Wamelo
