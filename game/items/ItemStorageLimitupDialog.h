// The item capacity extension dialog, opened from the shop's purchase dialogs and from the
// storage notices; its contents come from its template.
#pragma once

#include "game/foundation/dialogs/DialogParent.h"

namespace Wamelo {

class ItemStorageLimitupDialog : public DialogParent {};

}  // namespace Wamelo
