// The account linkage dialog: one link button whose meaning follows the link status, and a
// close button that first aborts an authorization still waiting. The flow itself is the
// controller's, which lives in the same template. Main thread only.
#pragma once

#include "game/foundation/dialogs/DialogParent.h"
#include "game/session/linkage/DataLinkageController.h"

namespace Wamelo {

class DataLinkageDialog : public DialogParent {
public:
    // Set in the template.
    host::Ref<DataLinkageController> _linkageController;

    void OnLinkButton();
    void OnClickCloseButton() override;
    // Accepted and ignored.
    void SetIsDatUnLink(bool isUnlink);

    // Registers the catalog template "Dialog/DataLinkageDialog" with the asset system.
    static void RegisterTemplate();
};

}  // namespace Wamelo
