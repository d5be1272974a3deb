// The accessories placed in the room.
#pragma once

#include <vector>

#include "game/home/editor/MiniInteriorController.h"
#include "host/engine/Ref.h"

namespace Wamelo {

class MiniInteriorManager {
public:
    // One entry per placed copy; empty until the editor places one. An entry whose object is
    // gone counts as placed nowhere.
    static std::vector<host::Ref<MiniInteriorController>> miniInteriorList;
};

}  // namespace Wamelo
