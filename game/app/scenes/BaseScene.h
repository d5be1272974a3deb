// The root component of the base scene: the home and the other sub-scenes, under the main
// header and footer.
#pragma once

#include <memory>

#include "game/foundation/scenes/SceneParent.h"
#include "host/engine/Ref.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

class BaseScene : public SceneParent {
public:
    static constexpr const char* Address = "Scene/BaseScene";

    // What the title scene hands the base scene for its first home screen.
    class BasesceneArg : public SceneArg {
    public:
        BasesceneArg() = default;
        BasesceneArg(bool isShowedTV, bool isShowedMenu, bool isShowHomeSubscene)
            : IsShowedTV(isShowedTV), IsShowedMenu(isShowedMenu), IsShowHomeSubscene(isShowHomeSubscene) {}

        bool IsShowedTV = false;          // the home TV was already shown
        bool IsShowedMenu = false;        // the home menu was already shown
        bool IsShowHomeSubscene = false;  // load the home once purchases are resumed
    };

    // True while a guarded button's action runs: one action at a time.
    static inline bool _isOnClick = false;

    // Whether the current sub-scene is of kind T; the base scene hosts none yet.
    template <class T>
    static bool IsSubscene() {
        return false;
    }

    // Keeps the argument when it is the base scene's own kind and makes the place holder
    // the dialog root.
    void Initialized(const std::shared_ptr<SceneArg>& arg) override;

    // The argument until the home has been requested; null for any other kind.
    const std::shared_ptr<BasesceneArg>& Arg() const { return baseSceneArg; }
    const host::Ref<host::RectTransform>& PlaceHolder() const { return _placeHolder; }

    // Set in the scene: the dialog root and default parent of sub-scenes.
    host::Ref<host::RectTransform> _placeHolder;

private:
    std::shared_ptr<BasesceneArg> baseSceneArg;
};

}  // namespace Wamelo
