#include "game/app/navigation/MainHeader.h"

#include "framework/core/Logger.h"
#include "game/session/data/APIItemManager.h"

namespace Wamelo {

void MainHeader::UpdateMissionUpdated() {
    const auto& data = APIItemManager::UserData();
    const auto users = data ? data->User() : nullptr;
    if (!users || users->empty() || !users->front()) {
        // A header switch calls this while dialogs open; failing here would fail the dialog.
        Pallex::Logger::Get<MainHeader>().Warn("UpdateMissionUpdated: the player data has no User row");
        return;
    }
    missionBadge_ = users->front()->MissionUpdated();
}

}  // namespace Wamelo
