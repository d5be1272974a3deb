// The how-to-play picture dialog; its pages are the template's.
#pragma once

#include "game/foundation/dialogs/DialogParent.h"

namespace Wamelo {

class HowToPlayDialog : public DialogParent {};

}  // namespace Wamelo
