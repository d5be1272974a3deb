// The room editor's request board: screens outside the editor leave what the player chose
// here and open the editor, which takes the request on its next frame. One object for the
// life of the process.
#pragma once

#include <cstdint>

#include "game/home/editor/FurnitureType.h"
#include "game/home/editor/HomeDecoMode.h"
#include "game/home/editor/MiniInteriorController.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"
#include "host/graphics/Sprite.h"

namespace Wamelo {

class DecoDataRepository {
public:
    // The one object, made on first use.
    static DecoDataRepository& Instance();

    HomeDecoMode homeDecoMode = HomeDecoMode::None;
    // Pending request: 0 none, 1 place the accessory `interiorId`, 2 put the furniture
    // `furnitureImageId` into the slot `targetFurnitureType`.
    std::int32_t category = 0;
    std::int32_t interiorId = 0;
    host::SpritePtr image;
    // The accessory being moved has not been in the room yet.
    bool isNewMiniInterior = false;
    FurnitureType targetFurnitureType = FurnitureType::None;
    std::int32_t furnitureImageId = -1;
    // A furniture change is waiting for the room's next frame.
    bool furnitureChangeFlg = false;
    // The placement cursor was confirmed; the grid engine consumes it.
    bool MiniInteriorSetComplete = false;
    // The layout's preset index; one layout only.
    std::int32_t dataIndex = 0;

    const host::Ref<host::GameObject>& SafeAreaParent() const { return safeAreaParent_; }
    void SetSafeAreaParent(host::Ref<host::GameObject> parent) { safeAreaParent_ = std::move(parent); }

    // A new accessory for the editor to place.
    void NewMiniInteriorDataSet(host::SpritePtr sprite, std::int32_t id);
    // A placed accessory becomes the one being moved.
    void EditMiniInteriorDataSet(host::Ref<MiniInteriorController> controller);

    // Back to a freshly made board.
    static void ResetForTests();

private:
    host::Ref<host::GameObject> safeAreaParent_;
};

}  // namespace Wamelo
