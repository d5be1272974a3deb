// The souvenir detail's body: the item detail view as the souvenir dialog shows it, with its
// remake. Main thread only.
#pragma once

#include "game/items/ItemContentView.h"

namespace Wamelo {

class SouvenirContentView : public ItemContentView {};

}  // namespace Wamelo
