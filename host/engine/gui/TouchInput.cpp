#include "host/engine/gui/TouchInput.h"

namespace host::gui {

namespace {
std::vector<Touch>& Touches() {
    static std::vector<Touch> touches;
    return touches;
}
}  // namespace

int TouchInput::TouchCount() { return static_cast<int>(Touches().size()); }

Touch TouchInput::GetTouch(int index) {
    const auto& touches = Touches();
    if (index < 0 || index >= static_cast<int>(touches.size())) return Touch{};
    return touches[static_cast<std::size_t>(index)];
}

void TouchInput::SetTouches(std::vector<Touch> touches) { Touches() = std::move(touches); }

void TouchInput::CopyTouches(std::span<const Touch> touches) { Touches().assign(touches.begin(), touches.end()); }

void TouchInput::Clear() { Touches().clear(); }

}  // namespace host::gui
