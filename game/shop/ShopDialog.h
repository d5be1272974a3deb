// The shop: its tabs, one per exchange shop and payment shop of the master data, and the
// return button, which runs the caller's return action or closes every dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/foundation/dialogs/DialogParent.h"

namespace Wamelo {

class ShopDialog : public DialogParent {
public:
    enum class ShopIndex : std::int32_t { None = -1, ExShop1 = 0, PayShop = 1 };

    // One tab: an exchange shop or a payment shop of the master data.
    struct Tab {
        bool isPayShop = false;
        std::int32_t shopId = 0;
        std::int32_t priority = 0;
        bool operator==(const Tab&) const = default;
    };

    // Keeps the return action and builds the tabs (exchange shops first, each kind by
    // priority), the first one selected; `index` does not change what is shown.
    void Init(ShopIndex index, std::function<void()> overrideOnShopReturnButton);
    // The close cue, then the return action, or else every dialog closes.
    void OnShopReturnButton();

    const std::vector<Tab>& Tabs() const { return _tabs; }
    int SelectedTab() const { return _selected; }

private:
    std::function<void()> _overrideOnShopReturnButton;
    std::vector<Tab> _tabs;
    int _selected = -1;
};

}  // namespace Wamelo
