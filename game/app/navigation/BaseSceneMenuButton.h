// The entries of the base scene's hamburger menu: the present box, the invitation and help
// pages, the settings, the item lists, the other menu and the photograph dialog, each under
// the one-action guard with a settle delay of 0.5 s; and the present box's gift badges,
// refreshed from the server each time the menu is enabled. Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"
#include "host/tasks/Task.h"

namespace Wamelo {

class HamburgerMenuAnim;
class MainFooter;

class BaseSceneMenuButton : public host::Component {
public:
    enum class MenuIndex { PresentBox = 0, Invitation = 1, Option = 2, Help = 3, Other = 4 };

    static constexpr float WaitTime = 0.5f;
    static constexpr const char* InvitationURL = "invitation/";
    static constexpr const char* HelpURL = "help/";

    // Set in the layout.
    host::Ref<host::GameObject> _menuContent;
    std::vector<host::Ref<host::GameObject>> _presentIcons;
    host::Ref<HamburgerMenuAnim> _menuAnim;
    host::Ref<MainFooter> _footer;
    float _waitTime = WaitTime;

    void OnEnable() override;

    void OnClickPresentBoxButton();
    void OnClickInvitationButton();
    void OnClickSettingButton();
    void OnTapItemListButton();
    void OnClickHelpButton();
    void OnClickOtherButton();
    void OnClickPhotoGraphButton();
    void OnClickLanguageButton();
    // Not guarded: the notice for an entry that is not open yet.
    void OnShowPreparationDialog();

    // The task of the last badge refresh; for tests that wait for it.
    const host::Task<void>* BadgeRefresh() const { return badgeRefresh_.get(); }

private:
    using Target = std::function<host::Task<void>()>;
    void Entry(Target target, bool awaitTarget = true);
    host::Task<void> RefreshGiftBadges();

    std::unique_ptr<host::Task<void>> badgeRefresh_;
};

}  // namespace Wamelo
