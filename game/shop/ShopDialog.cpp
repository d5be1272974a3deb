#include "game/shop/ShopDialog.h"

#include <algorithm>

#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/sound/SoundManager.h"

namespace Wamelo {

void ShopDialog::Init(ShopIndex index, std::function<void()> overrideOnShopReturnButton) {
    (void)index;
    _overrideOnShopReturnButton = std::move(overrideOnShopReturnButton);
    _tabs.clear();
    std::vector<Tab> exchange, pay;
    if (const auto shops = WameloMasterData::ExchangeShop())
        for (const auto& s : *shops)
            if (s) exchange.push_back({false, s->Id(), s->Priority()});
    if (const auto shops = WameloMasterData::PaymentShop())
        for (const auto& s : *shops)
            if (s) pay.push_back({true, s->Id(), s->Priority()});
    const auto byPriority = [](const Tab& a, const Tab& b) { return a.priority < b.priority; };
    std::stable_sort(exchange.begin(), exchange.end(), byPriority);
    std::stable_sort(pay.begin(), pay.end(), byPriority);
    _tabs = exchange;
    _tabs.insert(_tabs.end(), pay.begin(), pay.end());
    _selected = _tabs.empty() ? -1 : 0;
}

void ShopDialog::OnShopReturnButton() {
    SoundManager::PlaySe(SoundManager::WameloSE::Close);
    if (_overrideOnShopReturnButton)
        _overrideOnShopReturnButton();
    else
        DialogManager::CloseAll();
}

}  // namespace Wamelo
