#include "host/screen/Screen.h"

#include <optional>
#include <stdexcept>

namespace host {
namespace {

struct State {
    int width = 1080;
    int height = 1920;
    std::optional<Rect> safe;
    float dpi = 420;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
Rect Screen::safeArea() {
    return S().safe.value_or(Rect(0, 0, static_cast<float>(S().width), static_cast<float>(S().height)));
}
float Screen::dpi() { return S().dpi; }

void Screen::SetResolution(int width, int height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("Screen::SetResolution: size must be positive");
    S().width = width;
    S().height = height;
    S().safe.reset();
}

void Screen::SetSafeArea(const Rect& area) { S().safe = area; }
void Screen::SetDpi(float dpi) { S().dpi = dpi; }
void Screen::ResetForTests() { S() = State{}; }

}  // namespace host
