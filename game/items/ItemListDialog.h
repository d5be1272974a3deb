// The inventory lists; their controller builds the lists from the sort order it starts with.
#pragma once

#include <cstdint>

#include "game/foundation/dialogs/DialogParent.h"
#include "host/engine/Component.h"
#include "host/engine/Ref.h"

namespace Wamelo {

class ItemListsController : public host::Component {
public:
    // The sort order the lists start from when they are first built.
    std::int32_t InitsortItem = 0;
};

class ItemListDialog : public DialogParent {
public:
    host::Ref<ItemListsController> _itemListsController;
};

}  // namespace Wamelo
