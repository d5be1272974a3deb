/*
 * Runs the reduced header's buttons through the shared navigation guard, with empty references in
 * place of the hamburger menu and footer. The counters come from the base class and are woken
 * before they begin to follow their values. Each tap copies the wait time into its action, so the
 * action does not read the header's fields later on.
 */
#include "game/app/navigation/WalletHeader.h"

#include <utility>

#include "game/app/navigation/HeaderButtons.h"
#include "game/app/navigation/HowToPlayDialog.h"
#include "game/app/navigation/MenuDialog.h"
#include "game/app/navigation/NavigationGuard.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/shop/ShopDialog.h"

namespace Wamelo {

namespace {

// The guarded sequence without the main header's closing phase.
void Guarded(NavigationGuard::Action action) {
    NavigationGuard::Run(host::Ref<HamburgerMenuAnim>(), host::Ref<MainFooter>(), std::move(action), false);
}

}  // namespace

void WalletHeader::OnWake() {
    WakeCounters();
    FollowCounters();
}

void WalletHeader::OnTapMenuButton() {
    const float wait = _waitTime;
    Guarded([wait] { return HeaderActions::OpenDialog<MenuDialog>(SoundManager::WameloSE::Menu, wait); });
}

void WalletHeader::OnTapShopButton() {
    const float wait = _waitTime;
    // The steps are ordered: the flags go off and the overlay goes up before the shop is created,
    // and the settling wait starts only after the overlay has gone.
    Guarded([wait]() -> host::Task<void> {
        HeaderActions::FlagsOff();
        if (auto loading = LoadingScreen::Instance()) loading->SwitchScreen(true, true);
        SoundManager::PlaySe(SoundManager::WameloSE::Select);
        host::Ref<ShopDialog> shop;
        try {
            auto opening = DialogManager::Create<ShopDialog>();
            shop = co_await opening;
            // Creation can finish without a shop; initialisation is then skipped and the overlay
            // still comes down below.
            if (shop) shop->Init(ShopDialog::ShopIndex::PayShop, nullptr);
        } catch (...) {
            // The overlay must not outlast a shop that could not be opened.
            if (auto loading = LoadingScreen::Instance()) loading->SwitchScreen(false, true);
            // Passed on after the clean-up, so the guard's sequence learns that the action failed;
            // the settling wait is skipped.
            throw;
        }
        // The shop is there, or none could be made: the overlay has done its part.
        if (auto loading = LoadingScreen::Instance()) loading->SwitchScreen(false, true);
        co_await NavigationGuard::Settle(wait);
    });
}

void WalletHeader::OnClickMissionButton() { Guarded(MissionListAction(_waitTime)); }

void WalletHeader::OnClickHowToPlayButton() {
    const float wait = _waitTime;
    Guarded(
        [wait] { return HeaderActions::OpenDialog<HowToPlayDialog>(SoundManager::WameloSE::Select, wait); });
}

void WalletHeader::ResetForTests() { ResetCounters(); }

}  // namespace Wamelo
