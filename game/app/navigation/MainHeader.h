// The base scene's main header (menu, shop, missions and guide buttons) and its mission badge.
#pragma once

#include "host/engine/Component.h"

namespace Wamelo {

class MainHeader : public host::Component {
public:
    // Whether the missions button shows its badge: something new to receive.
    static bool MissionBadge() { return missionBadge_; }
    // Takes the badge from the first player row of the client's copy of the player data;
    // without one the badge stays as it is and a warning is logged.
    static void UpdateMissionUpdated();

    static void ResetForTests() { missionBadge_ = false; }

private:
    static inline bool missionBadge_ = false;
};

}  // namespace Wamelo
