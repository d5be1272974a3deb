/*
 * Turns the screen's safe area from pixels into offsets of its own rectangle, once, when the
 * component starts.
 */
#include "game/app/scenes/SafeArea.h"

#include "host/engine/GameObject.h"
#include "host/engine/Log.h"
#include "host/screen/Screen.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

void SafeArea::CheckSafeArea() {
    const auto rect = GetComponent<host::RectTransform>();
    const auto parent = rect ? rect->ParentRectTransform() : host::Ref<host::RectTransform>();
    if (!rect || !parent || host::Screen::width() <= 0) {
        host::Log::Warning("CheckSafeArea: no canvas or safearea");
        return;
    }
    // A parent 1080 wide on a 1440 pixel screen gives 0.75, so a 40 pixel lower inset becomes 30
    // units. The check above keeps the divisor positive.
    const float s = parent->rect().width / static_cast<float>(host::Screen::width());
    const host::Rect area = host::Screen::safeArea();
    const float screenW = static_cast<float>(host::Screen::width());
    const float screenH = static_cast<float>(host::Screen::height());
    rect->SetOffsetMin({area.x * s, area.y * s});
    rect->SetOffsetMax({-(screenW - (area.width + area.x)) * s, -(screenH - (area.height + area.y)) * s});
}

}  // namespace Wamelo
