#include "game/journey/travel/TutorialManager.h"

#include "game/foundation/save/SaveDataManager.h"

namespace Wamelo {

bool TutorialManager::IsEndTutorial() {
    return SaveDataManager::Load<bool>(SaveDataManager::SaveId::BOOL_TUTORIAL_CLEARED, false);
}

void TutorialManager::SetIsEndTutorial(bool value) {
    SaveDataManager::Save(SaveDataManager::SaveId::BOOL_TUTORIAL_CLEARED, value);
}

}  // namespace Wamelo
