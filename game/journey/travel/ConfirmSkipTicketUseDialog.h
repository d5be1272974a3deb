// Asks whether to end the journey under way with a skip ticket; it shows how many are owned
// and cannot be confirmed without one. Both buttons close it through its close animation.
// Main thread only.
#pragma once

#include <functional>

#include "game/foundation/dialogs/DialogParent.h"
#include "game/foundation/dialogs/OkButton.h"
#include "host/animation/Animator.h"
#include "host/engine/Ref.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class ConfirmSkipTicketUseDialog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/ConfirmSkipTicketUseDialog";

    // Set in the template.
    host::Ref<host::Text> _tikectCount;
    host::Ref<host::Animator> _animator;
    host::Ref<OkButton> _okButton;
    host::Ref<host::Button> _closeButton;

    void OnWake() override;
    void Start() override;
    void OnCopied(const host::CopyMap& map) override;
    void OnClickOK() override;
    void OnClickCloseButton() override;
    // The end of the close animation.
    void AnimationEndAction();

private:
    std::function<void()> _animEndAction;
};

}  // namespace Wamelo
