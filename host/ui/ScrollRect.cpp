/*
 * Scrolls a content rectangle behind a viewport and lays out children in a grid. Both ways of
 * scrolling measure the content in the viewport's own space, limit the move there, then scale it
 * to screen pixels to shift the content's position. Listeners are told after the content has
 * moved, and not when the shift is zero. The grid derives its columns from the active children and
 * its own width, then places cells row by row from the top left.
 */
#include "host/ui/ScrollRect.h"

#include <cmath>

namespace host {

Ref<RectTransform> ScrollRect::viewport() const {
    return viewport_ ? viewport_ : GetComponent<RectTransform>();
}

// Takes the content's corners to the screen and back into the viewport's space, so the two may
// have different parents and scales. Two opposite corners are enough without rotation; min and abs
// keep the rectangle upright under a negative scale. On false the outputs must not be used.
bool ScrollRect::Bounds(Rect& view, Rect& content) const {
    const auto vp = viewport();
    if (!vp || !content_) return false;
    view = vp->rect();
    const auto corners = content_->GetWorldCorners();
    Vector2 a, b;
    if (!vp->InverseTransformPoint(corners[0], a) || !vp->InverseTransformPoint(corners[2], b)) return false;
    content = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    return true;
}

Vector2 ScrollRect::normalizedPosition() const {
    Rect view, content;
    if (!Bounds(view, content)) return {0, 0};
    // 0 means the lower or left edges meet, 1 the upper or right ones. A view from 0 to 100 over
    // content from -50 to 250 has 200 to spare and gives 50 / 200 = 0.25. Content that fits gives
    // 0.
    auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize) {
        const float free = contentSize - viewSize;
        if (free <= 0) return 0.0f;
        return std::clamp((viewMin - contentMin) / free, 0.0f, 1.0f);
    };
    return {axis(view.x, view.width, content.x, content.width), axis(view.y, view.height, content.y, content.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    Rect view, content;
    if (!Bounds(view, content)) return;
    const auto vp = viewport();
    const Vector2 scale = vp->WorldPlacement().scale;
    Vector2 shift{0, 0};
    if (content.width > view.width) {
        // The inverse of normalizedPosition: 0.25 with 200 to spare puts the content's edge at -50
        // when the view starts at 0.
        const float wantMin = view.x - std::clamp(p.x, 0.0f, 1.0f) * (content.width - view.width);
        shift.x = (wantMin - content.x) * scale.x;
    }
    if (content.height > view.height) {
        const float wantMin = view.y - std::clamp(p.y, 0.0f, 1.0f) * (content.height - view.height);
        shift.y = (wantMin - content.y) * scale.y;
    }
    if (shift.x == 0 && shift.y == 0) return;
    content_->SetPosition(content_->position() + shift);
    onValueChanged_.Invoke(normalizedPosition());
}

Vector2 ScrollRect::MoveContent(Vector2 screenDelta) {
    Rect view, content;
    if (!Bounds(view, content)) return {0, 0};
    const Vector2 scale = viewport()->WorldPlacement().scale;
    if (scale.x == 0 || scale.y == 0) return {0, 0};
    Vector2 d{horizontal_ ? screenDelta.x / scale.x : 0, vertical_ ? screenDelta.y / scale.y : 0};
    // Keep the viewport covered: the content's edges may not come inside the view.
    auto clampAxis = [](float delta, float viewMin, float viewMax, float cMin, float cMax) {
        // Content that fits does not move; this also ensures lo is below hi, as std::clamp
        // requires. For a view from 0 to 100 and content from -50 to 250, the move is held between
        // -150 and 50.
        if (cMax - cMin <= viewMax - viewMin) return 0.0f;
        const float lo = viewMax - cMax;  // most negative move
        const float hi = viewMin - cMin;  // most positive move
        return std::clamp(delta, lo, hi);
    };
    d.x = clampAxis(d.x, view.xMin(), view.xMax(), content.xMin(), content.xMax());
    d.y = clampAxis(d.y, view.yMin(), view.yMax(), content.yMin(), content.yMax());
    const Vector2 applied{d.x * scale.x, d.y * scale.y};
    if (applied.x != 0 || applied.y != 0) {
        content_->SetPosition(content_->position() + applied);
        onValueChanged_.Invoke(normalizedPosition());
    }
    // The move after clamping, in screen pixels, which can be less than was asked.
    return applied;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!IsActiveAndEnabled()) return;
    dragging_ = true;
    e.Use();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !IsActiveAndEnabled()) return;
    MoveContent(e.delta);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    (void)e;
    // Cleared even while disabled, so that a drag cannot resume once the component is enabled
    // again.
    dragging_ = false;
}

// --- Grid layout ----------------------------------------------------------------------

std::vector<Ref<RectTransform>> GridLayoutGroup::Cells() const {
    std::vector<Ref<RectTransform>> out;
    // Inactive children take no cell, so those after them move up.
    for (const auto& child : gameObject().Children())
        if (child->ActiveSelf())
            if (auto rt = child->GetComponent<RectTransform>()) out.push_back(rt);
    return out;
}

int GridLayoutGroup::ColumnCount() const {
    const int n = static_cast<int>(Cells().size());
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            return count_;
        case Constraint::FixedRowCount:
            // Rounds up: 7 cells in 3 rows need (7 + 2) / 3 = 3 columns.
            return std::max(1, (n + count_ - 1) / count_);
        case Constraint::Flexible:
            break;
    }
    const auto rt = GetComponent<RectTransform>();
    const float width = rt ? rt->rect().width : 0;
    // A row has one gap fewer than cells, so one spacing is added to the room: width 320 without
    // padding, cells of 100 and gaps of 10 give 330 / 110 = 3. The small addition below keeps
    // float rounding from losing a column that just fits.
    const float room = width - padding_.left - padding_.right + spacing_.x;
    const float step = cell_.x + spacing_.x;
    return std::max(1, step > 0 ? static_cast<int>(std::floor((room + 0.001f) / step)) : 1);
}

Vector2 GridLayoutGroup::PreferredSize() const {
    const int n = static_cast<int>(Cells().size());
    // Columns beyond the number of cells take no width: 2 cells in a 5-column grid are measured as
    // 2 columns.
    const int cols = std::max(1, std::min(ColumnCount(), std::max(1, n)));
    const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    auto span = [](int count, float cell, float gap) { return count == 0 ? 0.0f : count * cell + (count - 1) * gap; };
    return {padding_.left + padding_.right + span(cols, cell_.x, spacing_.x),
            padding_.top + padding_.bottom + span(rows, cell_.y, spacing_.y)};
}

void GridLayoutGroup::SetLayout() {
    const auto cells = Cells();
    const int cols = ColumnCount();
    for (size_t i = 0; i < cells.size(); ++i) {
        const int col = static_cast<int>(i) % cols;
        const int row = static_cast<int>(i) / cols;
        auto& rt = cells[i];
        rt->SetAnchorMin({0, 1});
        rt->SetAnchorMax({0, 1});
        rt->SetSizeDelta(cell_);
        const Vector2 pivot = rt->pivot();
        // The position is that of the pivot, measured from the parent's top-left corner with y
        // upwards, so rows go negative. With cells of 100, gaps of 10, no padding and a centred
        // pivot, column 1 of row 1 lies at (160, -160).
        rt->SetAnchoredPosition({padding_.left + static_cast<float>(col) * (cell_.x + spacing_.x) + pivot.x * cell_.x,
                                 -(padding_.top + static_cast<float>(row) * (cell_.y + spacing_.y)) - (1 - pivot.y) * cell_.y});
    }
}

}  // namespace host
