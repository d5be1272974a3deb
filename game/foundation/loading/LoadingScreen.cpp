/*
 * Fades a backdrop and delays the loading word, one frame at a time. SwitchScreen only records the
 * direction and toggles objects; LateUpdate then moves the alpha and decides whether the word
 * shows. OnEnable must have run first, since it sets the fade step.
 */
#include "game/foundation/loading/LoadingScreen.h"

#include <algorithm>
#include <limits>

#include "host/engine/Clock.h"
#include "host/engine/Log.h"

namespace Wamelo {

void LoadingScreen::OnWake() {
    SingletonComponent::OnWake();
    if (_screenImage) _screenImage->SetEnabled(initailState);
    _isActive = initailState;
}

void LoadingScreen::OnEnable() {
    if (_enabledOnce) return;
    _enabledOnce = true;
    if (_fadeSec > 0) {
        // The same fixed step of alpha per frame for any intensity.
        _deltaFade = static_cast<float>(host::Clock::FixedDeltaTime()) / _fadeSec;
        return;
    }
    host::Log::Error("LoadingScreen on '" + Name() + "': a fade of " + std::to_string(_fadeSec) +
                     " seconds is refused; its fades complete in one frame.");
    _deltaFade = std::numeric_limits<float>::max();
}

void LoadingScreen::SwitchScreen(bool active, bool isFade) {
    if (active == _isActive) return;
    _isActive = active;
    if (_screenImage) _screenImage->gameObject().SetActive(isFade);
    _isFade = isFade;
    // The count starts at the intensity: at 0.5 the word appears half a second after the backdrop
    // is full, at 1.0 at once.
    _currentWordShowTime = active ? FadeIntensity : 0.0f;
    if (_screen) {
        _screen->SwitchAnim(active);
        _screen->gameObject().SetActive(active);
    }
}

void LoadingScreen::SetScreenImage(bool active) {
    if (_screenImage) _screenImage->SetEnabled(active);
}

void LoadingScreen::ShowWord(bool visible) {
    if (_word) _word->gameObject().SetActive(visible);
    if (_anims) _anims->gameObject().SetActive(visible);
}

void LoadingScreen::LateUpdate() {
    if (!_isFade) {
        ShowWord(_isActive);
        return;
    }
    float alpha = _screenImage ? _screenImage->color().a : 0.0f;
    // Keeps the upper bound of the clamps from falling below their lower bound when the intensity
    // is negative.
    const float top = std::max(FadeIntensity, 0.0f);
    if (_isActive) {
        alpha = std::clamp(alpha + _deltaFade, 0.0f, top);
        if (alpha >= FadeIntensity) _currentWordShowTime += static_cast<float>(host::Clock::DeltaTime());
    } else {
        _currentWordShowTime = 0;
        alpha = std::clamp(alpha - _deltaFade, 0.0f, top);
    }
    ShowWord(_currentWordShowTime >= NowLoadingShowSec);
    if (_screenImage) {
        host::Color color = _screenImage->color();
        color.a = alpha;
        _screenImage->SetColor(color);
        _screenImage->gameObject().SetActive(alpha > 0);
    }
}

}  // namespace Wamelo
