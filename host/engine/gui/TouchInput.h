// Touch input as the frame sees it: the touches present this frame, each with its finger,
// position, movement since the last frame and phase. The host feeds it (tests through
// SetTouches); readers take it as it stands. Main thread only.
#pragma once

#include <span>
#include <vector>

#include "host/engine/gui/ImmediateGui.h"

namespace host::gui {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class TouchInput {
public:
    static int TouchCount();
    // The touch at an index below TouchCount(); a default touch outside that range.
    static Touch GetTouch(int index);
    static void SetTouches(std::vector<Touch> touches);
    // The same, copied into the storage the view already has (no allocation once it is
    // large enough): the host's input step feeds it this way every frame.
    static void CopyTouches(std::span<const Touch> touches);
    static void Clear();
};

}  // namespace host::gui
