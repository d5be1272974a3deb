#include "host/ui/RectTransform.h"

#include <utility>
#include <vector>

#include "host/engine/SceneGeneration.h"
#include "host/screen/Screen.h"
#include "host/ui/HitGrid.h"

namespace host {

Ref<RectTransform> RectTransform::Of(GameObject& object) {
    if (auto rt = object.GetComponent<RectTransform>()) return rt;
    return object.AddComponent<RectTransform>();
}

Ref<GameObject> CreateAt(const Ref<GameObject>& parent, std::string name, Rect r) {
    auto o = GameObject::Create(std::move(name));
    o->SetParent(parent);
    auto rt = RectTransform::Of(o);
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta(r.size());
    rt->SetAnchoredPosition(r.min());
    return o;
}

void RectTransform::OnWake() { gameObject().SetTransformSlot(Self()); }

void RectTransform::Moved() {
    // The raycast's cells read where the rectangle lies before the change.
    HitGrid::NoteMoved(*this);
    if (!Fresh(SceneGeneration::Current())) return;  // nothing beneath is kept either
    cache_.kept = false;
    if (cache_.placedBeneath) {
        cache_.placedBeneath = false;
        SetAsideBeneath(gameObject());
    }
}

void RectTransform::SetAsideBeneath(const GameObject& object) {
    const std::uint64_t generation = SceneGeneration::Current();
    for (int i = 0; i < object.ChildCount(); ++i) {
        const auto child = object.GetChild(i);
        // Looked up as a placement looks up its parent, so that the two walks agree.
        const auto rect = child->GetComponent<RectTransform>();
        if (!rect) {
            SetAsideBeneath(*child);
            continue;
        }
        if (!rect->Fresh(generation)) continue;
        rect->cache_.kept = false;
        if (rect->cache_.placedBeneath) {
            rect->cache_.placedBeneath = false;
            SetAsideBeneath(*child);
        }
    }
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect parent = ParentRect();
    Change([&](RectLayout& l) {
        if (axis == Axis::Horizontal)
            l.sizeDelta.x = size - parent.width * (l.anchorMax.x - l.anchorMin.x);
        else
            l.sizeDelta.y = size - parent.height * (l.anchorMax.y - l.anchorMin.y);
    });
}

Ref<RectTransform> RectTransform::ParentRectTransform() const {
    for (auto p = gameObject().Parent(); p; p = p->Parent())
        if (auto rt = p->GetComponent<RectTransform>()) return rt;
    return {};
}

const RectTransform* RectTransform::ParentOf(const RectTransform& rt, std::uint64_t generation) {
    // Which rectangle is the parent changes only with the hierarchy.
    if (rt.parent_.generation == generation) return rt.parent_.rect;
    const RectTransform* found = nullptr;
    for (const GameObject* p = rt.gameObject().Parent().Get(); p != nullptr && found == nullptr;
         p = p->Parent().Get())
        if (auto parent = p->GetComponent<RectTransform>()) found = parent.Get();
    rt.parent_ = {generation, found};
    return found;
}

void RectTransform::PlaceIn(const RectTransform* above, const Rect& parentRect, const Placement& base,
                            std::uint64_t generation) const {
    if (above != nullptr) above->cache_.placedBeneath = true;
    Cache& p = cache_;
    p.parentRect = parentRect;
    p.rect = layout_.LocalRect(parentRect);
    p.world = base.Then(layout_.LocalPosition(parentRect), layout_.localScale);
    p.generation = generation;
    p.kept = true;
    // Only a placement kept beneath it since this one can make it be set aside.
    p.placedBeneath = false;
    ++p.stamp;
}

const RectTransform::Cache& RectTransform::PlaceAgain() const {
    const std::uint64_t generation = SceneGeneration::Current();
    const RectTransform* top = ParentOf(*this, generation);
    // The screen's size is read under a lock: only a chain that reaches the screen reads it.
    auto screen = [] {
        return Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    };
    // Most often only this one moved (a scroll's content, a tween): its parent is kept.
    if (top == nullptr || top->Fresh(generation)) {
        if (top != nullptr)
            PlaceIn(top, top->cache_.rect, top->cache_.world, generation);
        else
            PlaceIn(nullptr, screen(), Placement{}, generation);
        return cache_;
    }
    // The stale ancestors, nearest first, up to a fresh one or the screen; then worked out
    // from the top down (a loop, so that deep hierarchies cannot exhaust the stack).
    // Reused: a frame in which something moved works out many placements again.
    static thread_local std::vector<const RectTransform*> chain;
    chain.clear();
    chain.push_back(this);
    while (top != nullptr && !top->Fresh(generation)) {
        chain.push_back(top);
        top = ParentOf(*top, generation);
    }
    const RectTransform* above = top;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const RectTransform* rt = *it;
        if (above != nullptr)
            rt->PlaceIn(above, above->cache_.rect, above->cache_.world, generation);
        else
            rt->PlaceIn(nullptr, screen(), Placement{}, generation);
        above = rt;
    }
    return cache_;
}

void RectTransform::SetPosition(Vector2 screenPoint) {
    const auto parent = ParentRectTransform();
    const Placement base = parent ? parent->WorldPlacement() : Placement{};
    Vector2 local;
    if (base.Invert(screenPoint, local)) {
        const Rect parentRect = ParentRect();
        Change([&](RectLayout& l) { l.SetLocalPosition(parentRect, local); });
    }
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Placement w = WorldPlacement();
    return {w.Apply({r.xMin(), r.yMin()}), w.Apply({r.xMin(), r.yMax()}), w.Apply({r.xMax(), r.yMax()}),
            w.Apply({r.xMax(), r.yMin()})};
}

Rect RectTransform::ScreenRect() const {
    const auto c = GetWorldCorners();
    const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
    const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
    return {x0, y0, x1 - x0, y1 - y0};
}

void RectTransform::SetParent(const Ref<GameObject>& parent, bool worldPositionStays) {
    const Placement before = WorldPlacement();
    gameObject().SetParent(parent);
    if (!worldPositionStays) return;
    const auto newParent = ParentRectTransform();
    const Placement base = newParent ? newParent->WorldPlacement() : Placement{};
    if (base.scale.x != 0 && base.scale.y != 0) {
        const Vector2 scale{before.scale.x / base.scale.x, before.scale.y / base.scale.y};
        Change([scale](RectLayout& l) { l.localScale = scale; });
    }
    Vector2 local;
    if (base.Invert(before.origin, local)) {
        const Rect parentRect = ParentRect();
        Change([&](RectLayout& l) { l.SetLocalPosition(parentRect, local); });
    }
}

namespace RectTransformUtility {

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& local) {
    return rect.InverseTransformPoint(screenPoint, local);
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    return rect.ContainsScreenPoint(screenPoint);
}

}  // namespace RectTransformUtility

}  // namespace host
