// The icon of an item shown in a picture of a dialog or a view. Main thread only.
#pragma once

#include <cstdint>

#include "game/session/data/APIHelper.h"
#include "host/engine/Component.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"

namespace Pallex {
class ILogger;
}

namespace Wamelo {

// Loads the icon of item `id` of `category` for `owner`, who keeps the sprite until it lets its
// sprites go, and shows it in `image` from the next frame on, while the owner is there. An icon
// that cannot be loaded leaves the picture as it is; `log` tells of it, as `who`.
host::Task<void> ShowItemIcon(host::Ref<host::Image> image, APIHelper::ItemCategory category, std::int32_t id,
                              host::Ref<host::Component> owner, Pallex::ILogger& log, const char* who);

}  // namespace Wamelo
