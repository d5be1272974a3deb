// The device screen: size in pixels (the application's screen size), the safe area (the
// part not covered by notches and system bars) and density. Tests and the scripted player
// set them.
#pragma once

#include "host/graphics/Math.h"

namespace host {

class Screen {
public:
    static int width();
    static int height();
    // In screen pixels, lower-left origin; the whole screen unless set.
    static Rect safeArea();
    static float dpi();

    // A safe area applies to the size it was set for; another size has the whole screen.
    static void SetResolution(int width, int height);
    static void SetSafeArea(const Rect& area);
    static void SetDpi(float dpi);
    // The application's default size, full safe area, 420 dpi.
    static void ResetForTests();
};

}  // namespace host
