// The photograph dialog the hamburger menu opens.
#pragma once

#include "game/foundation/dialogs/DialogParent.h"

namespace Wamelo {

class PhotographDialog : public DialogParent {};

}  // namespace Wamelo
