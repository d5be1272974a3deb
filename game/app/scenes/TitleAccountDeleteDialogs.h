// The three dialogs of the deletion of this device's data, opened from the title menu: the
// explanation, the confirmation whose OK is usable only while every check box is ticked,
// and the notice that the data was deleted. Their texts and buttons are the templates'; the
// buttons run the actions the menu registers.
#pragma once

#include <vector>

#include "game/foundation/dialogs/DialogParent.h"
#include "host/engine/Ref.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class AccountDeleteDialog : public DialogParent {};

class AccountDeleteConfimDialog : public DialogParent {
public:
    // Set in the template.
    std::vector<host::Ref<host::Toggle>> _checkboxs;
    host::Ref<host::Button> _okButton;

    // Bound to each check box's change; the value is not used. The OK button is usable
    // only while every box is ticked.
    void UpdateOkButton(bool isOk);
};

class AccountDeleteSuccessDialog : public DialogParent {};

// Registers the catalog builders of the three templates.
void RegisterAccountDeleteTemplates();

}  // namespace Wamelo
