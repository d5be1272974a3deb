// The bar along the bottom of the base scene: the room editor, the memory panel with the
// album and the souvenir list, the shop, the item list, the TV menu and the go button. Its
// entries run under the base scene's one-action guard; its settle delay is 0.15 s.
#pragma once

#include "host/animation/Animator.h"
#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"
#include "host/tasks/Task.h"

namespace Wamelo {

class CommercialButton;
class GotoTravelButtonView;
class HamburgerMenuAnim;

class MainFooter : public host::Component {
public:
    static constexpr float WaitTime = 0.15f;

    // Set in the layout.
    host::Ref<host::GameObject> _memoryContent;
    host::Ref<host::Animator> _memoryAnim;
    host::Ref<host::GameObject> _menu;
    host::Ref<CommercialButton> _cmButton;
    host::Ref<GotoTravelButtonView> _gotoButton;
    float _waitTime = WaitTime;

    void OnWake() override;

    // Closes the memory panel when it is shown; completes 0.15 s later in every case.
    host::Task<void> ForceClose();
    void ChangeMemoryContent();
    void DisableButton();

    void OnClickHomeDecoButton();
    void OnClickMemoryButton();
    void OnClickAlbumButton();
    void OnClickShopButton();
    void OnClickSouvenirListButton();
    void OnClickItemButton();
    void OnClickCMButton();
    // Not guarded: the go button's own tap takes the guard.
    void OnClickGotoTravel();

    const host::Ref<HamburgerMenuAnim>& MenuAnim() const { return _menuAnim; }

private:
    bool Guarded(std::function<host::Task<void>(host::Ref<MainFooter>)> action, bool closeFirst = true);
    host::Task<void> GotoTravel();

    host::Ref<HamburgerMenuAnim> _menuAnim;
};

}  // namespace Wamelo
