/*
 * Runs the top bar's taps and keeps its event button and photo badge up to date. The start step
 * waits for the home status, then refreshes the badge and loads the running event's picture; if
 * the request fails, it ends there. Most taps go through Guarded, so the hamburger menu and the
 * footer's memory panel close before a dialog opens, while the photo tap calls its registered
 * action directly. The counters and the mission badge are handled by the HeaderBase template.
 */
#include "game/app/navigation/MainHeader.h"

#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "framework/core/Logger.h"
#include "game/app/navigation/HamburgerMenuAnim.h"
#include "game/app/navigation/HeaderButtons.h"
#include "game/app/navigation/HowToPlayDialog.h"
#include "game/app/navigation/HowToPlayEventDialog.h"
#include "game/app/navigation/MainFooter.h"
#include "game/app/navigation/MenuDialog.h"
#include "game/app/navigation/NavigationGuard.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/events/EventUtil.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/session/APIServer.h"
#include "game/shop/ShopDialog.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

void MainHeader::OnWake() {
    if (_menu) _menuAnim = _menu->GetComponentInChildren<HamburgerMenuAnim>(true);
    WakeCounters();
    // The flag is reached through a static accessor and does not belong to one header, so a value
    // left by an earlier one is cleared here.
    IsMissionUpdate().SetValue(false);
    FollowCounters();
}

void MainHeader::OnEnable() { RefreshPhotoBadge(); }

void MainHeader::Start() { startStep_ = std::make_unique<host::Task<void>>(StartAsync()); }

host::Task<void> MainHeader::StartAsync() {
    const host::Ref<MainHeader> self(this);
    try {
        auto status = APIServer::HomeStatus();
        co_await status;
    } catch (const std::exception& e) {
        // Without an answer the badge and the event button keep their layout state.
        Pallex::Logger::Get<MainHeader>().Warn(std::string("HomeStatus failed: ") + e.what());
        co_return;
    }
    // The header may have been destroyed during the request, so self is tested before a member is
    // touched.
    if (!self) co_return;
    self->RefreshPhotoBadge();
    host::Forget(self->SetEventImage());
}

void MainHeader::RefreshPhotoBadge() {
    // The badge shows while EnableSnsHome is false. As OnEnable also comes here, a badge hidden by
    // a tap returns the next time the bar is enabled if the flag is still false.
    if (_photoIconUpdate) _photoIconUpdate->SetActive(!APIServer::EnableSnsHome);
}

host::Task<void> MainHeader::SetEventImage() {
    const host::Ref<MainHeader> self(this);
    EventUtil::GetNowTitleLogoId();
    const std::int32_t eventId = EventUtil::GetNowEventId();
    // An id of 0 means that no event is running.
    if (eventId == 0) {
        if (_eventButton) _eventButton->SetActive(false);
        co_return;
    }
    auto loading = ResourceLoader::LoadSpriteEventUI(GOTO_BTN_PREFIX, eventId, ResourceLoader::Section::Event,
                                                     DestroyToken());
    host::SpritePtr sprite;
    // A failed load of whatever kind leaves the button as it was, which is hidden in the layout
    // BuildNavigation makes.
    try {
        sprite = co_await loading;
    } catch (const std::exception&) {
        co_return;  // the header went while the picture loaded
    }
    if (!self || !self->_eventButton) co_return;
    if (auto image = self->_eventButton->GetComponent<host::Image>()) image->SetSprite(sprite);
    // Shown after the picture is set, so the button does not flash up without it.
    self->_eventButton->SetActive(true);
}

// The result is false when another action holds the guard. The handlers ignore it, so such a tap
// is dropped without feedback.
bool MainHeader::Guarded(std::function<host::Task<void>()> action) {
    return NavigationGuard::Run(_menuAnim, _footer, std::move(action));
}

void MainHeader::OnTapMenuButton() {
    Guarded([] { return HeaderActions::OpenDialog<MenuDialog>(SoundManager::WameloSE::Menu, WaitTime); });
}

void MainHeader::OnTapShopButton() {
    Guarded([] {
        std::function<void(ShopDialog&)> payShop = [](ShopDialog& shop) {
            shop.Init(ShopDialog::ShopIndex::PayShop, nullptr);
        };
        return HeaderActions::OpenDialog<ShopDialog>(SoundManager::WameloSE::Select, WaitTime,
                                                     std::move(payShop));
    });
}

void MainHeader::OnClickMissionButton() { Guarded(MissionListAction(WaitTime)); }

void MainHeader::OnClickHowToPlayButton() {
    Guarded(
        [] { return HeaderActions::OpenDialog<HowToPlayDialog>(SoundManager::WameloSE::Select, WaitTime); });
}

void MainHeader::OnClickhowToPlayEventButton() {
    Guarded([] {
        return HeaderActions::OpenDialog<HowToPlayEventDialog>(SoundManager::WameloSE::Select, WaitTime);
    });
}

void MainHeader::OnClickPhotoButton() {
    // Before an action is registered the tap still clears the badge.
    if (_photoAction) _photoAction();
    if (_photoIconUpdate) _photoIconUpdate->SetActive(false);
}

void MainHeader::ResetForTests() {
    // The action is static and outlives a header, so it would otherwise carry over from one test
    // to the next.
    _photoAction = nullptr;
    ResetCounters();
}

}  // namespace Wamelo
