// Places a scene object's rectangle on the screen: anchors in the parent's rectangle,
// pivot, size, offsets and scale (no rotation). A root rectangle's parent is the screen,
// so world coordinates are screen pixels with the origin at the lower-left corner.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/engine/SceneGeneration.h"
#include "host/ui/RectLayout.h"

namespace host {

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    // The object's rect transform, added when it has none.
    static Ref<RectTransform> Of(GameObject& object);
    static Ref<RectTransform> Of(const Ref<GameObject>& object) { return Of(*object); }

    void OnWake() override;

    const RectLayout& layout() const { return layout_; }
    void SetLayout(const RectLayout& layout) { Change([&](RectLayout& l) { l = layout; }); }

    Vector2 anchorMin() const { return layout_.anchorMin; }
    void SetAnchorMin(Vector2 v) { Change([v](RectLayout& l) { l.anchorMin = v; }); }
    Vector2 anchorMax() const { return layout_.anchorMax; }
    void SetAnchorMax(Vector2 v) { Change([v](RectLayout& l) { l.anchorMax = v; }); }
    Vector2 anchoredPosition() const { return layout_.anchoredPosition; }
    void SetAnchoredPosition(Vector2 v) { Change([v](RectLayout& l) { l.anchoredPosition = v; }); }
    Vector2 sizeDelta() const { return layout_.sizeDelta; }
    void SetSizeDelta(Vector2 v) { Change([v](RectLayout& l) { l.sizeDelta = v; }); }
    Vector2 pivot() const { return layout_.pivot; }
    void SetPivot(Vector2 v) { Change([v](RectLayout& l) { l.pivot = v; }); }
    Vector2 localScale() const { return layout_.localScale; }
    void SetLocalScale(Vector2 v) { Change([v](RectLayout& l) { l.localScale = v; }); }
    Vector2 offsetMin() const { return layout_.offsetMin(); }
    void SetOffsetMin(Vector2 v) { Change([v](RectLayout& l) { l.SetOffsetMin(v); }); }
    Vector2 offsetMax() const { return layout_.offsetMax(); }
    void SetOffsetMax(Vector2 v) { Change([v](RectLayout& l) { l.SetOffsetMax(v); }); }
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors at the parent's corners, no offsets, scale one.
    void Stretch() { Change([](RectLayout& l) { l.Stretch(); }); }

    // The nearest ancestor's rect transform; empty for a root (whose parent is the screen).
    Ref<RectTransform> ParentRectTransform() const;
    // The parent's rectangle in the parent's own space (the screen for a root).
    Rect ParentRect() const { return Placed().parentRect; }
    // This rectangle in its own space (origin at the pivot).
    Rect rect() const { return Placed().rect; }
    // Own space to screen.
    Placement WorldPlacement() const { return Placed().world; }
    // The pivot on the screen.
    Vector2 position() const { return WorldPlacement().origin; }
    void SetPosition(Vector2 screenPoint);
    // Pivot relative to the parent's pivot, in the parent's space.
    Vector2 localPosition() const { return layout_.LocalPosition(Placed().parentRect); }
    // Bottom-left, top-left, top-right, bottom-right, in screen pixels.
    std::array<Vector2, 4> GetWorldCorners() const;
    Rect ScreenRect() const;
    Vector2 TransformPoint(Vector2 local) const { return WorldPlacement().Apply(local); }
    bool InverseTransformPoint(Vector2 screenPoint, Vector2& local) const {
        return WorldPlacement().Invert(screenPoint, local);
    }
    // Moves each time where the rectangle lies is worked out again (for caches built on it).
    std::uint64_t PlacementStamp() const { return Placed().stamp; }
    // Whether the placement worked out under `stamp` is still where the rectangle lies.
    bool KeepsPlacement(std::uint64_t stamp) const {
        return Fresh(SceneGeneration::Current()) && cache_.stamp == stamp;
    }
    // Whether the screen point lies inside the rectangle.
    bool ContainsScreenPoint(Vector2 screenPoint) const {
        const Cache& c = Placed();
        Vector2 local;
        return c.world.Invert(screenPoint, local) && c.rect.Contains(local);
    }

    // Moves the object under `parent` (empty: a root). With worldPositionStays the object
    // keeps its place and scale on the screen; otherwise it keeps its layout numbers.
    void SetParent(const Ref<GameObject>& parent, bool worldPositionStays = true);
    void ReparentKeepingPlacement(const Ref<GameObject>& parent) override { SetParent(parent, true); }

private:
    // Where the rectangle lies, worked out from the layout numbers of it and its ancestors;
    // kept until the scene generation (hierarchy, screen size) moves or a change of layout
    // numbers on it or an ancestor sets it aside. Kept only below kept ancestors: a
    // rectangle whose placement is set aside has none kept beneath it.
    struct Cache {
        std::uint64_t generation = 0;
        bool kept = false;
        // A rectangle beneath was placed from this one since it was last set aside.
        bool placedBeneath = false;
        std::uint64_t stamp = 0;
        Rect parentRect;
        Rect rect;
        Placement world;
    };
    const Cache& Placed() const {
        if (Fresh(SceneGeneration::Current())) return cache_;
        return PlaceAgain();
    }
    const Cache& PlaceAgain() const;
    // Works this rectangle's placement out in its parent's (`above`, null for the screen).
    void PlaceIn(const RectTransform* above, const Rect& parentRect, const Placement& base,
                 std::uint64_t generation) const;
    bool Fresh(std::uint64_t generation) const { return cache_.generation == generation && cache_.kept; }
    // Applies a change of layout numbers; one that changes something sets aside the kept
    // placements of this subtree (the rest of the screen keeps its own) and tells the
    // raycast's cells that this subtree moved. Setting what is already set changes nothing
    // (layout groups set their cells every frame).
    template <class F>
    void Change(F&& change) {
        RectLayout next = layout_;
        change(next);
        if (next == layout_) return;
        Moved();
        layout_ = next;
    }
    void Moved();
    // Sets aside the kept placements of the rectangles beneath `object`, down to where none
    // is kept.
    static void SetAsideBeneath(const GameObject& object);
    static const RectTransform* ParentOf(const RectTransform& rt, std::uint64_t generation);

    RectLayout layout_;
    mutable Cache cache_;
    // The nearest ancestor's rect transform, found at a scene generation.
    struct Parent {
        std::uint64_t generation = 0;
        const RectTransform* rect = nullptr;
    };
    mutable Parent parent_;
    // For the raycast's cells: the round in which this subtree was last noted as moved.
    std::uint64_t movedMark_ = 0;
    friend class HitGrid;
};

// A new object named `name` under `parent`, anchored at the parent's lower-left corner and
// covering `r` in the parent's space: screen pixels when the parent covers the screen.
Ref<GameObject> CreateAt(const Ref<GameObject>& parent, std::string name, Rect r);

namespace RectTransformUtility {
// Screen point to a point in the rectangle's own space; false when it cannot be converted.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& local);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
}  // namespace RectTransformUtility

}  // namespace host
