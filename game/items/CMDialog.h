// A plain dialog about the TV's ad channels, with its template's close button only. The game
// has no screen that opens it. Main thread only.
#pragma once

#include "game/foundation/dialogs/DialogParent.h"

namespace Wamelo {

class CMDialog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/CMDialog";
};

}  // namespace Wamelo
