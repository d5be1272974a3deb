#include "game/app/navigation/MainHeader.h"

#include <exception>
#include <string>

#include "framework/core/Logger.h"
#include "game/app/navigation/HamburgerMenuAnim.h"
#include "game/app/navigation/HowToPlayDialog.h"
#include "game/app/navigation/HowToPlayEventDialog.h"
#include "game/app/navigation/MainFooter.h"
#include "game/app/navigation/MenuDialog.h"
#include "game/app/navigation/NavigationGuard.h"
#include "game/app/scenes/BaseScene.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/events/EventUtil.h"
#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/items/MissionListDialog.h"
#include "game/session/APIServer.h"
#include "game/shop/ShopDialog.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

namespace {

void FlagsOff() {
    BaseSceneHeader::HeaderFlag().SetValue(false);
    BaseSceneHeader::FooterFlag().SetValue(false);
}

void Write(const host::Ref<host::Text>& label, APIHelper::ItemCategory category) {
    if (label) label->SetText(std::to_string(APIItemManager::GetItemQuantity(category, 0)));
}

}  // namespace

void MainHeader::UpdateMainHeader() {
    if (!_isInit) return;
    Write(mileInstance_, APIHelper::ItemCategory::Mile);
    Write(recyclePointInstance_, APIHelper::ItemCategory::RecyclePoint);
    Write(travelCoinInstance_, APIHelper::ItemCategory::TravelCoin);
}

void MainHeader::UpdateMissionUpdated() {
    const auto& data = APIItemManager::UserData();
    const auto users = data ? data->User() : nullptr;
    if (!users || users->empty() || !users->front()) {
        // A header switch calls this while dialogs open; failing here would fail the dialog.
        Pallex::Logger::Get<MainHeader>().Warn("UpdateMissionUpdated: the player data has no User row");
        return;
    }
    isMissionUpdate_->SetValue(users->front()->MissionUpdated());
}

void MainHeader::OnWake() {
    if (_menu) _menuAnim = _menu->GetComponentInChildren<HamburgerMenuAnim>(true);
    mileInstance_ = _mile;
    recyclePointInstance_ = _recyclePoint;
    travelCoinInstance_ = _travelCoin;
    _isInit = true;
    UpdateMainHeader();
    const host::Ref<MainHeader> self(this);
    isMissionUpdate_ = std::make_shared<Badge>(false);
    isMissionUpdate_->Bind([self](const Pallex::PropertyChangedEventArgs<bool>& args) {
        if (MainHeader* header = self.Get()) header->OnChangeMissionUpdate(args.NewValue());
    });
    isMissionUpdate_->SetValue(false);
    counterRefresh_ = Pallex::EventHandler<APIItemManager::UpdateEventArgs>(
        [](const APIItemManager::UpdateEventArgs&) { UpdateMainHeader(); });
    APIItemManager::OnUpdate().AddHandler(counterRefresh_, false);
}

void MainHeader::OnDestroy() { APIItemManager::OnUpdate().RemoveHandler(counterRefresh_); }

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
    if (!self) co_return;
    self->RefreshPhotoBadge();
    host::Forget(self->SetEventImage());
}

void MainHeader::RefreshPhotoBadge() {
    if (_photoIconUpdate) _photoIconUpdate->SetActive(!APIServer::EnableSnsHome);
}

void MainHeader::OnChangeMissionUpdate(bool value) {
    if (_missionUpdate) _missionUpdate->SetActive(value);
}

host::Task<void> MainHeader::SetEventImage() {
    const host::Ref<MainHeader> self(this);
    EventUtil::GetNowTitleLogoId();
    const std::int32_t eventId = EventUtil::GetNowEventId();
    if (eventId == 0) {
        if (_eventButton) _eventButton->SetActive(false);
        co_return;
    }
    auto loading = ResourceLoader::LoadSpriteEventUI(GOTO_BTN_PREFIX, eventId, ResourceLoader::Section::Event,
                                                     DestroyToken());
    host::SpritePtr sprite;
    try {
        sprite = co_await loading;
    } catch (const std::exception&) {
        co_return;  // the header went while the picture loaded
    }
    if (!self || !self->_eventButton) co_return;
    if (auto image = self->_eventButton->GetComponent<host::Image>()) image->SetSprite(sprite);
    self->_eventButton->SetActive(true);
}

bool MainHeader::Guarded(std::function<host::Task<void>()> action) {
    return NavigationGuard::Run(_menuAnim, _footer, std::move(action));
}

void MainHeader::OnTapMenuButton() {
    Guarded([]() -> host::Task<void> {
        FlagsOff();
        SoundManager::PlaySe(SoundManager::WameloSE::Menu);
        auto opening = DialogManager::Create<MenuDialog>();
        co_await opening;
        co_await NavigationGuard::Settle(WaitTime);
    });
}

void MainHeader::OnTapShopButton() {
    Guarded([]() -> host::Task<void> {
        FlagsOff();
        SoundManager::PlaySe(SoundManager::WameloSE::Select);
        auto opening = DialogManager::Create<ShopDialog>();
        host::Ref<ShopDialog> shop = co_await opening;
        if (shop) shop->Init(ShopDialog::ShopIndex::PayShop, nullptr);
        co_await NavigationGuard::Settle(WaitTime);
    });
}

void MainHeader::OnClickMissionButton() {
    const host::Ref<MainHeader> self(this);
    Guarded([self]() -> host::Task<void> {
        FlagsOff();
        SoundManager::PlaySe(SoundManager::WameloSE::Select);
        auto opening = DialogManager::Create<MissionListDialog>();
        host::Ref<MissionListDialog> missions = co_await opening;
        if (missions) {
            missions->OnTapCloseButton = [self](const std::vector<std::int32_t>& ids) {
                if (MainHeader* header = self.Get()) header->OnCloseMissionButton(ids);
            };
        }
        co_await NavigationGuard::Settle(WaitTime);
    });
}

void MainHeader::OnClickHowToPlayButton() {
    Guarded([]() -> host::Task<void> {
        FlagsOff();
        SoundManager::PlaySe(SoundManager::WameloSE::Select);
        auto opening = DialogManager::Create<HowToPlayDialog>();
        co_await opening;
        co_await NavigationGuard::Settle(WaitTime);
    });
}

void MainHeader::OnClickhowToPlayEventButton() {
    Guarded([]() -> host::Task<void> {
        FlagsOff();
        SoundManager::PlaySe(SoundManager::WameloSE::Select);
        auto opening = DialogManager::Create<HowToPlayEventDialog>();
        co_await opening;
        co_await NavigationGuard::Settle(WaitTime);
    });
}

void MainHeader::OnCloseMissionButton(const std::vector<std::int32_t>&) {
    if (BaseScene::_isOnClick) return;
    BaseScene::_isOnClick = true;
    DialogManager::Close(nullptr);
    BaseScene::_isOnClick = false;
}

void MainHeader::CreateShop() {
    DialogManager::Close(nullptr);
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    host::Forget([]() -> host::Task<void> {
        auto opening = DialogManager::Create<ShopDialog>();
        host::Ref<ShopDialog> shop = co_await opening;
        if (shop) shop->Init(ShopDialog::ShopIndex::PayShop, nullptr);
    }());
}

void MainHeader::OnClickPhotoButton() {
    if (_photoAction) _photoAction();
    if (_photoIconUpdate) _photoIconUpdate->SetActive(false);
}

void MainHeader::ResetForTests() {
    _photoAction = nullptr;
    mileInstance_.Reset();
    recyclePointInstance_.Reset();
    travelCoinInstance_.Reset();
    _isInit = false;
    isMissionUpdate_ = std::make_shared<Badge>(false);
}

}  // namespace Wamelo
