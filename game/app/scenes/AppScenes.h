// The game's full scenes, registered with the scene manager under their catalog addresses.
#pragma once

namespace Wamelo {

// Registers the title scene and the base scene; registering again replaces the builders.
void RegisterAppScenes();

}  // namespace Wamelo
