// The reward button over a small animal's slot: one tap claims, clears the button and sends
// the mile icon off. The sparkle shows while a reward waits. Main thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "game/home/room/BonusMoveAnime.h"
#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class MiniCharacterButton : public host::Component {
public:
    using Action = std::function<void()>;

    // Set in the template.
    host::Ref<host::Button> m_button;
    host::Ref<host::GameObject> m_particle;
    host::Ref<BonusMoveAnime> m_mile;
    std::int32_t m_index = 0;
    std::int32_t m_slot = 0;

    // The tap runs `action`, then clears the button and starts the mile icon; earlier tap
    // actions are dropped.
    void AddListener(Action action);
    // No tap actions, not interactable, no sparkle; the button itself stays visible.
    void RemoveListener();
    void DisableButton() { RemoveListener(); }
    void BonusMoveStart();
    void SetMile(host::Ref<BonusMoveAnime> mile) { m_mile = std::move(mile); }
    // One more tap action, nothing else.
    void SetAddListener(Action action);
};

}  // namespace Wamelo
