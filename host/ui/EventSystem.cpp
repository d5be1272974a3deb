#include "host/ui/EventSystem.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "host/engine/Clock.h"
#include "host/engine/SceneGeneration.h"
#include "host/input/Input.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/HitGrid.h"
#include "host/ui/Selectable.h"

namespace host {
namespace {

Ref<EventSystem>& Current() {
    static Ref<EventSystem> current;
    return current;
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
    // the hierarchy, or raycast itself. The outermost raycast reuses one buffer.
    thread_local std::vector<Graphic*> spare;
    thread_local bool inUse = false;
    std::vector<Graphic*> own;
    std::vector<Graphic*>& candidates = inUse ? own : spare;
    struct Use {
        bool& flag;
        bool before;
        ~Use() { flag = before; }
    } use{inUse, inUse};
    inUse = true;
    HitGrid::Candidates(screenPoint, candidates);
    for (Graphic* g : candidates)
        if (g->Raycast(screenPoint) && !hit(g)) return;
}

// The object a raycast names for a hit widget (null for none), without making a handle.
GameObject* HitObject(const Graphic* g) {
    return g == nullptr || g->IsDestroyed() ? nullptr : &g->gameObject();
}

struct TopHit {
    Graphic* graphic = nullptr;
    GameObject* object = nullptr;  // HitObject(graphic)
};

// The last answer of TopAt. A held finger asks at the same point frame after frame: the
// answer stands while nothing it rests on can have changed, unless it rested on an owner's
// hit test.
struct KeptTop {
    Vector2 point;
    std::uint64_t generation = 0;  // 0: none kept
    std::uint64_t hitChanges = 0;
    TopHit hit;
};
KeptTop keptTop;

[[gnu::noinline]] TopHit RaycastTopHit(Vector2 screenPoint, std::uint64_t generation,
                                       std::uint64_t hitChanges) {
    const std::uint64_t asked = Graphic::OwnerTestsAsked();
    Graphic* top = nullptr;
    ForEachHit(screenPoint, [&top](Graphic* g) {
        top = g;
        return false;
    });
    const TopHit hit{top, HitObject(top)};
    keptTop = {screenPoint, Graphic::OwnerTestsAsked() == asked ? generation : 0, hitChanges, hit};
    return hit;
}

// The topmost widget under the point and its object, or nulls.
TopHit TopAt(Vector2 screenPoint) {
    // Both read before the raycast: a change while it runs leaves its answer unkept.
    const std::uint64_t generation = SceneGeneration::Current(), hitChanges = HitGrid::HitChanges();
    if (keptTop.generation == generation && keptTop.hitChanges == hitChanges && keptTop.point == screenPoint)
        return keptTop.hit;
    return RaycastTopHit(screenPoint, generation, hitChanges);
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
    Graphic* top = TopAt(screenPoint).graphic;
    return top ? top->GameObjectRef() : Ref<GameObject>();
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
    // Each touch is copied before it is handled: nothing a handler does may leave a
    // dangling one (the list itself stays where it is).
    const std::vector<Touch>& touches = Input::touches();
    for (std::size_t i = 0; i < touches.size(); ++i) {
        const Touch touch = touches[i];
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
    // A finger held over the same widget as last frame keeps the handles it has: only a
    // change of widget makes new ones.
    const TopHit topHit = TopAt(touch.position);
    Graphic* const top = topHit.graphic;
    GameObject* const hit = topHit.object;
    const bool sameHit =
        hit != nullptr ? e.pointerCurrentRaycast.Get() == hit : e.pointerCurrentRaycast.InstanceId() == 0;
    if (!sameHit) e.pointerCurrentRaycast = top ? top->GameObjectRef() : Ref<GameObject>();

    auto countIfActed = [&](GameObject* handler, auto isSelectable) {
        // Widgets report whether they acted; any other handler acted by being called.
        if (handler && (!isSelectable || e.used())) ++acted_;
    };

    if (touch.phase == TouchPhase::Began) {
        const Ref<GameObject> target = e.pointerCurrentRaycast;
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
        // Still over the widget it entered: there is nothing to exit or enter.
        const bool sameEnter = hit != nullptr ? e.pointerEnter.Get() == hit : e.pointerEnter.InstanceId() == 0;
        if (!sameEnter) SetEnter(e, Ref<GameObject>(e.pointerCurrentRaycast));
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
    const Ref<GameObject> target = e.pointerCurrentRaycast;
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
