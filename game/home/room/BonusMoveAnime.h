// The small mile icon that flies into the header after a reward tap. It hangs under the main
// header from its start, outside the room, so its owners destroy it when they go. Its
// animation carries the flight and calls AnimEndEvent at its end. Main thread only.
#pragma once

#include "host/animation/Animator.h"
#include "host/engine/Component.h"
#include "host/engine/Ref.h"

namespace Wamelo {

class BonusMoveAnime : public host::Component {
public:
    static constexpr const char* MoveTrigger = "MoveEnd";

    // Set in the template.
    host::Ref<host::Animator> m_animator;

    void OnWake() override;
    void Start() override;

    // From the current pointer position.
    void StartMileAnim();
    // From a world position.
    void StartGourmetMileAnim(float x, float y, float z);
    void AnimEndEvent();

private:
    void Fly();
    bool attached_ = false;
};

}  // namespace Wamelo
