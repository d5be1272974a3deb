#include "game/home/room/HomeTobimoMofuriController.h"

#include "game/foundation/save/SaveDataManager.h"

namespace Wamelo {

void HomeTobimoMofuriController::TravelReturn() {
    using SaveId = SaveDataManager::SaveId;
    SaveDataManager::Delete(SaveId::INT_TOBIMO_MOFURI_ANIM_NO);
    SaveDataManager::Delete(SaveId::INT_TOBIMO_MOFURI_ANIM_POS);
    SaveDataManager::Delete(SaveId::INT_GHOST_ANIM_NO);
}

}  // namespace Wamelo
