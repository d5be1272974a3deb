// A reduced main header for layouts that want the wallet alone: the three currency counters,
// the mission badge and the menu, shop, mission and how-to-play buttons, without the
// hamburger menu, the footer, the photo-share and the event buttons. It keeps statics of its
// own, apart from the main header's. Its buttons take the base scene's one-action guard but
// close nothing first; its shop button covers the shop's loading with the loading overlay,
// which goes again once the shop is there. Main thread only.
#pragma once

#include <cstdint>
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

class WalletHeader : public host::Component {
public:
    using Badge = Pallex::BindableObject<bool>;

    static constexpr float WaitTime = 0.5f;

    // Set in the layout.
    host::Ref<host::Text> _mile;
    host::Ref<host::Text> _recyclePoint;
    host::Ref<host::Text> _travelCoin;
    host::Ref<host::GameObject> _missionUpdate;
    float _waitTime = WaitTime;

    // The badge of the wallet header that woke last; a new holder at every wake.
    static Badge& IsMissionUpdate() { return *isMissionUpdate_; }

    // Rewrites the three counters of the wallet header that woke last; nothing before one
    // woke or once its labels are gone.
    static void UpdateMainHeader();
    // Takes the badge from the first player row of the client's copy; without one the badge
    // stays as it is.
    static void UpdateMissionUpdated();

    static const host::Ref<host::Text>& MileInstance() { return mileInstance_; }
    static const host::Ref<host::Text>& RecyclePointInstance() { return recyclePointInstance_; }
    static const host::Ref<host::Text>& TravelCoinInstance() { return travelCoinInstance_; }

    void OnWake() override;
    void OnDestroy() override;

    void OnTapMenuButton();
    void OnTapShopButton();
    void OnClickMissionButton();
    void OnClickHowToPlayButton();
    void OnCloseMissionButton(const std::vector<std::int32_t>& flashPaymentProductIds);
    void CreateShop();

    static void ResetForTests();

private:
    void OnChangeMissionUpdate(bool value);

    Pallex::EventHandler<APIItemManager::UpdateEventArgs> counterRefresh_;

    static inline host::Ref<host::Text> mileInstance_;
    static inline host::Ref<host::Text> recyclePointInstance_;
    static inline host::Ref<host::Text> travelCoinInstance_;
    static inline bool _isInit = false;
    static inline std::shared_ptr<Badge> isMissionUpdate_ = std::make_shared<Badge>(false);
};

}  // namespace Wamelo
