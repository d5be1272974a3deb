// Base of the root component of each full scene after the start-up (the title scene and the
// base scene): the scene loader finds it among the new scene's roots and hands it the
// scene's argument.
#pragma once

#include <memory>

#include "host/engine/Component.h"

namespace Wamelo {

class SceneParent : public host::Component {
public:
    // Base of scene arguments; a root that needs data defines its own kind.
    class SceneArg {
    public:
        virtual ~SceneArg() = default;
    };

    // Called once by the loader after the scene is active; the title scene gets no argument.
    virtual void Initialized(const std::shared_ptr<SceneArg>& arg) { (void)arg; }
};

}  // namespace Wamelo
