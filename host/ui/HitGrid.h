// Drawn widgets filed by the screen cells that their hit reach overlaps, so that a
// finger's raycast tests only the few of its cell. Rebuilt on the first raycast after the
// hierarchy changes; a rectangle that moves (a scroll, a tween) only sets its subtree's
// widgets loose: those are tested wherever the finger is, until the next rebuild.
#pragma once

#include <vector>

#include "host/graphics/Math.h"

namespace host {

class Graphic;
class RectTransform;

class HitGrid {
public:
    // The widgets that may be under the point, topmost first: every one that is hit is
    // among them. Written to `out` (cleared first).
    static void Candidates(Vector2 screenPoint, std::vector<Graphic*>& out);
    // A rectangle's layout numbers changed: the widgets of its subtree may lie elsewhere.
    static void NoteMoved(RectTransform& rect);
};

}  // namespace host
