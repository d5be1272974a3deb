// The present box: the player's gifts, to accept one by one or all at once.
#pragma once

#include "game/foundation/dialogs/DialogParent.h"

namespace Wamelo {

class PresentBoxDialog : public DialogParent {};

}  // namespace Wamelo
