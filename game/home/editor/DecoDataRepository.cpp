#include "game/home/editor/DecoDataRepository.h"

#include <utility>

namespace Wamelo {

DecoDataRepository& DecoDataRepository::Instance() {
    static DecoDataRepository instance;
    return instance;
}

void DecoDataRepository::NewMiniInteriorDataSet(host::SpritePtr sprite, std::int32_t id) {
    image = std::move(sprite);
    interiorId = id;
    isNewMiniInterior = true;
}

void DecoDataRepository::ResetForTests() { Instance() = DecoDataRepository(); }

}  // namespace Wamelo
