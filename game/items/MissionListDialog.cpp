#include "game/items/MissionListDialog.h"

#include <algorithm>

#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/sound/SoundManager.h"

namespace Wamelo {

void MissionListDialog::OnClickCloseButton() {
    SoundManager::PlaySe(SoundManager::WameloSE::Close);
    const host::Ref<DialogParent> self(this);
    if (OnTapCloseButton) OnTapCloseButton(flashPaymentProductIds);
    // When the hook already closed this dialog, the base close would take the next one.
    const auto& open = DialogManager::DisplayedDialogs();
    if (std::find(open.begin(), open.end(), self) == open.end()) return;
    DialogParent::OnClickCloseButton();
}

}  // namespace Wamelo
