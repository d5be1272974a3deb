#include "host/ui/HitGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>

#include "host/engine/SceneGeneration.h"
#include "host/screen/Screen.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"

namespace host {
namespace {

constexpr int kCellsAcross = 24;
// Past this many moved subtrees, filing the widgets again costs less than sorting them out.
constexpr std::size_t kMostLooseSubtrees = 64;

// A subtree whose root rectangle moved since the filing.
struct LooseSubtree {
    Canvas::Span span;
    const RectTransform* root = nullptr;
    // The root as it lay when its subtree was filed.
    Placement filedWorld;
    Rect filedRect;
    // No other moved subtree lies inside it or around it: while the root keeps its size
    // and scale, every widget of it lies where it was filed, shifted as the root is.
    bool alone = true;
};

struct Grid {
    // The scene generation the cells were filed at; 0 before the first raycast.
    std::uint64_t builtAt = 0;
    // Moves with every refresh, so that a rectangle is noted once per refresh (and the
    // settled widgets kept for a point are looked up again).
    std::uint64_t round = 1;
    float width = 1, height = 1, cellW = 1, cellH = 1;
    // The draw list and its subtree spans as they were filed: the kept lists may be
    // rebuilt meanwhile (the screen can be resized from another thread), these may not.
    std::vector<Graphic*> graphics;
    std::unordered_map<const GameObject*, Canvas::Span> spans;
    // Each widget's hit reach when filed.
    std::vector<Rect> reaches;
    std::vector<std::uint32_t> starts;   // per cell, its first entry; one more at the end
    std::vector<std::uint32_t> entries;  // indices into `graphics`, ascending within a cell
    std::vector<LooseSubtree> loose;
    // Runs of `graphics` in loose subtrees, sorted and apart.
    std::vector<Canvas::Span> looseRuns;
    std::size_t looseCount = 0;
    // Rectangles first moved since the last refresh, each with where it lay before. Only
    // noted while the filing is current, and dropped unread once the generation moves, so
    // that none can be a destroyed one.
    struct Move {
        const RectTransform* rect;
        Placement world;
        Rect local;
    };
    std::vector<Move> moved;
    // Reused by each raycast.
    std::vector<std::uint32_t> picked;
    // The settled widgets at the last point, while the round stays: a held finger asks the
    // same point frame after frame.
    Vector2 settledAt;
    std::uint64_t settledRound = 0;
    std::vector<std::uint32_t> settled;

    int CellOf(float v, float size) const {
        return std::clamp(static_cast<int>(std::floor(v / size)), 0, kCellsAcross - 1);
    }
    bool OnGrid(Vector2 p) const { return p.x >= 0 && p.y >= 0 && p.x < width && p.y < height; }
    std::size_t CellAt(Vector2 p) const {
        const int cx = std::min(static_cast<int>(p.x / cellW), kCellsAcross - 1);
        const int cy = std::min(static_cast<int>(p.y / cellH), kCellsAcross - 1);
        return static_cast<std::size_t>(cy * kCellsAcross + cx);
    }

    void Build() {
        const std::uint64_t generation = SceneGeneration::Current();
        const Canvas::Drawing& drawing = Canvas::Drawn();
        graphics = drawing.list;
        spans = drawing.spans;
        width = static_cast<float>(std::max(1, Screen::width()));
        height = static_cast<float>(std::max(1, Screen::height()));
        cellW = width / static_cast<float>(kCellsAcross);
        cellH = height / static_cast<float>(kCellsAcross);
        struct CellSpan {
            int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        };
        std::vector<CellSpan> cells(graphics.size());
        reaches.resize(graphics.size());
        std::vector<std::uint32_t> counts(static_cast<std::size_t>(kCellsAcross * kCellsAcross) + 1, 0);
        for (std::size_t i = 0; i < graphics.size(); ++i) {
            const Rect r = graphics[i]->HitReach();
            reaches[i] = r;
            if (!(r.width >= 0 && r.height >= 0)) continue;                               // cannot be hit
            if (r.xMax() < 0 || r.yMax() < 0 || r.x >= width || r.y >= height) continue;  // off the grid
            CellSpan& c = cells[i];
            c = {CellOf(r.x, cellW), CellOf(r.y, cellH), CellOf(r.xMax(), cellW), CellOf(r.yMax(), cellH)};
            for (int y = c.y0; y <= c.y1; ++y)
                for (int x = c.x0; x <= c.x1; ++x) ++counts[static_cast<std::size_t>(y * kCellsAcross + x)];
        }
        starts.assign(counts.size(), 0);
        for (std::size_t c = 1; c < counts.size(); ++c) starts[c] = starts[c - 1] + counts[c - 1];
        entries.assign(starts.back(), 0);
        std::vector<std::uint32_t> fill(starts.begin(), starts.end() - 1);
        for (std::size_t i = 0; i < graphics.size(); ++i) {
            const CellSpan& c = cells[i];
            for (int y = c.y0; y <= c.y1; ++y)
                for (int x = c.x0; x <= c.x1; ++x)
                    entries[fill[static_cast<std::size_t>(y * kCellsAcross + x)]++] =
                        static_cast<std::uint32_t>(i);
        }
        loose.clear();
        looseRuns.clear();
        looseCount = 0;
        moved.clear();
        ++round;
        builtAt = generation;
    }

    bool IsLooseRoot(const RectTransform* rect) const {
        for (const LooseSubtree& l : loose)
            if (l.root == rect) return true;
        return false;
    }

    // Subtree spans are nested or apart: one that overlaps another holds it or lies in it.
    void SortOutLoose() {
        std::sort(loose.begin(), loose.end(),
                  [](const LooseSubtree& a, const LooseSubtree& b) { return a.span.first < b.span.first; });
        for (LooseSubtree& l : loose) l.alone = true;
        looseRuns.clear();
        for (std::size_t i = 0; i < loose.size(); ++i) {
            const Canvas::Span s = loose[i].span;
            if (!looseRuns.empty() && s.first < looseRuns.back().end) {
                looseRuns.back().end = std::max(looseRuns.back().end, s.end);
                loose[i].alone = false;
                for (std::size_t j = i; j-- > 0 && loose[j].span.end > s.first;) loose[j].alone = false;
            } else {
                looseRuns.push_back(s);
            }
        }
        looseCount = 0;
        for (const Canvas::Span& r : looseRuns) looseCount += r.end - r.first;
    }

    void Refresh() {
        if (builtAt != SceneGeneration::Current()) {
            Build();
            return;
        }
        if (moved.empty()) return;
        const auto list = std::move(moved);
        moved.clear();
        ++round;
        for (const Move& m : list) {
            const auto it = spans.find(&m.rect->gameObject());
            if (it == spans.end() || it->second.first >= it->second.end || IsLooseRoot(m.rect)) continue;
            loose.push_back({it->second, m.rect, m.world, m.local});
        }
        SortOutLoose();
        // Many loose widgets cost every raycast more than filing them again.
        if (looseCount * 2 > graphics.size() + 64 || loose.size() > kMostLooseSubtrees) Build();
    }

    bool IsLoose(std::uint32_t i) const {
        for (const Canvas::Span& r : looseRuns) {
            if (i < r.first) return false;
            if (i < r.end) return true;
        }
        return false;
    }

    // The widgets of cell `cell` within `span` whose filed reach, widened by `slack`, holds `q`.
    void PickFiled(std::size_t cell, Vector2 q, float slack, Canvas::Span span) {
        const std::uint32_t* end = entries.data() + starts[cell + 1];
        for (const std::uint32_t* at =
                 std::lower_bound(std::as_const(entries).data() + starts[cell], end, span.first);
             at != end && *at < span.end; ++at) {
            const std::uint32_t i = *at;
            const Rect& r = reaches[i];
            if (q.x >= r.x - slack && q.y >= r.y - slack && q.x <= r.xMax() + slack &&
                q.y <= r.yMax() + slack)
                picked.push_back(i);
        }
    }
};

Grid& TheGrid() {
    static Grid grid;
    return grid;
}

}  // namespace

void HitGrid::NoteMoved(RectTransform& rect) {
    NoteHitChanged();
    Grid& g = TheGrid();
    if (g.builtAt == 0 || g.builtAt != SceneGeneration::Current()) return;  // filed afresh anyway
    if (rect.movedMark_ == g.round) return;
    rect.movedMark_ = g.round;
    // Already loose: where its subtree was filed is known from its first move.
    if (g.IsLooseRoot(&rect)) return;
    // Noted before the change lands: this is where the subtree was filed, unless something
    // around it moved as well, which leaves neither alone.
    const auto& placed = rect.Placed();
    g.moved.push_back({&rect, placed.world, placed.rect});
}

void HitGrid::Candidates(Vector2 p, std::vector<Graphic*>& out) {
    Grid& g = TheGrid();
    g.Refresh();
    out.clear();
    if (!g.OnGrid(p)) {
        out.assign(g.graphics.rbegin(), g.graphics.rend());
        return;
    }
    // The settled widgets of the point's cell that reach it, from the top down.
    if (g.settledRound != g.round || !(g.settledAt == p)) {
        g.settled.clear();
        const std::size_t cell = g.CellAt(p);
        const std::uint32_t* first = g.entries.data() + g.starts[cell];
        for (const std::uint32_t* at = g.entries.data() + g.starts[cell + 1]; at != first;) {
            const std::uint32_t i = *--at;
            if (g.reaches[i].Contains(p) && !g.IsLoose(i)) g.settled.push_back(i);
        }
        g.settledAt = p;
        g.settledRound = g.round;
    }
    auto emit = [&g, &out](const std::vector<std::uint32_t>& picks) {
        out.reserve(picks.size());
        for (const std::uint32_t i : picks) out.push_back(g.graphics[i]);
    };
    g.picked.clear();
    // A loose subtree that only moved as a whole is looked up where its widgets were filed;
    // any other is tested widget by widget.
    for (const LooseSubtree& l : g.loose) {
        if (l.alone) {
            const auto& now = l.root->Placed();
            if (now.rect == l.filedRect && now.world.scale == l.filedWorld.scale) {
                const Vector2 shift = now.world.origin - l.filedWorld.origin;
                const Vector2 q = p - shift;
                if (g.OnGrid(q)) {
                    // More than the rounding of the shifted placements can move an edge.
                    const float slack = 0.01f + 1e-5f * (std::abs(shift.x) + std::abs(shift.y));
                    g.PickFiled(g.CellAt(q), q, slack, l.span);
                    continue;
                }
            }
        }
        for (std::uint32_t i = l.span.first; i < l.span.end; ++i) g.picked.push_back(i);
    }
    // Mostly the finger is over none of the loose widgets.
    if (g.picked.empty()) {
        emit(g.settled);
        return;
    }
    g.picked.insert(g.picked.end(), g.settled.begin(), g.settled.end());
    std::sort(g.picked.begin(), g.picked.end(), std::greater<>());
    g.picked.erase(std::unique(g.picked.begin(), g.picked.end()), g.picked.end());
    emit(g.picked);
}

}  // namespace host
