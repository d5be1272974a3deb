// The inventory lists; their controller builds the lists from the sort order it starts with.
#pragma once

#include <cstdint>

#include "game/foundation/dialogs/DialogParent.h"
#include "game/items/ItemListsController.h"
#include "host/engine/Component.h"
#include "host/engine/Ref.h"

namespace Wamelo {

class ItemListDialog : public DialogParent {
public:
    host::Ref<ItemListsController> _itemListsController;
};

}  // namespace Wamelo
