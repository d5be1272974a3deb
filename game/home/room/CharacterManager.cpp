#include "game/home/room/CharacterManager.h"

namespace Wamelo {

void CharacterManager::OnWake() { instance_ = host::Ref<CharacterManager>(this); }

// The room's pair and visitor are not part of the room yet: nothing to redraw or fly.
void CharacterManager::PositionChange() {}

void CharacterManager::StartGourmetBonus() {}

}  // namespace Wamelo
