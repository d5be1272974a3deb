// A dialog of the missions with nothing of its own: its buttons keep the base behaviour.
#pragma once

#include "game/foundation/dialogs/DialogParent.h"

namespace Wamelo {

class MissionClearDialog : public DialogParent {};

}  // namespace Wamelo
