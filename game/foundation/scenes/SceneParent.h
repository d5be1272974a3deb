// Base of the root component of each full scene after the start-up (the title scene and the
// base scene): the scene loader finds it among the new scene's roots and hands it the
// scene's argument. Every such root also brings the player back to the title after a long
// stay in the background.
#pragma once

#include <cstdint>
#include <limits>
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

    // The longest stay in the background, in seconds, after which the game still goes on
    // where it was.
    static constexpr std::int32_t GOTO_TITLE_LIMIT = 1800;

    bool isBackground = false;
    // UTC Unix seconds of the move to the background; the largest value while in front.
    std::int64_t backgroundTime = std::numeric_limits<std::int64_t>::max();

    // Called once by the loader after the scene is active; the title scene gets no argument.
    virtual void Initialized(const std::shared_ptr<SceneArg>& arg) { (void)arg; }

    // Going to the background stamps the time and flushes the preferences; coming back after
    // more than GOTO_TITLE_LIMIT seconds closes every dialog, marks the start-up bootstrap
    // undone and loads the title scene. A pause and a focus loss count once.
    void ChangeBackgroundStatus(bool gotoBackground);

    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
};

}  // namespace Wamelo
