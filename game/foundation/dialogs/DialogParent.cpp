/*
 * Plays a button's cue, then hands the tap to RunOrClose, which picks the registered action or the
 * default close. The cue comes first because the action may close the dialog.
 */
#include "game/foundation/dialogs/DialogParent.h"

#include <utility>

#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/sound/SoundManager.h"

namespace Wamelo {

namespace {

// An action replaces the default entirely: one that does not call Close itself leaves the dialog
// open.
void RunOrClose(const DialogParent::Action& action) {
    if (action)
        action();
    else
        DialogManager::Close(nullptr);
}

}  // namespace

void DialogParent::RegisterEvent(Action onCloseButtonClick, Action onOKButtonClick, Action onOKButtonClick2) {
    OnCloseButtonClick = std::move(onCloseButtonClick);
    OnOKButtonClick = std::move(onOKButtonClick);
    OnOKButton2Click = std::move(onOKButtonClick2);
}

void DialogParent::OnClickCloseButton() {
    SoundManager::PlaySe(SoundManager::WameloSE::NG);
    RunOrClose(OnCloseButtonClick);
}

void DialogParent::OnClickOK() {
    SoundManager::PlaySe(SoundManager::WameloSE::OK);
    RunOrClose(OnOKButtonClick);
}

void DialogParent::OnClickOK2() {
    SoundManager::PlaySe(SoundManager::WameloSE::OK);
    RunOrClose(OnOKButton2Click);
}

// Closes whichever dialog is on top, even when that is not this one.
void DialogParent::OnReturnButton() {
    SoundManager::PlaySe(SoundManager::WameloSE::Close);
    DialogManager::Close(nullptr);
}

}  // namespace Wamelo
