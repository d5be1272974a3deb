// The bar along the top of the base scene: the three currency counters, the mission button
// and its badge, the shop, menu and how-to-play buttons, the event button while an event runs
// and the photo-share button with its badge. Its buttons run under the base scene's
// one-action guard with a settle delay of 0.5 s. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/observable/BindableObject.h"
#include "framework/observable/EventHandler.h"
#include "game/session/data/APIItemManager.h"
#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"

namespace Wamelo {

class HamburgerMenuAnim;
class MainFooter;

class MainHeader : public host::Component {
public:
    using Badge = Pallex::BindableObject<bool>;

    static constexpr float WaitTime = 0.5f;
    static constexpr const char* GOTO_BTN_PREFIX = "BTN_GOTO";

    // Set in the layout.
    host::Ref<host::Text> _mile;
    host::Ref<host::Text> _recyclePoint;
    host::Ref<host::Text> _travelCoin;
    host::Ref<host::GameObject> _menu;
    host::Ref<host::GameObject> _missionUpdate;
    host::Ref<host::GameObject> _photoIconUpdate;
    host::Ref<host::GameObject> _eventButton;
    host::Ref<MainFooter> _footer;
    float _waitTime = WaitTime;

    // The photo-share action the home registers; absent until then.
    static inline std::function<void()> _photoAction;

    // The mission badge of the header that woke last; a new holder at every wake.
    static Badge& IsMissionUpdate() { return *isMissionUpdate_; }
    static bool MissionBadge() { return isMissionUpdate_->Value(); }

    // Rewrites the three counters of the header that woke last; nothing before a header woke
    // or once its labels are gone.
    static void UpdateMainHeader();
    // Takes the badge from the first player row of the client's copy; without one the badge
    // stays as it is.
    static void UpdateMissionUpdated();

    static const host::Ref<host::Text>& MileInstance() { return mileInstance_; }
    static const host::Ref<host::Text>& RecyclePointInstance() { return recyclePointInstance_; }
    static const host::Ref<host::Text>& TravelCoinInstance() { return travelCoinInstance_; }

    void OnWake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    void OnTapMenuButton();
    void OnTapShopButton();
    void OnClickMissionButton();
    void OnClickHowToPlayButton();
    void OnClickhowToPlayEventButton();
    void OnCloseMissionButton(const std::vector<std::int32_t>& flashPaymentProductIds);
    void CreateShop();
    void OnClickPhotoButton();

    // Picture and visibility of the event button from the event running now.
    host::Task<void> SetEventImage();
    // The task of the start step; for tests that wait for it.
    const host::Task<void>* StartStep() const { return startStep_.get(); }

    static void ResetForTests();

private:
    void OnChangeMissionUpdate(bool value);
    void RefreshPhotoBadge();
    bool Guarded(std::function<host::Task<void>()> action);
    host::Task<void> StartAsync();

    host::Ref<HamburgerMenuAnim> _menuAnim;
    Pallex::EventHandler<APIItemManager::UpdateEventArgs> counterRefresh_;
    std::unique_ptr<host::Task<void>> startStep_;

    static inline host::Ref<host::Text> mileInstance_;
    static inline host::Ref<host::Text> recyclePointInstance_;
    static inline host::Ref<host::Text> travelCoinInstance_;
    static inline bool _isInit = false;
    static inline std::shared_ptr<Badge> isMissionUpdate_ = std::make_shared<Badge>(false);
};

}  // namespace Wamelo
