/*
 * Switch draws the choice, swapping the two pictures between the buttons, and then stores it.
 * Start goes through the same path, so showing the saved setting also plays the selection sound.
 */
#include "game/app/navigation/UISwitcher.h"

#include "game/app/services/NotificationManager.h"
#include "game/foundation/sound/SoundManager.h"

namespace Wamelo {

void UISwitcher::Start() { Switch(NotificationManager::IsNotify()); }

void UISwitcher::Switch(bool isOn) {
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    if (_onButton) _onButton->SetSprite(isOn ? _activeImage : _disableImage);
    if (_ngButton) _ngButton->SetSprite(isOn ? _disableImage : _activeImage);
    NotificationManager::SetIsNotify(isOn);
}

}  // namespace Wamelo
