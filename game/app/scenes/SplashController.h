// Fades logos in and out one after another: each fades in, stays, and fades out, and a tap
// while a logo is fully shown starts its fade-out at once. Advanced once per frame on the
// engine's frame time.
#pragma once

#include <cstdint>

#include "host/engine/Component.h"
#include "host/engine/Ref.h"
#include "host/ui/Graphic.h"

class SplashController : public host::Component {
public:
    enum class SplashState : std::int32_t {
        None = 0,
        StartFade = 1,
        StartFadeNow = 2,
        Show = 3,
        EndFade = 4,
        EndFadeNow = 5,
        Next = 6,
    };

    static constexpr float FADE_TIME = 0.5f;
    static constexpr float LOGO_TIME = 5.0f;

    // Starts the sequence with `image`, followed by `next_image` (or nothing).
    void Show(host::Ref<host::Image> image, host::Ref<host::Image> next_image);
    // True once the last logo has faded out; stays true.
    bool IsEnd() const { return isEnd_; }

    SplashState State() const { return _splashState; }
    bool StateLock() const { return _stateLock; }

    void Start() override;
    void Update() override;

private:
    void SetAlpha(float alpha);

    host::Ref<host::Image> _showImage;
    host::Ref<host::Image> _nextShowImage;
    bool isEnd_ = false;
    float _timer = 0;
    SplashState _splashState = SplashState::None;
    bool _stateLock = false;
};
