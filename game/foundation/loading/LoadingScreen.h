// The full-screen overlay that blocks the interface while the game waits: a dimmed backdrop
// that fades in and, after a moment, the animated "Loading" word and picture. One per scene
// (not kept across loads), reached through Instance(). Main thread only.
#pragma once

#include "game/foundation/components/SingletonComponent.h"
#include "game/foundation/loading/SpriteAnim.h"
#include "host/ui/Graphic.h"

namespace Wamelo {

class LoadingScreen : public SingletonComponent<LoadingScreen> {
public:
    static constexpr float NowLoadingShowSec = 1.0f;
    static constexpr float TITLEINTENSITY = 1.0f;
    static constexpr float FADEINTENSITY = 0.5f;

    // The alpha at which the backdrop stops darkening.
    float FadeIntensity = FADEINTENSITY;

    // Switching in the direction the overlay already has does nothing.
    void SwitchScreen(bool active, bool isFade);
    // Enables or disables the backdrop image (not its object).
    void SetScreenImage(bool active);

    bool IsActive() const { return _isActive; }

    void OnWake() override;
    void OnEnable() override;
    void LateUpdate() override;

    // Set in the scene.
    host::Ref<SpriteAnim> _screen;
    host::Ref<host::Image> _anims;
    host::Ref<host::Image> _screenImage;
    float _fadeSec = 0.5f;
    host::Ref<host::Text> _word;
    bool initailState = false;

private:
    void ShowWord(bool visible);

    bool _isActive = false;
    bool _isFade = false;
    float _deltaFade = 0;
    float _currentWordShowTime = 0;
    bool _enabledOnce = false;
};

}  // namespace Wamelo
