// The root component of the title scene.
#pragma once

#include "game/foundation/scenes/SceneParent.h"

namespace Wamelo {

class TitleScene : public SceneParent {
public:
    static constexpr const char* Address = "Scene/TitleScene";

    void Initialized(const std::shared_ptr<SceneArg>& arg) override { (void)arg; }
};

}  // namespace Wamelo
