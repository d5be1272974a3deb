// The bar along the top of the base scene: the three currency counters, the mission button
// and its badge, the shop, menu and how-to-play buttons, the event button while an event runs
// and the photo-share button with its badge. Its buttons run under the base scene's
// one-action guard with a settle delay of 0.5 s. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "game/app/navigation/HeaderBase.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"

namespace Wamelo {

class HamburgerMenuAnim;
class MainFooter;

class MainHeader : public HeaderBase<MainHeader> {
public:
    static constexpr float WaitTime = 0.5f;
    static constexpr const char* GOTO_BTN_PREFIX = "BTN_GOTO";

    // Set in the layout, beside the counters and the mission badge.
    host::Ref<host::GameObject> _menu;
    host::Ref<host::GameObject> _photoIconUpdate;
    host::Ref<host::GameObject> _eventButton;
    host::Ref<MainFooter> _footer;
    float _waitTime = WaitTime;

    // The photo-share action the home registers; absent until then.
    static inline std::function<void()> _photoAction;

    static bool MissionBadge() { return IsMissionUpdate().Value(); }

    void OnWake() override;
    void OnEnable() override;
    void Start() override;

    void OnTapMenuButton();
    void OnTapShopButton();
    void OnClickMissionButton();
    void OnClickHowToPlayButton();
    void OnClickhowToPlayEventButton();
    void OnClickPhotoButton();

    // Picture and visibility of the event button from the event running now.
    host::Task<void> SetEventImage();
    // The task of the start step; for tests that wait for it.
    const host::Task<void>* StartStep() const { return startStep_.get(); }

    static void ResetForTests();

private:
    void RefreshPhotoBadge();
    bool Guarded(std::function<host::Task<void>()> action);
    host::Task<void> StartAsync();

    host::Ref<HamburgerMenuAnim> _menuAnim;
    std::unique_ptr<host::Task<void>> startStep_;
};

}  // namespace Wamelo
