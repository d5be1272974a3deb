// A particle effect on a scene object outside the UI. This host draws no particles: the
// component keeps whether the effect plays, which is what the game asks of it.
#pragma once

#include "host/engine/Component.h"

namespace host {

class ParticleSystem : public Component {
public:
    bool isPlaying() const { return playing_; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }

    void OnWake() override {
        if (playOnAwake_) playing_ = true;
    }
    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }

private:
    bool playing_ = false;
    bool playOnAwake_ = false;
};

}  // namespace host
