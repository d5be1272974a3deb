/*
 * Puts the accessory's picture and id on the shared DecoDataRepository board and sets it to
 * Moving; one entry point then switches from the home to the editor.
 */
#include "game/home/editor/InventoryMiniInteriorSelectButton.h"

#include "game/home/editor/DecoDataRepository.h"
#include "game/home/room/HomeSubscene.h"
#include "host/engine/GameObject.h"

namespace Wamelo {

void InventoryMiniInteriorSelectButton::Request() {
    auto& board = DecoDataRepository::Instance();
    board.NewMiniInteriorDataSet(m_miniInterirorSprite, m_targetType);
    board.homeDecoMode = HomeDecoMode::Moving;
    board.category = 1;
}

host::Task<void> InventoryMiniInteriorSelectButton::OnMiniInterirorSelect() {
    // The request goes first, so that it is on the board when the editor opens.
    Request();
    const host::Ref<HomeSubscene> home = host::GameObject::FindObjectOfType<HomeSubscene>();
    if (!home) co_return;
    auto go = home->GotoHomeDecoSubscene(true);
    co_await go;
}

void InventoryMiniInteriorSelectButton::OnSubSceneToMiniInterirorSelec() { Request(); }

}  // namespace Wamelo
