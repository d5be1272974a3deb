// The missions dialog. Its close button tells the opener (with the flash payment products
// of its missions) before it closes.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "game/foundation/dialogs/DialogParent.h"

namespace Wamelo {

class MissionListDialog : public DialogParent {
public:
    std::function<void(const std::vector<std::int32_t>&)> OnTapCloseButton;
    // The flash payment product ids of the missions shown.
    std::vector<std::int32_t> flashPaymentProductIds;

    // The close cue, the opener's hook, then the base close unless the hook closed this
    // dialog already.
    void OnClickCloseButton() override;
};

}  // namespace Wamelo
