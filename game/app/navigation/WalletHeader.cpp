#include "game/app/navigation/WalletHeader.h"

#include <string>

#include "framework/core/Logger.h"
#include "game/app/navigation/HowToPlayDialog.h"
#include "game/app/navigation/MenuDialog.h"
#include "game/app/navigation/NavigationGuard.h"
#include "game/app/scenes/BaseScene.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/items/MissionListDialog.h"
#include "game/session/APIServer.h"
#include "game/shop/ShopDialog.h"

namespace Wamelo {

namespace {

void FlagsOff() {
    BaseSceneHeader::HeaderFlag().SetValue(false);
    BaseSceneHeader::FooterFlag().SetValue(false);
}

void Write(const host::Ref<host::Text>& label, APIHelper::ItemCategory category) {
    if (label) label->SetText(std::to_string(APIItemManager::GetItemQuantity(category, 0)));
}

// The guarded sequence without the main header's closing phase.
void Guarded(NavigationGuard::Action action) {
    NavigationGuard::Run(host::Ref<HamburgerMenuAnim>(), host::Ref<MainFooter>(), std::move(action), false);
}

}  // namespace

void WalletHeader::UpdateMainHeader() {
    if (!_isInit) return;
    Write(mileInstance_, APIHelper::ItemCategory::Mile);
    Write(recyclePointInstance_, APIHelper::ItemCategory::RecyclePoint);
    Write(travelCoinInstance_, APIHelper::ItemCategory::TravelCoin);
}

void WalletHeader::UpdateMissionUpdated() {
    const auto& data = APIItemManager::UserData();
    const auto users = data ? data->User() : nullptr;
    if (!users || users->empty() || !users->front()) {
        Pallex::Logger::Get<WalletHeader>().Warn("UpdateMissionUpdated: the player data has no User row");
        return;
    }
    isMissionUpdate_->SetValue(users->front()->MissionUpdated());
}

void WalletHeader::OnWake() {
    mileInstance_ = _mile;
    recyclePointInstance_ = _recyclePoint;
    travelCoinInstance_ = _travelCoin;
    _isInit = true;
    UpdateMainHeader();
    const host::Ref<WalletHeader> self(this);
    isMissionUpdate_ = std::make_shared<Badge>(false);
    isMissionUpdate_->Bind([self](const Pallex::PropertyChangedEventArgs<bool>& args) {
        if (WalletHeader* header = self.Get()) header->OnChangeMissionUpdate(args.NewValue());
    });
    // One handler per wallet header, removed with it: a refresh never reaches a header that went.
    counterRefresh_ = Pallex::EventHandler<APIItemManager::UpdateEventArgs>(
        [](const APIItemManager::UpdateEventArgs&) { UpdateMainHeader(); });
    APIItemManager::OnUpdate().AddHandler(counterRefresh_, false);
}

void WalletHeader::OnDestroy() { APIItemManager::OnUpdate().RemoveHandler(counterRefresh_); }

void WalletHeader::OnChangeMissionUpdate(bool value) {
    if (_missionUpdate) _missionUpdate->SetActive(value);
}

void WalletHeader::OnTapMenuButton() {
    const float wait = _waitTime;
    Guarded([wait]() -> host::Task<void> {
        FlagsOff();
        SoundManager::PlaySe(SoundManager::WameloSE::Menu);
        auto opening = DialogManager::Create<MenuDialog>();
        co_await opening;
        co_await NavigationGuard::Settle(wait);
    });
}

void WalletHeader::OnTapShopButton() {
    const float wait = _waitTime;
    Guarded([wait]() -> host::Task<void> {
        FlagsOff();
        if (auto loading = LoadingScreen::Instance()) loading->SwitchScreen(true, true);
        SoundManager::PlaySe(SoundManager::WameloSE::Select);
        host::Ref<ShopDialog> shop;
        try {
            auto opening = DialogManager::Create<ShopDialog>();
            shop = co_await opening;
            if (shop) shop->Init(ShopDialog::ShopIndex::PayShop, nullptr);
        } catch (...) {
            // The overlay must not outlast a shop that could not be opened.
            if (auto loading = LoadingScreen::Instance()) loading->SwitchScreen(false, true);
            throw;
        }
        // The shop is there, or none could be made: the overlay has done its part.
        if (auto loading = LoadingScreen::Instance()) loading->SwitchScreen(false, true);
        co_await NavigationGuard::Settle(wait);
    });
}

void WalletHeader::OnClickMissionButton() {
    const host::Ref<WalletHeader> self(this);
    const float wait = _waitTime;
    Guarded([self, wait]() -> host::Task<void> {
        FlagsOff();
        SoundManager::PlaySe(SoundManager::WameloSE::Select);
        auto opening = DialogManager::Create<MissionListDialog>();
        host::Ref<MissionListDialog> missions = co_await opening;
        if (missions) {
            missions->OnTapCloseButton = [self](const std::vector<std::int32_t>& ids) {
                if (WalletHeader* header = self.Get()) header->OnCloseMissionButton(ids);
            };
        }
        co_await NavigationGuard::Settle(wait);
    });
}

void WalletHeader::OnClickHowToPlayButton() {
    const float wait = _waitTime;
    Guarded([wait]() -> host::Task<void> {
        FlagsOff();
        SoundManager::PlaySe(SoundManager::WameloSE::Select);
        auto opening = DialogManager::Create<HowToPlayDialog>();
        co_await opening;
        co_await NavigationGuard::Settle(wait);
    });
}

void WalletHeader::OnCloseMissionButton(const std::vector<std::int32_t>&) {
    if (BaseScene::_isOnClick) return;
    BaseScene::_isOnClick = true;
    DialogManager::Close(nullptr);
    BaseScene::_isOnClick = false;
}

void WalletHeader::CreateShop() {
    DialogManager::Close(nullptr);
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    host::Forget([]() -> host::Task<void> {
        auto opening = DialogManager::Create<ShopDialog>();
        host::Ref<ShopDialog> shop = co_await opening;
        if (shop) shop->Init(ShopDialog::ShopIndex::PayShop, nullptr);
    }());
}

void WalletHeader::ResetForTests() {
    mileInstance_.Reset();
    recyclePointInstance_.Reset();
    travelCoinInstance_.Reset();
    _isInit = false;
    isMissionUpdate_ = std::make_shared<Badge>(false);
}

}  // namespace Wamelo
