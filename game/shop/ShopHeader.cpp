#include "game/shop/ShopHeader.h"

#include <string>

#include "game/session/APIServer.h"

namespace Wamelo {

void ShopHeader::Start() {
    _mileInstance = host::Ref<host::Text>(_mile);
    _recyclePointInstance = host::Ref<host::Text>(_recyclePoint);
    _travelCoinInstance = host::Ref<host::Text>(_travelCoin);
    _isInit = true;
}

void ShopHeader::UpdateMainHeader() {
    if (!_isInit) return;
    const auto& diff = APIServer::UserDataDiff();
    if (!diff || !diff->Updated()) return;
    const auto& updated = *diff->Updated();
    if (const auto& users = updated.User(); users && !users->empty() && users->front()) {
        const auto& user = *users->front();
        if (_mileInstance) _mileInstance->SetText(std::to_string(user.Miles()));
        if (_recyclePointInstance) _recyclePointInstance->SetText(std::to_string(user.RecyclePoint()));
    }
    if (const auto& coins = updated.UserZellCoin(); coins && !coins->empty() && coins->front()) {
        if (_travelCoinInstance) _travelCoinInstance->SetText(std::to_string(coins->front()->TotalCoin()));
    }
}

void ShopHeader::ResetForTests() {
    _mileInstance.Reset();
    _recyclePointInstance.Reset();
    _travelCoinInstance.Reset();
    _isInit = false;
}

}  // namespace Wamelo
