// The go button's notice that the item storage or the album is full.
#pragma once

#include "game/foundation/dialogs/CommonDialog.h"

namespace Wamelo {

class TravelConfimDialog : public CommonDialog {};

}  // namespace Wamelo
