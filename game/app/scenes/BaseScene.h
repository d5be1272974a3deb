// The root component of the base scene: the home and the other sub-scenes, under the main
// header and footer.
#pragma once

#include "game/foundation/scenes/SceneParent.h"

namespace Wamelo {

class BaseScene : public SceneParent {
public:
    static constexpr const char* Address = "Scene/BaseScene";

    // What the title scene hands the base scene for its first home screen.
    class BasesceneArg : public SceneArg {};

    // True while a guarded button's action runs: one action at a time.
    static inline bool _isOnClick = false;

    // Whether the current sub-scene is of kind T; the base scene hosts none yet.
    template <class T>
    static bool IsSubscene() {
        return false;
    }

    void Initialized(const std::shared_ptr<SceneArg>& arg) override { (void)arg; }
};

}  // namespace Wamelo
