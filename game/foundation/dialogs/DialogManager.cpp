/*
 * Keeps the open dialogs as a stack whose last entry is the top one, and hides the scene's header
 * and footer while dialogs are open. Closing first takes the entry off the list, then updates the
 * header, then plays the closing animation if there is one, and last destroys and releases the
 * dialog. Counts and lookups therefore ignore a dialog that is still animating out.
 */
#include "game/foundation/dialogs/DialogManager.h"

#include "framework/core/Logger.h"
#include "game/app/scenes/BaseScene.h"
#include "game/foundation/dialogs/ClosingAnimatable.h"
#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/foundation/scenes/SceneLoder.h"
#include "game/home/editor/HomeDecoSubScene.h"
#include "game/journey/travel/TutorialManager.h"

namespace Wamelo {

Pallex::ILogger& DialogManager::Logger() { return Pallex::Logger::Get("DialogManager"); }

void DialogManager::Push(const host::Ref<DialogParent>& dialog) {
    _displayedDialogList.push_back(dialog);
    ShowSwitchHeader(dialog);
}

void DialogManager::ShowSwitchHeader(host::Ref<DialogParent>) {
    if (!BaseSceneHeader::Initialized()) return;
    BaseSceneHeader::HeaderFlag().SetValue(false);
    BaseSceneHeader::FooterFlag().SetValue(false);
}

void DialogManager::SwitchHeader() {
    // In this subscene header and footer are left as they are, even when the last dialog closes.
    if (SceneLoder::CurrentScene().As<BaseScene>() && BaseScene::IsSubscene<HomeDecoSubScene>()) return;
    if (!BaseSceneHeader::Initialized()) return;
    const bool show = _displayedDialogList.empty();
    BaseSceneHeader::HeaderFlag().SetValue(show);
    BaseSceneHeader::FooterFlag().SetValue(show);
}

int DialogManager::Close(host::Ref<DialogParent> closeDialog) {
    // A destroyed dialog compares equal to null, just like no dialog at all; only its instance id,
    // which is not zero, tells them apart. Without this test, closing a dialog that is already
    // gone would close the top one instead.
    if (closeDialog == nullptr && closeDialog.InstanceId() != 0) {
        // A given dialog whose object is gone: only its own entry is dropped.
        std::erase(_displayedDialogList, closeDialog);
        return GetDialogCount();
    }
    if (closeDialog == nullptr) {
        if (_displayedDialogList.empty()) return 0;
        host::Ref<DialogParent> top = _displayedDialogList.back();
        _displayedDialogList.pop_back();
        SwitchHeader();
        // A top entry whose object is gone is only dropped, as there is nothing left to animate.
        if (top) CloseInternal(top);
        return GetDialogCount();
    }
    auto it = std::find(_displayedDialogList.begin(), _displayedDialogList.end(), closeDialog);
    // A second close of the same dialog ends here, so its animation and release are not started
    // twice.
    if (it == _displayedDialogList.end()) return GetDialogCount();
    _displayedDialogList.erase(it);
    SwitchHeader();
    CloseInternal(closeDialog);
    return GetDialogCount();
}

void DialogManager::CloseAll() {
    while (!_displayedDialogList.empty()) Close(nullptr);
}

// Passes the back key to the dialog's own close handler and does not touch the stack itself. True
// means that the handler ran, not that the dialog has closed; false means that the tutorial is
// unfinished or no live dialog on the stack matched.
bool DialogManager::BackKeyClose(host::Ref<DialogParent> closeDialog) {
    if (!TutorialManager::IsEndTutorial()) return false;
    host::Ref<DialogParent> dialog;
    if (closeDialog.InstanceId() == 0) {
        if (_displayedDialogList.empty()) return false;
        dialog = _displayedDialogList.back();
    } else {
        if (std::find(_displayedDialogList.begin(), _displayedDialogList.end(), closeDialog) ==
            _displayedDialogList.end())
            return false;
        dialog = closeDialog;
    }
    // An entry whose object is gone has no handler to ask.
    if (!dialog) return false;
    dialog->OnClickCloseButton();
    return true;
}

int DialogManager::GetDialogCount() { return static_cast<int>(_displayedDialogList.size()); }

host::Ref<DialogParent> DialogManager::TopDialog() {
    return _displayedDialogList.empty() ? host::Ref<DialogParent>() : _displayedDialogList.back();
}

void DialogManager::SetRoot(host::Ref<host::RectTransform> parent) { _dialogParent = std::move(parent); }

void DialogManager::CloseInternal(const host::Ref<DialogParent>& dialog) {
    auto animatable = dialog->gameObject().GetComponentInChildren<ClosingAnimatable>();
    // An inactive or disabled component would not carry the routine to its end, and the callback
    // that destroys the dialog would not come, so such a dialog is finished directly.
    if (animatable && animatable->IsActiveAndEnabled()) {
        animatable->PlayAnimation([dialog] { Finish(dialog); });
        return;
    }
    Finish(dialog);
}

void DialogManager::Finish(const host::Ref<DialogParent>& dialog) {
    // The object can vanish between the start of the animation and its callback.
    if (!dialog) return;
    host::Destroy(dialog->GameObjectRef());
    ResourceLoader::ReleaseDialog(dialog);
}

void DialogManager::ResetForTests() {
    // Only the references are dropped; the dialogs' objects are neither closed nor destroyed.
    _displayedDialogList.clear();
    _dialogParent.Reset();
}

}  // namespace Wamelo
