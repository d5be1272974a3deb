// A counter of the room accessories of one id, and the loads of an accessory's picture.
#pragma once

#include <cstdint>

#include "game/home/editor/MiniInteriorController.h"
#include "game/session/items/ItemParent.h"
#include "host/engine/Ref.h"
#include "host/tasks/CancellationToken.h"
#include "host/tasks/Task.h"

namespace Wamelo {

class MiniInteriorData : public CategorizeItem {
public:
    MiniInteriorData(std::int32_t num, std::int32_t id) : CategorizeItem(num, id) {}

    // Loads the accessory's picture, mirrored or not, and replaces `controller` by an
    // accessory showing it. Ends without a change when cancelled.
    static host::Task<void> GetMiniInteriorSprite(std::int32_t id, bool reverse,
                                                  host::Ref<MiniInteriorController> controller,
                                                  host::CancellationToken cancel);
};

}  // namespace Wamelo
