// Vertical scrolling of the room on screens wider than the room's layout (height over width
// at most 1.7777): a finger moves the room layers together within a fixed range.
#pragma once

#include <functional>
#include <vector>

#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"

namespace Wamelo {

class HomeScroll : public host::Component {
public:
    static constexpr float SCROLL_ASPECT = 1.7777f;
    static constexpr float MAX_SCREEN_UP = -645;
    static constexpr float MAX_SCREEN_DOWN = 510;

    // The room layers moved together.
    std::vector<host::Ref<host::GameObject>> m_layers;
    float m_touchSensitivity = 0.5f;
    float m_scrollValue = 0;

    // The per-frame scroll action, or none on a screen taller than the layout.
    std::function<void()> Initialized();
    // One frame of scrolling: the first touch's vertical movement, halved; a step that would
    // leave the range is dropped whole.
    void BackGroundScroll();

    void OnCopied(const host::CopyMap& map) override {
        for (auto& layer : m_layers) layer = map.Map(layer);
    }
};

}  // namespace Wamelo
