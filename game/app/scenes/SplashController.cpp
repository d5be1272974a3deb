/*
 * Moves a splash image through its phases, one state step per Update. Show supplies the images and
 * enters StartFade; the fades and the hold share one timer, which is zeroed before each of them
 * counts. _stateLock decides whether a tap matters: a finished fade-in opens it and the start of
 * the fade-out closes it. After the last image isEnd_ turns true and Update does nothing until
 * Show is called again.
 */
#include "game/app/scenes/SplashController.h"

#include "host/engine/Clock.h"
#include "host/engine/GameObject.h"
#include "host/input/Input.h"

namespace {

// The primary pointer (the first finger) touched the screen in this frame.
bool PrimaryPointerDown() {
    // The answer is false when finger 0 is not in the list, and also when it is merely held or
    // moving.
    for (const host::Touch& touch : host::Input::touches())
        if (touch.fingerId == 0) return touch.phase == host::TouchPhase::Began;
    return false;
}

}  // namespace

void SplashController::Show(host::Ref<host::Image> image, host::Ref<host::Image> next_image) {
    _showImage = std::move(image);
    _nextShowImage = std::move(next_image);
    isEnd_ = false;
    _splashState = SplashState::StartFade;
}

void SplashController::Start() { _stateLock = true; }

void SplashController::SetAlpha(float alpha) {
    if (!_showImage) return;
    _showImage->SetColor(host::Color{1, 1, 1, alpha});
}

void SplashController::Update() {
    if (isEnd_ || !_showImage) return;
    const float delta = static_cast<float>(host::Clock::DeltaTime());
    switch (_splashState) {
        case SplashState::StartFade:
            _timer = 0;
            _splashState = SplashState::StartFadeNow;
            break;
        case SplashState::StartFadeNow: {
            _timer += delta;
            const float ratio = _timer / FADE_TIME;
            // With 0.3 on the timer the ratio is 0.3 / 0.5 = 0.6, and so is the alpha; the cap
            // keeps a long frame from going past 1.
            SetAlpha(ratio < 1 ? ratio : 1);
            if (ratio >= 1) {
                _stateLock = false;
                _timer = 0;
                _splashState = SplashState::Show;
            }
            break;
        }
        case SplashState::Show:
            _timer += delta;
            if (_timer / LOGO_TIME > 1) {
                _stateLock = true;
                _splashState = SplashState::EndFade;
            }
            break;
        case SplashState::EndFade:
            _timer = 0;
            _splashState = SplashState::EndFadeNow;
            break;
        case SplashState::EndFadeNow: {
            _timer += delta;
            const float ratio = _timer / FADE_TIME;
            SetAlpha(ratio < 1 ? 1 - ratio : 0);
            if (ratio >= 1) {
                _timer = 0;
                _splashState = SplashState::Next;
            }
            break;
        }
        case SplashState::Next:
            if (_nextShowImage) {
                _showImage->gameObject().SetActive(false);
                _showImage = _nextShowImage;
                // Emptied so that the second pass through Next takes the ending branch.
                _nextShowImage.Reset();
                _splashState = SplashState::StartFade;
            } else {
                isEnd_ = true;
                _showImage.Reset();
                _nextShowImage.Reset();
            }
            break;
        case SplashState::None:
            break;
    }
    // Tested after the switch, so a tap in the frame that completes the fade-in already counts,
    // while one in the frame that ends the hold is ignored because the lock has just closed.
    if (!_stateLock && PrimaryPointerDown()) {
        _splashState = SplashState::EndFade;
        _stateLock = true;
    }
}
