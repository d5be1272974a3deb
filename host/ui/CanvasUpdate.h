// Refreshing the layout of every canvas at once: each active layout group places its
// children now (parents before children) rather than in the frame's late update, so a
// screen can read sizes and positions right after building or changing its widgets.
#pragma once

namespace host {

struct CanvasUpdate {
    static void ForceUpdateCanvases();
};

}  // namespace host
