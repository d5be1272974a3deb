// The root component of the splash scene: the logos one after another, then the title.
#pragma once

#include <vector>

#include "game/app/scenes/SplashController.h"
#include "host/engine/Component.h"
#include "host/engine/Ref.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

class SplashImageScene : public host::Component {
public:
    // The splash scene's name in the build's scene list.
    static constexpr const char* SceneName = "Scene/SplashScene";

    // Set in the scene: the logos in display order (the first two are shown) and their
    // sequencer.
    std::vector<host::Ref<host::Image>> logoList;
    host::Ref<SplashController> _splashController;
    // Where the scene's dialogs go (the back key's quit offer), above the logos.
    host::Ref<host::RectTransform> _placeHolder;

    // The title scene has been requested.
    bool Loading() const { return loading; }

    void OnWake() override;
    void Start() override;
    void Update() override;

private:
    bool loading = false;
};

// Builds the splash scene's objects: a canvas with two logos, transparent until their turn,
// the dialogs' place holder over them, and the scene's root.
void BuildSplashScene(host::Scene& scene);

}  // namespace Wamelo
