#include "game/home/editor/MiniInteriorData.h"

#include "game/foundation/assets/ResourceLoader.h"
#include "game/home/editor/MiniInteriorManager.h"

namespace Wamelo {

host::Task<void> MiniInteriorData::GetMiniInteriorSprite(std::int32_t id, bool reverse,
                                                         host::Ref<MiniInteriorController> controller,
                                                         host::CancellationToken cancel) {
    host::SpritePtr picture =
        co_await ResourceLoader::LoadSpriteHouseAccessory(id, reverse, ResourceLoader::Section::Subscene_HomeDeco, cancel);
    if (cancel.IsCancellationRequested() || !picture) co_return;
    co_await MiniInteriorManager::RotationChangeImage(std::move(picture), std::move(controller));
}

}  // namespace Wamelo
