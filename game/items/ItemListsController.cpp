#include "game/items/ItemListsController.h"

#include <string>

#include "game/session/data/APIItemManager.h"

namespace Wamelo {

void ItemListsController::UpdateItemCapacityCount() {
    const bool homeItems = _currentItemListCategory == 1;
    if (_itemCntObj) _itemCntObj->SetActive(homeItems);
    if (_itemLimitBrakeButton) _itemLimitBrakeButton->SetActive(homeItems);
    if (!homeItems) return;
    const auto& data = APIItemManager::UserData();
    const auto user = data && data->User() && !data->User()->empty() ? data->User()->front() : nullptr;
    const std::int32_t total = user ? user->ItemTotal() : 0;
    const std::int32_t capacity = user ? user->ItemCapacity() : 0;
    if (_itemCntText) _itemCntText->SetText(std::to_string(total) + "/" + std::to_string(capacity));
    if (_limitupButton && capacity >= MAX_LIMIT_ITEMCAPACITY) {
        _limitupButton->SetInteractable(false);
        if (_buttonImage) _buttonImage->SetColor(_grayColor);
        if (_buttonText) _buttonText->SetColor(_grayTextColor);
    }
}

void ItemListsController::OnCopied(const host::CopyMap& map) {
    _itemCntText = map.Map(_itemCntText);
    _itemCntObj = map.Map(_itemCntObj);
    _itemLimitBrakeButton = map.Map(_itemLimitBrakeButton);
    _limitupButton = map.Map(_limitupButton);
    _buttonImage = map.Map(_buttonImage);
    _buttonText = map.Map(_buttonText);
}

}  // namespace Wamelo
