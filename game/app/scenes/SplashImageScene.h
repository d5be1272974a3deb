// The root component of the splash scene: the logos one after another, then the title.
#pragma once

#include <vector>

#include "game/app/scenes/SplashController.h"
#include "host/engine/Component.h"
#include "host/engine/Ref.h"
#include "host/ui/Graphic.h"

namespace Wamelo {

class SplashImageScene : public host::Component {
public:
    // The splash scene's name in the build's scene list.
    static constexpr const char* SceneName = "Scene/SplashScene";

    // Set in the scene: the logos in display order (the first two are shown) and their
    // sequencer.
    std::vector<host::Ref<host::Image>> logoList;
    host::Ref<SplashController> _splashController;

    // The title scene has been requested.
    bool Loading() const { return loading; }

    void Start() override;
    void Update() override;

private:
    bool loading = false;
};

// Builds the splash scene's objects: a canvas with two logos, transparent until their turn,
// and the scene's root.
void BuildSplashScene(host::Scene& scene);

}  // namespace Wamelo
