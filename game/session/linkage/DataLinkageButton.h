// A button that opens the account linkage dialog on its own, after the start-up bootstrap
// has run. Main thread only.
#pragma once

#include "game/foundation/dialogs/OkButton.h"
#include "host/tasks/Task.h"

namespace Wamelo {

class DataLinkageButton : public OkButton {
public:
    void Start() override;
    void OnTapButton();

private:
    host::Task<void> Open();
};

}  // namespace Wamelo
