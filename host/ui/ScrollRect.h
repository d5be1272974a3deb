// A scroll view: a content rectangle moved inside a viewport by dragging, clamped so the
// content never leaves the viewport's edges. The drag operations are virtual so that a
// subclass (a paging carousel, a pinch zoom) can extend them.
#pragma once

#include "host/ui/EventSystem.h"
#include "host/ui/RectTransform.h"
#include "host/ui/UIEvent.h"

namespace host {

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Ref<RectTransform> content() const { return content_; }
    void SetContent(Ref<RectTransform> c) { content_ = std::move(c); }
    // The visible area; the scroll view's own rectangle when unset.
    Ref<RectTransform> viewport() const;
    void SetViewport(Ref<RectTransform> v) { viewport_ = std::move(v); }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool v) { horizontal_ = v; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }

    // 0 shows the content's left (bottom) edge, 1 its right (top) edge; 0 on an axis where
    // the content is not larger than the viewport.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
    bool IsDragging() const { return dragging_; }
    UIEvent<Vector2>& onValueChanged() { return onValueChanged_; }

    void OnWake() override { RectTransform::Of(gameObject()); }
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

protected:
    // Moves the content by a screen-pixel offset, within the limits; answers the part applied.
    Vector2 MoveContent(Vector2 screenDelta);

private:
    // Content and viewport rectangles in the viewport's space.
    bool Bounds(Rect& view, Rect& content) const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    bool dragging_ = false;
    UIEvent<Vector2> onValueChanged_;
};

// Lays the active children out in cells, row by row from the upper-left corner.
class GridLayoutGroup : public Component {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    Vector2 cellSize() const { return cell_; }
    void SetCellSize(Vector2 c) { cell_ = c; }
    Vector2 spacing() const { return spacing_; }
    void SetSpacing(Vector2 s) { spacing_ = s; }
    Padding padding() const { return padding_; }
    void SetPadding(Padding p) { padding_ = p; }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint c, int count = 1) { constraint_ = c; count_ = std::max(1, count); }

    int ColumnCount() const;
    // The size the children need (padding included), for content sizing.
    Vector2 PreferredSize() const;
    // Places the children now; also runs late in every frame.
    void SetLayout();
    void LateUpdate() override { SetLayout(); }
    void OnWake() override { RectTransform::Of(gameObject()); }

private:
    std::vector<Ref<RectTransform>> Cells() const;
    Vector2 cell_{100, 100};
    Vector2 spacing_{0, 0};
    Padding padding_;
    Constraint constraint_ = Constraint::Flexible;
    int count_ = 1;
};

}  // namespace host
