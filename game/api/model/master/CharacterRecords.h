// Master records of the characters that appear at home and in photos: residents, photo
// characters, ghosts, small animals with their positions, and gourmet visitors.
#pragma once

#include "game/api/model/records/Record.h"

namespace Wamelo::OpenApi::Model {

// One member per line keeps the tables readable.
// clang-format off
WAMELO_RECORD(CharacterHome, "CharacterHome",
    (Id, "id", Int, Required),
    (Name, "name", String, Required),
    (UnlockCount, "unlock_count", Int, Required));

WAMELO_RECORD(CharacterPhoto, "CharacterPhoto",
    (Id, "id", Int, Required),
    (Name, "name", String, Required),
    (UnlockCount, "unlock_count", Int, Required));

WAMELO_RECORD(CharacterGhost, "CharacterGhost",
    (Id, "id", Int, Required),
    (Name, "name", String, Required),
    (UnlockCount, "unlock_count", Int, Required));

WAMELO_RECORD(CharacterAnimal, "CharacterAnimal",
    (Id, "id", Int, Required),
    (Name, "name", String, Required),
    (UnlockCount, "unlock_count", Int, Required));

WAMELO_RECORD(CharacterAnimalConfig, "CharacterAnimalConfig",
    (Id, "id", Int, Required),
    (Posx, "posx", float, Required),
    (Posy, "posy", float, Required),
    (Posz, "posz", float, Required));

WAMELO_RECORD(CharacterFood, "CharacterFood",
    (Id, "id", Int, Required),
    (Name, "name", String, Required),
    (UnlockCount, "unlock_count", Int, Required));
// clang-format on

}  // namespace Wamelo::OpenApi::Model
