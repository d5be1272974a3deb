// The game's full scenes, registered with the scene manager under their catalog addresses,
// and the templates of the app folder.
#pragma once

namespace Wamelo {

// Registers the title scene and the base scene with the templates of the start-up chain and
// the navigation; registering again replaces the builders.
void RegisterAppScenes();

}  // namespace Wamelo
