// Base of every sub-scene the base scene hosts (home, decoration, album, souvenir list,
// other menu): it finds its base scene when it wakes, is handed its argument once it is
// placed, and answers the back key's request to leave. Main thread only.
#pragma once

#include <memory>

#include "host/engine/Component.h"
#include "host/engine/Ref.h"

namespace Wamelo {

class BaseScene;

class SubsceneParent : public host::Component {
public:
    // Base of sub-scene arguments; a sub-scene that needs data defines its own kind.
    class SubSceneArg {
    public:
        virtual ~SubSceneArg() = default;
    };

    // The base scene on the root object of the sub-scene's hierarchy.
    void OnWake() override;
    // Called by the base scene once the sub-scene is in place; the base keeps the scene.
    virtual void Initialized(const std::shared_ptr<SubSceneArg>& arg, host::Ref<BaseScene> baseScene);
    // The back key asks to leave the sub-scene; the base does nothing.
    virtual void SubSceneClose() {}

    const host::Ref<BaseScene>& GetBaseScene() const { return _baseScene; }

protected:
    host::Ref<BaseScene> _baseScene;
};

}  // namespace Wamelo
