// A reduced main header for layouts that want the wallet alone: the three currency counters,
// the mission badge and the menu, shop, mission and how-to-play buttons, without the
// hamburger menu, the footer, the photo-share and the event buttons. It keeps statics of its
// own, apart from the main header's. Its buttons take the base scene's one-action guard but
// close nothing first; its shop button covers the shop's loading with the loading overlay,
// which goes again once the shop is there. Main thread only.
#pragma once

#include "game/app/navigation/HeaderBase.h"

namespace Wamelo {

class WalletHeader : public HeaderBase<WalletHeader> {
public:
    static constexpr float WaitTime = 0.5f;

    // Set in the layout, beside the counters and the mission badge.
    float _waitTime = WaitTime;

    void OnWake() override;

    void OnTapMenuButton();
    void OnTapShopButton();
    void OnClickMissionButton();
    void OnClickHowToPlayButton();

    static void ResetForTests();
};

}  // namespace Wamelo
