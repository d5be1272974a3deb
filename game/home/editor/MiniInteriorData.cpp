/*
 * Loads an accessory's picture and passes it to MiniInteriorManager::RotationChangeImage, which
 * swaps the piece. A failed load is logged and then treated like a cancelled one: the piece stays
 * as it is and HomeDecoEditData::isRot is cleared, so that another mirror can start.
 */
#include "game/home/editor/MiniInteriorData.h"

#include "game/foundation/assets/ResourceLoader.h"
#include "game/home/editor/HomeDecoEditData.h"
#include "game/home/editor/MiniInteriorManager.h"
#include "host/engine/Log.h"

#include <exception>
#include <string>

namespace Wamelo {

host::Task<void> MiniInteriorData::GetMiniInteriorSprite(std::int32_t id, bool reverse,
                                                         host::Ref<MiniInteriorController> controller,
                                                         host::CancellationToken cancel) {
    host::SpritePtr picture;
    // A throw leaves picture null, so the check after the block covers it together with an empty
    // result.
    try {
        auto load = ResourceLoader::LoadSpriteHouseAccessory(id, reverse, ResourceLoader::Section::Subscene_HomeDeco, cancel);
        picture = co_await load;
    } catch (const std::exception& e) {
        host::Log::Warning("Accessory " + std::to_string(id) + " has no picture: " + e.what());
    }
    // Without a picture no replacement comes to end the mirror.
    if (cancel.IsCancellationRequested() || !picture) {
        HomeDecoEditData::isRot = false;
        co_return;
    }
    co_await MiniInteriorManager::RotationChangeImage(std::move(picture), std::move(controller));
}

}  // namespace Wamelo
