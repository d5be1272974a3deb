// The room's characters as the home's template authors them: the pair with its places and
// the ghost, three animal slots with their reward buttons, the food spot with its visitor and
// reward button, and the two mile icons.
#pragma once

#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"

namespace Wamelo {

class CharacterManager;

// Builds them under `room`, in a 1080 x 1920 area at its centre.
host::Ref<CharacterManager> BuildHomeCharacters(const host::Ref<host::GameObject>& room);

}  // namespace Wamelo
