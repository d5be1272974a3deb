// A development scene of the room editor, built only with the development tools: the
// room's decoration layout with the placement engine, the set cursor, the set, remove and
// save controls, the long-press bar, and two buttons that ask for a new floor or wall
// accessory as the inventory does. It expects the master data and the asset catalog to be
// in place already (the program's start-up brings them).
#pragma once

#include <cstdint>

namespace Wamelo {

class RoomEditorDevScene {
public:
    static constexpr const char* kAddress = "Scene/RoomEditorDev";
    // The accessories the two buttons ask for: a 2 x 1 floor piece and a wall piece.
    static constexpr std::int32_t kFloorAccessoryId = 1;
    static constexpr std::int32_t kWallAccessoryId = 4;

    static void Register();
};

}  // namespace Wamelo
