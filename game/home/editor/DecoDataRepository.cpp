/*
 * Holds the pending editor request in one shared object and fills in the accessory part of it.
 */
#include "game/home/editor/DecoDataRepository.h"

#include <utility>

#include "game/foundation/sound/SoundManager.h"
#include "game/home/editor/GridManager.h"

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

void DecoDataRepository::EditMiniInteriorDataSet(host::Ref<MiniInteriorController> controller) {
    // The flag is cleared even when no GridManager exists.
    isNewMiniInterior = false;
    if (auto manager = GridManager::instance) manager->SetMiniInteriorObj(std::move(controller));
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
}

// Assigns a fresh board into the same object, so references to Instance() stay valid.
void DecoDataRepository::ResetForTests() { Instance() = DecoDataRepository(); }

}  // namespace Wamelo
