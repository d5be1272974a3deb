// The root component of the base scene: where the game is played after the title. It owns
// the dialog root, the header parents and the go button's slot, takes up unfinished store
// purchases before it shows the home, asks for a due store review when no dialog is open,
// and hosts exactly one sub-scene at a time. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/app/scenes/SubsceneParent.h"
#include "game/foundation/scenes/SceneParent.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

class GotoTravelButtonView;

class BaseScene : public SceneParent {
public:
    static constexpr const char* Address = "Scene/BaseScene";
    // The catalog address of the home sub-scene's template.
    static constexpr const char* HomeSubsceneAddress = "Subscene/HomeSubscene";
    // Frames between Initialized and the start of the purchase resumption.
    static constexpr int InitializeDelayFrames = 15;
    // Real seconds the resumption may stay unanswered before the home is shown anyway.
    static constexpr double ResumeAnswerLimitSeconds = 60.0;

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

    // True while a guarded button's action runs: one action at a time in the whole base
    // scene. The base scene never writes it; a scene change does not reset it.
    static inline bool _isOnClick = false;
    // Frees the guard when it goes out of scope, on every way out of an action (exceptions too).
    struct ClickGuardRelease {
        ClickGuardRelease() = default;
        ClickGuardRelease(const ClickGuardRelease&) = delete;
        ClickGuardRelease& operator=(const ClickGuardRelease&) = delete;
        ~ClickGuardRelease() { _isOnClick = false; }
    };

    // Whether the live base scene's current sub-scene is of kind T.
    template <class T>
    static bool IsSubscene() {
        const BaseScene* scene = current_.Get();
        return scene != nullptr && scene->_currentSubScene.As<T>();
    }
    // The base scene alive now; empty outside it.
    static const host::Ref<BaseScene>& Current() { return current_; }

    void OnWake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Keeps the argument when it is the base scene's own kind, makes the place holder the
    // dialog root and the editor's safe-area parent, points the reward animations at the
    // header, switches header and footer off and starts the store purchase glue; 15 frames
    // later the resumption may begin.
    void Initialized(const std::shared_ptr<SceneArg>& arg) override;

    // Replaces the current sub-scene with a copy of the template at `address` under
    // `parent` (the place holder when empty). The loading overlay goes on here; the new
    // sub-scene switches it off once its content is ready. A load started before another
    // one ends is given back when it arrives: only the last one asked for is kept.
    void LoadSubScene(const std::string& address, std::shared_ptr<SubsceneParent::SubSceneArg> argument,
                      host::Ref<host::GameObject> parent = {});
    // The home, with the argument's TV and menu flags, which are then cleared; nothing for
    // no argument or one that does not ask for the home.
    void LoadHomeSubscene(const std::shared_ptr<BasesceneArg>& arg);

    // The argument until the home has been requested; null for any other kind.
    const std::shared_ptr<BasesceneArg>& Arg() const { return baseSceneArg; }
    const host::Ref<SubsceneParent>& CurrentSubScene() const { return _currentSubScene; }
    bool IsInitialized() const { return isInitialized; }
    std::int32_t ResumeCheckState() const { return isResumeCheck; }

    const host::Ref<GotoTravelButtonView>& GotoTravelButton() const { return _gotoTravelButton; }
    const host::Ref<host::GameObject>& AnimParent() const { return _animParent; }
    const host::Ref<host::RectTransform>& PlaceHolder() const { return _placeHolder; }
    const host::Ref<host::GameObject>& GetHomeBgCanvas() const { return _homeBGparent; }

    // Set in the scene.
    host::Ref<host::RectTransform> _placeHolder;
    host::Ref<host::RectTransform> _header;
    host::Ref<host::RectTransform> _mileTarget;
    host::Ref<GotoTravelButtonView> _gotoTravelButton;
    host::Ref<host::GameObject> _animParent;
    std::string _homeSubscene = HomeSubsceneAddress;
    host::Ref<host::GameObject> _homeBGparent;

    static void ResetForTests();

private:
    void Resume();
    void OnCheckResumeFinish(bool hasPurchases);
    void OnResumeError();
    void OnResumeCompleted();
    void LoadHomeOnce();

    host::Ref<SubsceneParent> _currentSubScene;
    bool isInitialized = false;
    std::int32_t isResumeCheck = 0;
    std::shared_ptr<BasesceneArg> baseSceneArg;
    // Real time at which the resumption started, while none of its answers has come.
    double resumeStartedAt = -1.0;
    // Counts sub-scene loads, so that only the latest one lands.
    std::uint64_t subSceneLoads_ = 0;
    host::Ref<host::GameObject> subSceneObject_;

    static inline host::Ref<BaseScene> current_;
};

}  // namespace Wamelo
