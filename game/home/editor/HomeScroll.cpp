/*
 * Moves the room layers with the first finger: Initialized returns an action to run each frame,
 * empty on tall screens, and BackGroundScroll keeps the accumulated offset in m_scrollValue.
 */
#include "game/home/editor/HomeScroll.h"

#include "host/input/Input.h"
#include "host/screen/Screen.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

std::function<void()> HomeScroll::Initialized() {
    const float aspect = static_cast<float>(host::Screen::height()) / static_cast<float>(host::Screen::width());
    if (aspect > SCROLL_ASPECT) return {};
    const host::Ref<HomeScroll> self(this);
    return [self] {
        if (self) self->BackGroundScroll();
    };
}

void HomeScroll::BackGroundScroll() {
    if (host::Input::touchCount() < 1) return;
    const float d = host::Input::GetTouch(0).deltaPosition.y * m_touchSensitivity;
    const float v = m_scrollValue + d;
    // Both ends are exclusive: at 500 a step of 12 gives 512 and is dropped, so value and layers
    // stay in step.
    if (!(MAX_SCREEN_UP < v && v < MAX_SCREEN_DOWN)) return;
    m_scrollValue = v;
    for (const auto& layer : m_layers) {
        if (!layer) continue;
        auto rect = host::RectTransform::Of(layer);
        rect->SetAnchoredPosition(rect->anchoredPosition() + host::Vector2{0, d});
    }
}

}  // namespace Wamelo
