// Drawn widgets filed by the screen cells that their hit reach overlaps, so that a
// finger's raycast tests only the few of its cell. Rebuilt on the first raycast after the
// hierarchy changes; a rectangle that moves (a scroll, a tween) only sets its subtree's
// widgets loose: those are tested wherever the finger is, until the next rebuild.
#pragma once

#include <cstdint>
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

    // Moves with every change that can alter what a raycast finds while the scene
    // generation stays: a rectangle moved, a widget's raycast target or hit test changed.
    // Main thread only, as those changes are.
    static std::uint64_t HitChanges() { return hitChanges_; }
    static void NoteHitChanged() { ++hitChanges_; }

private:
    static inline std::uint64_t hitChanges_ = 1;
};

}  // namespace host
