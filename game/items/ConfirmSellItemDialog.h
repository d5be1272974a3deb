// The confirmation of an accessory's sale, its body the ConfirmSellItemView on the same object.
// The close button runs the dialog's close action, the OK button its OK action, which the
// inventory makes the sale: once per confirmation, so later taps while the request runs (or
// after it) sell nothing. Main thread only.
#pragma once

#include "game/foundation/dialogs/DialogParent.h"
#include "game/items/ConfirmSellItemView.h"
#include "host/engine/Ref.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class ConfirmSellItemDialog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/ConfirmSellItemDialog";

    // Set in the template.
    host::Ref<host::Button> _closeButton;
    host::Ref<host::Button> _okButton;

    // The first OK runs the OK action and leaves the button inert; later ones do nothing.
    void OnClickOK() override;
    bool IsConfirmed() const { return _confirmed; }

    void OnWake() override;
    void OnCopied(const host::CopyMap& map) override;
    static void RegisterTemplate();

private:
    bool _confirmed = false;
};

}  // namespace Wamelo
