// The templates of the shop folder, registered with the asset system by catalog key. The
// program registers them at start.
#pragma once

namespace Wamelo {

// "Dialog/ShopDialog", "Dialog/PayShopPurchaseDialog", "Dialog/ExShopPurchaseDialog",
// "Dialog/XchShopPurchaseDialog" and the age and spending-limit dialogs.
void RegisterShopTemplates();

}  // namespace Wamelo
