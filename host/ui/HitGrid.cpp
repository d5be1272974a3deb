#include "host/ui/HitGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "host/engine/SceneGeneration.h"
#include "host/screen/Screen.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"

namespace host {
namespace {

constexpr int kCellsAcross = 24;

struct Grid {
    // The scene generation the cells were filed at; 0 before the first raycast.
    std::uint64_t builtAt = 0;
    // Moves with every refresh, so that a rectangle is noted once per refresh.
    std::uint64_t round = 1;
    float width = 1, height = 1, cellW = 1, cellH = 1;
    // The draw list and its subtree spans as they were filed: the kept lists may be
    // rebuilt meanwhile (the screen can be resized from another thread), these may not.
    std::vector<Graphic*> graphics;
    std::unordered_map<const GameObject*, Canvas::Span> spans;
    std::vector<std::uint32_t> starts;   // per cell, its first entry; one more at the end
    std::vector<std::uint32_t> entries;  // indices into `graphics`, ascending within a cell
    // Runs of `graphics` whose widgets moved since the filing, sorted and apart.
    std::vector<Canvas::Span> loose;
    std::size_t looseCount = 0;
    // Rectangles moved since the last refresh. Only noted while the filing is current, and
    // dropped unread once the generation moves, so that none can be a destroyed one.
    std::vector<RectTransform*> moved;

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
        std::vector<std::uint32_t> counts(static_cast<std::size_t>(kCellsAcross * kCellsAcross) + 1, 0);
        auto cellOf = [](float v, float size) {
            return std::clamp(static_cast<int>(std::floor(v / size)), 0, kCellsAcross - 1);
        };
        for (std::size_t i = 0; i < graphics.size(); ++i) {
            const Rect r = graphics[i]->HitReach();
            if (!(r.width >= 0 && r.height >= 0)) continue;  // cannot be hit
            if (r.xMax() < 0 || r.yMax() < 0 || r.x >= width || r.y >= height) continue;  // off the grid
            CellSpan& c = cells[i];
            c = {cellOf(r.x, cellW), cellOf(r.y, cellH), cellOf(r.xMax(), cellW), cellOf(r.yMax(), cellH)};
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
                    entries[fill[static_cast<std::size_t>(y * kCellsAcross + x)]++] = static_cast<std::uint32_t>(i);
        }
        loose.clear();
        looseCount = 0;
        moved.clear();
        ++round;
        builtAt = generation;
    }

    void SetLoose(Canvas::Span s) {
        if (s.first >= s.end) return;
        loose.push_back(s);
        std::sort(loose.begin(), loose.end(),
                  [](const Canvas::Span& a, const Canvas::Span& b) { return a.first < b.first; });
        std::vector<Canvas::Span> merged;
        for (const Canvas::Span& r : loose) {
            if (!merged.empty() && r.first <= merged.back().end)
                merged.back().end = std::max(merged.back().end, r.end);
            else
                merged.push_back(r);
        }
        loose = std::move(merged);
        looseCount = 0;
        for (const Canvas::Span& r : loose) looseCount += r.end - r.first;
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
        for (const RectTransform* rt : list) {
            const auto it = spans.find(&rt->gameObject());
            if (it != spans.end()) SetLoose(it->second);
        }
        // Many loose widgets cost every raycast more than filing them again.
        if (looseCount * 2 > graphics.size() + 64) Build();
    }

    bool IsLoose(std::uint32_t i) const {
        for (const Canvas::Span& r : loose) {
            if (i < r.first) return false;
            if (i < r.end) return true;
        }
        return false;
    }
};

Grid& TheGrid() {
    static Grid grid;
    return grid;
}

}  // namespace

void HitGrid::NoteMoved(RectTransform& rect) {
    Grid& g = TheGrid();
    if (g.builtAt == 0 || g.builtAt != SceneGeneration::Current()) return;  // filed afresh anyway
    if (rect.movedMark_ == g.round) return;
    rect.movedMark_ = g.round;
    g.moved.push_back(&rect);
}

void HitGrid::Candidates(Vector2 p, std::vector<Graphic*>& out) {
    Grid& g = TheGrid();
    g.Refresh();
    out.clear();
    if (!(p.x >= 0 && p.y >= 0 && p.x < g.width && p.y < g.height)) {
        out.assign(g.graphics.rbegin(), g.graphics.rend());
        return;
    }
    const int cx = std::min(static_cast<int>(p.x / g.cellW), kCellsAcross - 1);
    const int cy = std::min(static_cast<int>(p.y / g.cellH), kCellsAcross - 1);
    const auto cell = static_cast<std::size_t>(cy * kCellsAcross + cx);
    const std::uint32_t* first = g.entries.data() + g.starts[cell];
    const std::uint32_t* at = g.entries.data() + g.starts[cell + 1];
    // The cell's settled widgets and every loose one, merged from the top down.
    auto run = g.loose.rbegin();
    std::uint32_t looseNext = run != g.loose.rend() ? run->end : 0;  // one past the next loose index
    auto takeLoose = [&] {
        out.push_back(g.graphics[--looseNext]);
        if (looseNext == run->first && ++run != g.loose.rend()) looseNext = run->end;
    };
    while (at != first) {
        const std::uint32_t i = *(at - 1);
        if (run != g.loose.rend() && looseNext > i) {
            takeLoose();
            continue;
        }
        --at;
        if (!g.IsLoose(i)) out.push_back(g.graphics[i]);
    }
    while (run != g.loose.rend()) takeLoose();
}

}  // namespace host
