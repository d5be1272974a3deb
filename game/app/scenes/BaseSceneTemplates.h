// The base scene's layout and the templates of the sub-scenes it hosts.
#pragma once

namespace host {
class Scene;
}

namespace Wamelo {

// Lays out the base scene: its root with the dialog root, the home's parent, the header
// and footer, the animation parent and the go button's slot.
void BuildBaseScene(host::Scene& scene);
// Registers the home sub-scene's template with the asset system.
void RegisterBaseSceneTemplates();

}  // namespace Wamelo
