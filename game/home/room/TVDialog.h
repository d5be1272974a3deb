// The home TV's menu dialog.
#pragma once

#include "game/foundation/dialogs/DialogParent.h"

namespace Wamelo {

class TVDialog : public DialogParent {};

}  // namespace Wamelo
