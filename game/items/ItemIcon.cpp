/*
 * Loads an item's icon for an owner and puts it into an image a frame later, checking after each
 * wait that the objects it needs still exist.
 */
#include "game/items/ItemIcon.h"

#include <exception>
#include <string>

#include "framework/core/ILogger.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

host::Task<void> ShowItemIcon(host::Ref<host::Image> image, APIHelper::ItemCategory category, std::int32_t id,
                              host::Ref<host::Component> owner, Pallex::ILogger& log, const char* who) {
    if (!image || !owner) co_return;
    host::SpritePtr sprite;
    try {
        // The owner's destroy token goes to both waits, so its destruction can end them early.
        auto loading =
            ResourceLoader::LoadSpriteIcon(category, id, ResourceLoader::Owner(owner), owner->DestroyToken());
        sprite = co_await loading;
        if (!owner || !sprite) co_return;
        auto waiting = host::NextFrameAsync(owner->DestroyToken());
        co_await waiting;
    } catch (const std::exception& e) {
        // Logged only while the owner lives, since an end caused by its destruction is no loading
        // failure.
        if (owner) log.Debug(std::string(who) + ": no icon: " + e.what());
        co_return;
    }
    // The image can go away during the waits even if the owner stays, so it is tested again.
    if (!owner || !image) co_return;
    image->SetSprite(sprite);
    image->SetEnabled(true);
}

}  // namespace Wamelo
