/*
 * Handles the taps of the bottom bar. The guarded handlers hand their action to Guarded, which
 * passes it to NavigationGuard::Run together with the hamburger menu and this footer; the guard's
 * sequence calls ForceClose here before the action unless the handler opts out. Actions that leave
 * for a home sub-scene or the shop lower the shared header and footer flags, and a missing home
 * raises them again through NoHome. The travel entry takes no guard and does its own closing
 * before it passes the tap on to the go button.
 */
#include "game/app/navigation/MainFooter.h"

#include "game/app/navigation/HamburgerMenuAnim.h"
#include "game/app/navigation/NavigationGuard.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/home/editor/DecoDataRepository.h"
#include "game/home/room/HomeSubscene.h"
#include "game/home/room/TVDialog.h"
#include "game/items/ItemListDialog.h"
#include "game/journey/travel/GotoTravelButtonView.h"
#include "game/shop/ShopDialog.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

namespace {

void FlagsOff() {
    BaseSceneHeader::HeaderFlag().SetValue(false);
    BaseSceneHeader::FooterFlag().SetValue(false);
}

void Select() { SoundManager::PlaySe(SoundManager::WameloSE::Select); }

// The home sub-scene of the loaded scenes; none outside the home.
host::Ref<HomeSubscene> FindHome() { return host::GameObject::FindObjectOfType<HomeSubscene>(); }

// Without a home to switch from, what the entry changed is given back so nothing stays
// covered.
void NoHome() {
    if (auto loading = LoadingScreen::Instance()) loading->SwitchScreen(false, true);
    BaseSceneHeader::HeaderFlag().SetValue(true);
    BaseSceneHeader::FooterFlag().SetValue(true);
}

}  // namespace

// The lookup happens here alone, so _menu has to be set before the footer wakes. If it is not,
// _menuAnim stays null and the closings fall back to a plain wait.
void MainFooter::OnWake() {
    if (_menu) _menuAnim = _menu->GetComponentInChildren<HamburgerMenuAnim>(true);
}

host::Task<void> MainFooter::ForceClose() {
    // The trigger is needed although DisableButton hides the panel at once: it takes the animator
    // out of its open state, which has no transition for "Up", so the next opening would otherwise
    // do nothing.
    if (_memoryContent && _memoryContent->ActiveSelf() && _memoryAnim) _memoryAnim->SetTrigger("Down");
    DisableButton();
    co_await NavigationGuard::Settle(_waitTime);
}

void MainFooter::ChangeMemoryContent() {
    SoundManager::PlaySe(SoundManager::WameloSE::Menu);
    if (!_memoryContent) return;
    // The panel's active flag picks the direction. For an opening only the trigger is sent; the
    // animation's PanelOn event then activates the panel.
    if (!_memoryContent->ActiveSelf()) {
        if (_memoryAnim) _memoryAnim->SetTrigger("Up");
    } else {
        if (_memoryAnim) _memoryAnim->SetTrigger("Down");
        DisableButton();
    }
}

void MainFooter::DisableButton() {
    if (_memoryContent) _memoryContent->SetActive(false);
}

// The action gets a Ref rather than this, since with closeFirst it starts only after the closings
// and the footer may be gone by then. Actions take the Ref as a parameter and capture nothing: a
// coroutine keeps its parameters, but not the captures of the lambda it came from.
bool MainFooter::Guarded(std::function<host::Task<void>(host::Ref<MainFooter>)> action, bool closeFirst) {
    const host::Ref<MainFooter> self(this);
    return NavigationGuard::Run(
        _menuAnim, self, [self, action = std::move(action)]() { return action(self); }, closeFirst);
}

void MainFooter::OnClickHomeDecoButton() {
    Guarded([](host::Ref<MainFooter>) -> host::Task<void> {
        if (auto loading = LoadingScreen::Instance()) {
            loading->SwitchScreen(true, true);
            loading->FadeIntensity = LoadingScreen::FADEINTENSITY;
        }
        Select();
        DecoDataRepository::Instance().homeDecoMode = HomeDecoMode::View;
        FlagsOff();
        auto home = FindHome();
        // The settle keeps the guard taken for another 0.15 s, so a quick second tap is still
        // dropped.
        if (!home) {
            NoHome();
            co_await NavigationGuard::Settle(WaitTime);
            co_return;
        }
        // Awaiting the switch holds the guard until its task completes, so no other guarded entry
        // starts in between.
        auto switching = home->GotoHomeDecoSubscene(false);
        co_await switching;
    });
}

void MainFooter::OnClickMemoryButton() {
    // The closings are skipped here. Otherwise ForceClose would hide an open panel first,
    // ChangeMemoryContent would find it inactive, and the tap meant to close it would open it
    // again.
    Guarded(
        [](host::Ref<MainFooter> self) -> host::Task<void> {
            if (self) self->ChangeMemoryContent();
            co_await NavigationGuard::Settle(WaitTime);
        },
        false);
}

void MainFooter::OnClickAlbumButton() {
    Guarded([](host::Ref<MainFooter>) -> host::Task<void> {
        FlagsOff();
        Select();
        // Unlike the room editor's switch, this one is not awaited: the guard stays taken for the
        // call and the 0.15 s after it.
        if (auto home = FindHome())
            home->GotoAlbumSubscene(false);
        else
            NoHome();
        co_await NavigationGuard::Settle(WaitTime);
    });
}

void MainFooter::OnClickShopButton() {
    Guarded([](host::Ref<MainFooter>) -> host::Task<void> {
        FlagsOff();
        Select();
        auto opening = DialogManager::Create<ShopDialog>();
        host::Ref<ShopDialog> shop = co_await opening;
        if (shop) shop->Init(ShopDialog::ShopIndex::PayShop, nullptr);
        co_await NavigationGuard::Settle(WaitTime);
    });
}

void MainFooter::OnClickSouvenirListButton() {
    Guarded([](host::Ref<MainFooter>) -> host::Task<void> {
        Select();
        FlagsOff();
        if (auto home = FindHome())
            home->GotoSouvenirSubscene();
        else
            NoHome();
        co_await NavigationGuard::Settle(WaitTime);
    });
}

void MainFooter::OnClickItemButton() {
    Guarded([](host::Ref<MainFooter>) -> host::Task<void> {
        Select();
        auto opening = DialogManager::Create<ItemListDialog>();
        host::Ref<ItemListDialog> items = co_await opening;
        if (items && items->_itemListsController) items->_itemListsController->InitsortItem = 0;
        co_await NavigationGuard::Settle(WaitTime);
    });
}

void MainFooter::OnClickCMButton() {
    Guarded([](host::Ref<MainFooter>) -> host::Task<void> {
        Select();
        // The wait comes before the dialog here. With the default delays the request goes out
        // about 0.2 + 0.15 + 0.15 = 0.5 s after the tap.
        co_await NavigationGuard::Settle(WaitTime);
        auto opening = DialogManager::Create<TVDialog>();
        co_await opening;
    });
}

void MainFooter::OnClickGotoTravel() { host::Forget(GotoTravel()); }

host::Task<void> MainFooter::GotoTravel() {
    // Both Refs are copied before the first wait, because the footer can be destroyed while this
    // coroutine sleeps; self is tested again before each later use of the footer.
    const host::Ref<MainFooter> self(this);
    const host::Ref<HamburgerMenuAnim> menu = _menuAnim;
    if (menu) {
        auto closing = menu->ForceClose();
        co_await closing;
    } else {
        co_await NavigationGuard::Settle(HamburgerMenuAnim::WaitTime);
    }
    if (!self) co_return;
    auto closing = self->ForceClose();
    co_await closing;
    co_await NavigationGuard::Settle(WaitTime);
    if (self && self->_gotoButton) self->_gotoButton->OnClickTravelButton();
}

}  // namespace Wamelo
