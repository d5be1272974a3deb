/*
 * Takes the screen size from Application and keeps the safe area and dpi itself.
 */
#include "host/screen/Screen.h"

#include <optional>
#include <stdexcept>

#include "host/engine/Application.h"

namespace host {
namespace {

struct State {
    // The safe area holds for the screen size it was set for.
    std::optional<Rect> safe;
    int safeWidth = 0;
    int safeHeight = 0;
    float dpi = 420;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

int Screen::width() { return Application::ScreenWidth(); }
int Screen::height() { return Application::ScreenHeight(); }

Rect Screen::safeArea() {
    const State& s = S();
    // The size can also change through Application directly, without SetResolution. An area set at
    // 1080x1920 is then ignored at 1920x1080, which answers {0, 0, 1920, 1080}, but counts again
    // once the old size returns.
    if (s.safe && s.safeWidth == width() && s.safeHeight == height()) return *s.safe;
    return {0, 0, static_cast<float>(width()), static_cast<float>(height())};
}

float Screen::dpi() { return S().dpi; }

void Screen::SetResolution(int width, int height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("Screen::SetResolution: size must be positive");
    Application::SetScreenSize(width, height);
    // Drops the area for good, even when the new size equals the old one.
    S().safe.reset();
}

void Screen::SetSafeArea(const Rect& area) {
    S().safe = area;
    S().safeWidth = width();
    S().safeHeight = height();
}

void Screen::SetDpi(float dpi) { S().dpi = dpi; }

void Screen::ResetForTests() {
    S() = State{};
    Application::SetScreenSize(Application::kDefaultScreenWidth, Application::kDefaultScreenHeight);
}

}  // namespace host
