/*
 * Does the work behind the header counters, the mission badge and the header buttons. Values are
 * read from the client's copy of the player data, and the labels to write come in as arguments. No
 * state is kept here; the functions act on the base scene's shared header flags and click guard.
 */
#include "game/app/navigation/HeaderBase.h"

#include <string>

#include "game/app/navigation/HeaderButtons.h"
#include "game/app/scenes/BaseScene.h"
#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/items/MissionListDialog.h"
#include "game/session/APIServer.h"
#include "game/shop/ShopDialog.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo::HeaderActions {

namespace {

void Write(const host::Ref<host::Text>& label, APIHelper::ItemCategory category) {
    if (label) label->SetText(std::to_string(APIItemManager::GetItemQuantity(category, 0)));
}

}  // namespace

void FlagsOff() {
    BaseSceneHeader::HeaderFlag().SetValue(false);
    BaseSceneHeader::FooterFlag().SetValue(false);
}

void WriteCounters(const host::Ref<host::Text>& mile, const host::Ref<host::Text>& recyclePoint,
                   const host::Ref<host::Text>& travelCoin) {
    Write(mile, APIHelper::ItemCategory::Mile);
    Write(recyclePoint, APIHelper::ItemCategory::RecyclePoint);
    Write(travelCoin, APIHelper::ItemCategory::TravelCoin);
}

std::optional<bool> MissionFlag() {
    const auto& data = APIItemManager::UserData();
    const auto users = data ? data->User() : nullptr;
    // A missing list, an empty list and a null first row all give no value, which the caller can
    // tell apart from a flag that is false.
    if (!users || users->empty() || !users->front()) return std::nullopt;
    return users->front()->MissionUpdated();
}

void CloseUnderGuard() {
    if (BaseScene::_isOnClick) return;
    BaseScene::_isOnClick = true;
    // Created only after the early return: a refused call must not release the guard that another
    // action holds.
    const BaseScene::ClickGuardRelease release;
    DialogManager::Close(nullptr);
}

void CreateShop() {
    // Closing comes first, since it takes the top dialog, which would otherwise be the new shop.
    DialogManager::Close(nullptr);
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    // The closure ends with this statement while the coroutine may still be waiting, so the lambda
    // must not capture anything.
    host::Forget([]() -> host::Task<void> {
        auto opening = DialogManager::Create<ShopDialog>();
        host::Ref<ShopDialog> shop = co_await opening;
        if (shop) shop->Init(ShopDialog::ShopIndex::PayShop, nullptr);
    }());
}

host::Task<void> OpenMissionList(float wait, std::function<void(const std::vector<std::int32_t>&)> onClose) {
    std::function<void(MissionListDialog&)> ready =
        [onClose = std::move(onClose)](MissionListDialog& missions) { missions.OnTapCloseButton = onClose; };
    return OpenDialog<MissionListDialog>(SoundManager::WameloSE::Select, wait, std::move(ready));
}

}  // namespace Wamelo::HeaderActions
