/*
 * Hooks up the dialog's two buttons on wake: one opens a small common dialog over
 * NOTICE_MESSAGE_ID without waiting for it, the other runs the close handler.
 */
#include "game/journey/photo/PhotographDialog.h"

#include "game/foundation/dialogs/DialogManager.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

void PhotographDialog::OnWake() {
    const host::Ref<PhotographDialog> self(this);
    if (_photographButton)
        _photographButton->onClick().AddListener([self] {
            if (self) self->OnClickPhotographButton();
        });
    if (_closeButton)
        _closeButton->onClick().AddListener([self] {
            if (self) self->OnClickCloseButton();
        });
}

// Swaps each reference for its counterpart in the copy, so the copy's listeners go on its own
// buttons.
void PhotographDialog::OnCopied(const host::CopyMap& map) {
    _photograph = map.Map(_photograph);
    _photographButton = map.Map(_photographButton);
    _closeButton = map.Map(_closeButton);
}

void PhotographDialog::OnClickPhotographButton() {
    auto open = DialogManager::CreateCommonDialog(
        CommonDialogData(DialogSize::Small, NOTICE_MESSAGE_ID, NOTICE_MESSAGE_ID, std::nullopt, {ButtonSize::Small}));
    host::Forget(std::move(open));
}

}  // namespace Wamelo
