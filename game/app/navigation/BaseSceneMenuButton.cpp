/*
 * Turns each tap on a menu entry into one guarded action. The click handlers hand Entry a target,
 * a coroutine that opens a dialog or a page, and Entry wraps it with the select sound, the hiding
 * of the menu content and the settle delay. The preparation notice goes straight to the dialog
 * manager instead. Apart from the taps, enabling the component starts a badge refresh, which asks
 * the server for the gift list and then shows or hides the icons. Work that may outlive the
 * component reaches it through a host::Ref tested before use.
 */
#include "game/app/navigation/BaseSceneMenuButton.h"

#include <exception>

#include "game/app/navigation/HamburgerMenuAnim.h"
#include "game/app/navigation/MainFooter.h"
#include "game/app/navigation/NavigationGuard.h"
#include "game/app/navigation/SettingDialog.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/dialogs/WebViewDialog.h"
#include "game/foundation/language/LanguageDialogs.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/home/room/HomeSubscene.h"
#include "game/items/ItemListDialog.h"
#include "game/items/PresentBoxDialog.h"
#include "game/journey/photo/PhotographDialog.h"
#include "game/session/APIServer.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

namespace {

host::Task<void> OpenPage(const char* route) {
    auto opening = DialogManager::CreateWebViewDialogOk(WebViewDialogData(APIServer::GetWebServerUrl(route)),
                                                        WebViewDialog::MSGIDCLOSE);
    co_await opening;
}

template <class T>
host::Task<void> Open() {
    auto opening = DialogManager::Create<T>();
    co_await opening;
}

}  // namespace

// With awaitTarget the settle delay starts only once the target's task has completed: an opening
// of 1.2 s and a delay of 0.5 s make about 1.7 s. Without it the target is started and left alone,
// and the delay counts from that start.
void BaseSceneMenuButton::Entry(Target target, bool awaitTarget) {
    const host::Ref<BaseSceneMenuButton> self(this);
    NavigationGuard::Run(_menuAnim, _footer,
                         [self, target = std::move(target), awaitTarget]() -> host::Task<void> {
                             SoundManager::PlaySe(SoundManager::WameloSE::Select);
                             if (self && self->_menuContent) self->_menuContent->SetActive(false);
                             // Copied before the first suspension, so nothing after a co_await
                             // needs the component; the constant stands in when the component has
                             // already gone.
                             const float settle = self ? self->_waitTime : WaitTime;
                             if (awaitTarget) {
                                 auto opening = target();
                                 co_await opening;
                             } else {
                                 host::Forget(target());
                             }
                             co_await NavigationGuard::Settle(settle);
                         });
}

void BaseSceneMenuButton::OnClickPresentBoxButton() { Entry(&Open<PresentBoxDialog>); }
void BaseSceneMenuButton::OnClickInvitationButton() {
    Entry([] { return OpenPage(InvitationURL); });
}
void BaseSceneMenuButton::OnClickSettingButton() { Entry(&Open<SettingDialog>); }
void BaseSceneMenuButton::OnTapItemListButton() { Entry(&Open<ItemListDialog>); }
void BaseSceneMenuButton::OnClickHelpButton() {
    Entry([] { return OpenPage(HelpURL); });
}
void BaseSceneMenuButton::OnClickPhotoGraphButton() { Entry(&Open<PhotographDialog>); }
void BaseSceneMenuButton::OnClickLanguageButton() { Entry(&Open<LanguageMenuSelectDialog>); }

void BaseSceneMenuButton::OnClickOtherButton() {
    Entry(
        []() -> host::Task<void> {
            if (auto home = host::GameObject::FindObjectOfType<HomeSubscene>()) {
                home->GotoOtherSubScene();
            } else {
                // Nothing to switch from: the screen is handed back as it was.
                BaseSceneHeader::HeaderFlag().SetValue(true);
                BaseSceneHeader::FooterFlag().SetValue(true);
            }
            // The body awaits nothing; this co_return is what makes the lambda a coroutine that
            // yields a Task.
            co_return;
        },
        false);
}

void BaseSceneMenuButton::OnShowPreparationDialog() {
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    host::Forget(DialogManager::CreateCommonDialogOk(7001, 7002));
}

void BaseSceneMenuButton::OnEnable() {
    // Each enable replaces the stored task, so a pointer taken earlier from BadgeRefresh() is no
    // longer valid after this.
    badgeRefresh_ = std::make_unique<host::Task<void>>(RefreshGiftBadges());
}

host::Task<void> BaseSceneMenuButton::RefreshGiftBadges() {
    const host::Ref<BaseSceneMenuButton> self(this);
    const auto token = DestroyToken();
    try {
        // The answer is not taken from this call: once it completes, the list is read from
        // APIServer::Gifts() below.
        auto asking = APIServer::GiftList(token);
        co_await asking;
        co_await host::NextFrameAsync(token);
    } catch (const std::exception&) {
        co_return;  // no answer, or the menu went: the badges stay as they are
    }
    // The component may have gone during the waits without an exception, so the reference is
    // tested again before its icons are touched.
    if (!self) co_return;
    const auto& gifts = APIServer::Gifts();
    // A missing list counts like an empty one: both hide the icons, while a single gift shows them
    // all.
    const bool hasGift = gifts && !gifts->empty();
    for (const auto& icon : self->_presentIcons)
        if (icon) icon->SetActive(hasGift);
}

}  // namespace Wamelo
