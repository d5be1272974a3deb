/*
 * Runs a confirmation whose outcome waits for the close animation. Both tap handlers fire the
 * Close trigger and store the base class's matching handler in _animEndAction; the
 * AnimationEndAction message, registered in OnWake, then runs what was stored. A second tap before
 * that message would replace the stored handler, so the last tap decides.
 */
#include "game/journey/travel/ConfirmSkipTicketUseDialog.h"

#include <utility>

#include "game/session/data/APIHelper.h"

namespace Wamelo {

void ConfirmSkipTicketUseDialog::OnWake() {
    const host::Ref<ConfirmSkipTicketUseDialog> self(this);
    RegisterMessage("AnimationEndAction", [self](const std::string&) {
        if (self) self->AnimationEndAction();
    });
    if (_okButton && _okButton->_button)
        _okButton->_button->onClick().AddListener([self] {
            if (self) self->OnClickOK();
        });
    if (_closeButton)
        _closeButton->onClick().AddListener([self] {
            if (self) self->OnClickCloseButton();
        });
}

void ConfirmSkipTicketUseDialog::Start() {
    const std::int32_t count = APIHelper::GetTicketQuantity(static_cast<std::int32_t>(APIHelper::TicketID::ExpressTicket));
    if (_tikectCount) _tikectCount->SetText("×" + std::to_string(count));
    // With 0 tickets the label reads ×0 and the OK button is switched inactive.
    if (_okButton) _okButton->SwitchActive(count != 0);
}

void ConfirmSkipTicketUseDialog::OnCopied(const host::CopyMap& map) {
    _tikectCount = map.Map(_tikectCount);
    _animator = map.Map(_animator);
    _okButton = map.Map(_okButton);
    _closeButton = map.Map(_closeButton);
}

void ConfirmSkipTicketUseDialog::OnClickOK() {
    if (_animator) _animator->SetTrigger("Close");
    const host::Ref<ConfirmSkipTicketUseDialog> self(this);
    _animEndAction = [self] {
        if (self) self->DialogParent::OnClickOK();
    };
}

void ConfirmSkipTicketUseDialog::OnClickCloseButton() {
    if (_animator) _animator->SetTrigger("Close");
    const host::Ref<ConfirmSkipTicketUseDialog> self(this);
    _animEndAction = [self] {
        if (self) self->DialogParent::OnClickCloseButton();
    };
}

void ConfirmSkipTicketUseDialog::AnimationEndAction() {
    // The member is emptied before the call, so a repeated end message finds nothing to run.
    if (auto action = std::exchange(_animEndAction, nullptr)) action();
}

}  // namespace Wamelo
