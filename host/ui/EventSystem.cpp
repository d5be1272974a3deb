#include "host/ui/EventSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <cstdint>
#include <vector>

#include "host/engine/Clock.h"
#include "host/engine/SceneGeneration.h"
#include "host/input/Input.h"
#include "host/screen/Screen.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace host {
namespace {

Ref<EventSystem>& Current() {
    static Ref<EventSystem> current;
    return current;
}

// The draw list's widgets filed by the screen cells their hit reach overlaps, so that a
// finger's raycast tests only those of its cell. Built on the first raycast after the
// scene generation moves; a point off the screen is answered from the whole list.
class HitGrid {
public:
    // The cell's widgets, back to front; false when the point is off the grid.
    bool Candidates(Vector2 p, Graphic* const*& first, Graphic* const*& last) {
        Refresh();
        if (!(p.x >= 0 && p.y >= 0 && p.x < width_ && p.y < height_)) return false;
        const int cx = std::min(static_cast<int>(p.x / cellW_), columns_ - 1);
        const int cy = std::min(static_cast<int>(p.y / cellH_), rows_ - 1);
        const int cell = cy * columns_ + cx;
        first = entries_.data() + starts_[static_cast<std::size_t>(cell)];
        last = entries_.data() + starts_[static_cast<std::size_t>(cell) + 1];
        return true;
    }

private:
    static constexpr int kCellsAcross = 24;

    void Refresh() {
        const std::uint64_t generation = SceneGeneration::Current();
        if (generation == builtAt_) return;
        const std::vector<Graphic*>& list = Canvas::DrawList();
        width_ = static_cast<float>(std::max(1, Screen::width()));
        height_ = static_cast<float>(std::max(1, Screen::height()));
        columns_ = kCellsAcross;
        rows_ = kCellsAcross;
        cellW_ = width_ / static_cast<float>(columns_);
        cellH_ = height_ / static_cast<float>(rows_);
        // Each widget's span of cells, clamped to the grid; none for an unreachable one.
        struct Span {
            int x0, y0, x1, y1;
        };
        std::vector<Span> spans(list.size(), Span{0, 0, -1, -1});
        std::vector<std::uint32_t> counts(static_cast<std::size_t>(columns_ * rows_) + 1, 0);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Rect r = list[i]->HitReach();
            if (!(r.width >= 0 && r.height >= 0)) continue;
            if (r.xMax() < 0 || r.yMax() < 0 || r.x >= width_ || r.y >= height_) continue;
            auto cellOf = [](float v, float size, int n) {
                return std::clamp(static_cast<int>(std::floor(v / size)), 0, n - 1);
            };
            Span& s = spans[i];
            s = {cellOf(r.x, cellW_, columns_), cellOf(r.y, cellH_, rows_), cellOf(r.xMax(), cellW_, columns_),
                 cellOf(r.yMax(), cellH_, rows_)};
            for (int y = s.y0; y <= s.y1; ++y)
                for (int x = s.x0; x <= s.x1; ++x) ++counts[static_cast<std::size_t>(y * columns_ + x)];
        }
        starts_.assign(counts.size(), 0);
        for (std::size_t c = 1; c < counts.size(); ++c) starts_[c] = starts_[c - 1] + counts[c - 1];
        entries_.assign(starts_.back(), nullptr);
        std::vector<std::uint32_t> fill(starts_.begin(), starts_.end() - 1);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Span& s = spans[i];
            for (int y = s.y0; y <= s.y1; ++y)
                for (int x = s.x0; x <= s.x1; ++x)
                    entries_[fill[static_cast<std::size_t>(y * columns_ + x)]++] = list[i];
        }
        builtAt_ = generation;
    }

    std::uint64_t builtAt_ = 0;
    float width_ = 0, height_ = 0, cellW_ = 1, cellH_ = 1;
    int columns_ = 1, rows_ = 1;
    std::vector<std::uint32_t> starts_;   // per cell, its first entry; one more at the end
    std::vector<Graphic*> entries_;       // in draw order within a cell
};

HitGrid& Grid() {
    static HitGrid grid;
    return grid;
}

}  // namespace

Ref<EventSystem> EventSystem::current() { return Current(); }

Ref<EventSystem> EventSystem::Ensure() {
    if (auto c = Current()) return c;
    auto object = GameObject::Create("EventSystem");
    GameObject::DontDestroyOnLoad(object);
    Current() = object->AddComponent<EventSystem>();
    return Current();
}

namespace {

// Calls `hit` with each widget under the point, topmost first, while it answers true.
template <class F>
void ForEachHit(Vector2 screenPoint, F&& hit) {
    // The candidates are copied out first: a raycast filter is outside code and may change
    // the hierarchy, which rebuilds the kept lists. A finger's cell holds a few widgets:
    // those are kept on the stack.
    std::array<Graphic*, 48> few;
    std::vector<Graphic*> many;
    Graphic* const* first = nullptr;
    Graphic* const* last = nullptr;
    if (!Grid().Candidates(screenPoint, first, last)) {
        const std::vector<Graphic*>& list = Canvas::DrawList();
        first = list.data();
        last = list.data() + list.size();
    }
    const auto count = static_cast<std::size_t>(last - first);
    Graphic** candidates = few.data();
    if (count > few.size()) {
        many.resize(count);
        candidates = many.data();
    }
    std::reverse_copy(first, last, candidates);
    for (std::size_t i = 0; i < count; ++i)
        if (candidates[i]->Raycast(screenPoint) && !hit(candidates[i])) return;
}

}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastResult> hits;
    ForEachHit(screenPoint, [&hits](Graphic* g) {
        hits.push_back({g->GameObjectRef(), g});
        return true;
    });
    return hits;
}

Ref<GameObject> EventSystem::RaycastTop(Vector2 screenPoint) {
    Ref<GameObject> top;
    ForEachHit(screenPoint, [&top](Graphic* g) {
        top = g->GameObjectRef();
        return false;
    });
    return top;
}

bool EventSystem::IsPointerOverGameObject() const {
    for (const auto& [id, e] : pointers_)
        if (e.pointerEnter) return true;
    return false;
}

template <class H, class F>
bool EventSystem::Execute(GameObject* object, F&& call) {
    if (object == nullptr) return false;
    bool any = false;
    for (const auto& c : object->Components()) {
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c.Get())) {
            call(*h);
            any = true;
        }
    }
    return any;
}

bool EventSystem::SendBeginDrag(const Ref<GameObject>& target, PointerEventData& e) {
    return Execute<IBeginDragHandler>(target.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
}

bool EventSystem::SendEndDrag(const Ref<GameObject>& target, PointerEventData& e) {
    return Execute<IEndDragHandler>(target.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
}

void EventSystem::Update() {
    // Each touch is read afresh: nothing a handler does may leave a dangling one.
    for (std::size_t i = 0; i < Input::touches().size(); ++i) {
        const Touch touch = Input::touches()[i];
        Process(touch);
    }
}

void EventSystem::SetEnter(PointerEventData& e, const Ref<GameObject>& target) {
    if (e.pointerEnter == target) return;
    // Exit from the old chain and enter into the new one, up to their common ancestor.
    std::vector<GameObject*> oldChain, newChain;
    for (GameObject* o = e.pointerEnter.Get(); o; o = o->Parent().Get()) oldChain.push_back(o);
    for (GameObject* o = target.Get(); o; o = o->Parent().Get()) newChain.push_back(o);
    for (GameObject* o : oldChain) {
        if (std::find(newChain.begin(), newChain.end(), o) != newChain.end()) break;
        Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    }
    e.pointerEnter = target;
    for (GameObject* o : newChain) {
        if (std::find(oldChain.begin(), oldChain.end(), o) != oldChain.end()) break;
        Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
    }
}

void EventSystem::Process(const Touch& touch) {
    PointerEventData& e = pointers_[touch.fingerId];
    e.pointerId = touch.fingerId;
    e.delta = touch.deltaPosition;
    e.position = touch.position;
    const Ref<GameObject> target = RaycastTop(touch.position);
    e.pointerCurrentRaycast = target;

    auto countIfActed = [&](GameObject* handler, auto isSelectable) {
        // Widgets report whether they acted; any other handler acted by being called.
        if (handler && (!isSelectable || e.used())) ++acted_;
    };

    if (touch.phase == TouchPhase::Began) {
        e.Reset();
        e.pressPosition = touch.position;
        e.pressTime = Clock::UnscaledTime();
        e.dragging = false;
        e.longPressed = false;
        e.eligibleForClick = true;
        SetEnter(e, target);
        GameObject* press = FindHandler<IPointerDownHandler>(target.Get());
        Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
        if (!press) press = FindHandler<IPointerClickHandler>(target.Get());
        e.pointerPress = press ? press->Self() : Ref<GameObject>();
        e.rawPointerPress = target;
        GameObject* drag = FindHandler<IDragHandler>(target.Get());
        e.pointerDrag = drag ? drag->Self() : Ref<GameObject>();
        return;
    }

    if (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary) {
        SetEnter(e, target);
        if (e.pointerDrag && !e.dragging &&
            Vector2::Distance(e.pressPosition, touch.position) >= dragThreshold_) {
            e.dragging = true;
            e.eligibleForClick = false;
            e.Reset();
            GameObject* begin = FindHandler<IBeginDragHandler>(e.pointerDrag.Get());
            Execute<IBeginDragHandler>(e.pointerDrag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
            if (begin) ++acted_;
        }
        if (e.dragging && e.pointerDrag && touch.phase == TouchPhase::Moved) {
            Execute<IDragHandler>(e.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
        }
        if (!e.dragging && !e.longPressed && e.rawPointerPress &&
            Clock::UnscaledTime() - e.pressTime >= longPressSeconds_) {
            e.longPressed = true;
            GameObject* lp = FindHandler<ILongPressHandler>(e.rawPointerPress.Get());
            if (lp) {
                e.Reset();
                // The hold has acted: lifting the finger afterwards is not also a tap.
                e.eligibleForClick = false;
                Execute<ILongPressHandler>(lp, [&](ILongPressHandler& h) { h.OnLongPress(e); });
                ++acted_;
            }
        }
        return;
    }

    // Ended or cancelled.
    GameObject* press = e.pointerPress.Get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    if (touch.phase == TouchPhase::Ended && e.eligibleForClick) {
        GameObject* click = FindHandler<IPointerClickHandler>(target.Get());
        if (click && click == press) {
            e.Reset();
            ++e.clickCount;
            bool selectable = false;
            Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) {
                selectable = selectable || dynamic_cast<Selectable*>(&h) != nullptr;
                h.OnPointerClick(e);
            });
            countIfActed(click, selectable);
        }
    }
    if (e.dragging && e.pointerDrag)
        Execute<IEndDragHandler>(e.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    SetEnter(e, {});
    pointers_.erase(touch.fingerId);
}

}  // namespace host
