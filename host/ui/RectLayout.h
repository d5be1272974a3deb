// The layout numbers of a rectangle placed in its parent's rectangle: anchors (fractions of
// the parent), pivot (fraction of itself), anchored position (pivot from the anchor
// reference point) and size delta (size beyond the anchors' span). Plain math, shared by
// the rect-transform component and its tests.
#pragma once

#include "host/graphics/Math.h"

namespace host {

struct RectLayout {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 localScale{1, 1};

    bool operator==(const RectLayout&) const = default;

    // The rectangle in its own space (origin at the pivot).
    Rect LocalRect(const Rect& parentRect) const {
        const Vector2 size = Size(parentRect);
        return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    }
    Vector2 Size(const Rect& parentRect) const {
        return {parentRect.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                parentRect.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    }
    // Where the pivot lies in the parent's space.
    Vector2 LocalPosition(const Rect& parentRect) const {
        const Vector2 anchorRef{parentRect.x + parentRect.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
                                parentRect.y + parentRect.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)};
        return anchorRef + anchoredPosition;
    }
    // Chooses the anchored position that puts the pivot at `p` in the parent's space.
    void SetLocalPosition(const Rect& parentRect, Vector2 p) {
        anchoredPosition = {0, 0};
        anchoredPosition = p - LocalPosition(parentRect);
    }

    // Edges relative to the anchors: lower-left and upper-right.
    Vector2 offsetMin() const { return anchoredPosition - Vector2::Scale(sizeDelta, pivot); }
    Vector2 offsetMax() const { return anchoredPosition + Vector2::Scale(sizeDelta, Vector2::One() - pivot); }
    void SetOffsetMin(Vector2 v) {
        const Vector2 offset = v - offsetMin();
        sizeDelta -= offset;
        anchoredPosition += Vector2::Scale(offset, Vector2::One() - pivot);
    }
    void SetOffsetMax(Vector2 v) {
        const Vector2 offset = v - offsetMax();
        sizeDelta += offset;
        anchoredPosition += Vector2::Scale(offset, pivot);
    }
    // Fills the parent exactly.
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        anchoredPosition = {0, 0};
        sizeDelta = {0, 0};
        localScale = {1, 1};
    }
};

// Position and scale from a space to the screen (the canvas has no rotation).
struct Placement {
    Vector2 origin{0, 0};
    Vector2 scale{1, 1};
    Vector2 Apply(Vector2 local) const { return origin + Vector2::Scale(local, scale); }
    // Answers false when a zero scale makes the point impossible to convert.
    bool Invert(Vector2 world, Vector2& local) const {
        if (scale.x == 0 || scale.y == 0) return false;
        local = {(world.x - origin.x) / scale.x, (world.y - origin.y) / scale.y};
        return true;
    }
    Placement Then(Vector2 localPosition, Vector2 localScale) const {
        return {Apply(localPosition), Vector2::Scale(scale, localScale)};
    }
};

}  // namespace host
