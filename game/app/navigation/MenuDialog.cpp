/*
 * Opens the dialogs behind the menu's entries and switches to the room editor. The mission, TV and
 * account entries start Open without waiting for it and do not close the menu. The editor entry
 * runs GotoHomeDeco, which hides the go button and both bars, awaits the switch and closes the
 * menu last.
 */
#include "game/app/navigation/MenuDialog.h"

#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/home/editor/DecoDataRepository.h"
#include "game/home/room/HomeSubscene.h"
#include "game/home/room/TVDialog.h"
#include "game/items/MissionListDialog.h"
#include "game/journey/travel/GotoTravelButtonView.h"
#include "game/session/linkage/DataLinkageDialog.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

namespace {

// Waits for the dialog and drops the reference it gets, which gives the handlers a task without a
// result to pass to host::Forget.
template <class T>
host::Task<void> Open() {
    auto opening = DialogManager::Create<T>();
    co_await opening;
}

}  // namespace

void MenuDialog::OnClickMissionButton() {
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    host::Forget(Open<MissionListDialog>());
}

void MenuDialog::OnClickTVButton() {
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    host::Forget(Open<TVDialog>());
}

void MenuDialog::OnClickReturnHomeButton() {
    SoundManager::PlaySe(SoundManager::WameloSE::Close);
    DialogManager::Close(host::Ref<DialogParent>(this));
}

void MenuDialog::OnDataLinkDialog() {
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    host::Forget(Open<DataLinkageDialog>());
}

void MenuDialog::OnClickHomeDecoButton() {
    homeDecoSwitch_ = std::make_unique<host::Task<void>>(GotoHomeDeco());
}

host::Task<void> MenuDialog::GotoHomeDeco() {
    // Taken before the wait, so that the closing at the end does not have to read this, which may
    // be gone by then. The type is the base class because DialogManager::Close is given a
    // DialogParent here.
    const host::Ref<DialogParent> self(this);
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    // The home is looked for first: without one nothing is changed and the menu stays.
    auto home = host::GameObject::FindObjectOfType<HomeSubscene>();
    if (!home) co_return;
    DecoDataRepository::Instance().homeDecoMode = HomeDecoMode::View;
    if (auto go = GotoTravelButtonView::Instance()) go->gameObject().SetActive(false);
    BaseSceneHeader::HeaderFlag().SetValue(false);
    BaseSceneHeader::FooterFlag().SetValue(false);
    auto switching = home->GotoHomeDecoSubscene(true);
    co_await switching;
    DialogManager::Close(self);
}

}  // namespace Wamelo
