// The body of a header button that opens a dialog, for the main and the wallet header.
#pragma once

#include <functional>

#include "game/app/navigation/NavigationGuard.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/sound/SoundManager.h"
#include "host/engine/Ref.h"
#include "host/tasks/Task.h"

namespace Wamelo::HeaderActions {

// Both header flags of the base scene off, as a header button does before its dialog opens.
void FlagsOff();

// The flags off, the sound, the dialog of type T (on which `ready` runs once it is there),
// then `wait` seconds before the guard lets go.
template <class T>
host::Task<void> OpenDialog(SoundManager::WameloSE sound, float wait,
                            std::function<void(T&)> ready = nullptr) {
    FlagsOff();
    SoundManager::PlaySe(sound);
    auto opening = DialogManager::Create<T>();
    host::Ref<T> dialog = co_await opening;
    if (dialog && ready) ready(*dialog);
    co_await NavigationGuard::Settle(wait);
}

}  // namespace Wamelo::HeaderActions
