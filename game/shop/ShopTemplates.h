// The shop's dialog templates, registered with the asset system by catalog key.
#pragma once

namespace Wamelo {

// "Dialog/ShopDialog", "Dialog/PayShopPurchaseDialog", "Dialog/ExShopPurchaseDialog" and
// "Dialog/XchShopPurchaseDialog".
void RegisterShopTemplates();

}  // namespace Wamelo
