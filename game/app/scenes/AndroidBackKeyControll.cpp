/*
 * Polls the back key each frame and gives a press to one taker only: an open dialog first, then
 * the active sub-scene, and the quit offer last.
 */
#include "game/app/scenes/AndroidBackKeyControll.h"

#include "game/app/scenes/SubsceneParent.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "host/engine/Engine.h"
#include "host/engine/Log.h"
#include "host/input/Input.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

void AndroidBackKeyControll::Update() {
    if (!host::Input::GetKeyDown(host::KeyCode::Escape)) return;
    host::Log::Info("バックキー反応");
    if (DialogManager::BackKeyClose(nullptr)) {
        host::Log::Info("ダイアログを閉じる");
        return;
    }
    // A scene without a sub-scene falls through to the quit offer.
    if (auto subScene = host::GameObject::FindObjectOfType<SubsceneParent>()) {
        subScene->SubSceneClose();
        return;
    }
    GameEndDialog();
}

// Only the first button carries an action, GameEnd; the second is given none.
void AndroidBackKeyControll::GameEndDialog() {
    host::Forget(DialogManager::CreateCommonDialog(
        CommonDialogData(DialogSize::Small, 1028, 1027, std::nullopt,
                         {ButtonSize::Medium, ButtonSize::Medium}),
        nullptr, [] { GameEnd(); }, nullptr, false));
}

void AndroidBackKeyControll::GameEnd() { host::Engine::Instance().Quit(); }

}  // namespace Wamelo
