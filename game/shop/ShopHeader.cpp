/*
 * Seeds the shop header's currency labels from the main header's texts, then keeps them current
 * from server data. Start publishes this component's labels as static references, and
 * UpdateMainHeader writes through those, so a purchase flow needs no pointer to the dialog. A
 * later Start replaces the references, so updates go to the header started last.
 */
#include "game/shop/ShopHeader.h"

#include <string>

#include "game/app/navigation/MainHeader.h"
#include "game/session/APIServer.h"

namespace Wamelo {

void ShopHeader::Start() {
    // The first values are what the main header shows now.
    const std::pair<host::Ref<host::Text>*, const host::Ref<host::Text>*> from[] = {
        {&_mile, &MainHeader::MileInstance()},
        {&_recyclePoint, &MainHeader::RecyclePointInstance()},
        {&_travelCoin, &MainHeader::TravelCoinInstance()},
    };
    // A pair with either label missing is skipped and keeps its template text.
    for (const auto& [label, main] : from)
        if (*label && *main) (*label)->SetText((*main)->text());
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
    // Only the first row is read; an absent, empty or null one leaves the labels alone.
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
