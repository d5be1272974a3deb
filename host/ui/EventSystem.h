// Routes touches to widgets. Once per frame (before any other component's update) it
// reads the frame's input (applied earlier, in the frame loop's input step), finds the topmost widget under each finger (reverse draw order,
// through each widget's hit filters) and raises enter, exit, down, up, click, long press
// and drag events on the nearest object up the hierarchy that handles them.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/graphics/Math.h"

namespace host {

class Graphic;
struct Touch;

class PointerEventData {
public:
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    double pressTime = 0;  // unscaled time of the press
    int clickCount = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    bool longPressed = false;
    Ref<GameObject> pointerEnter;     // the widget under the finger
    Ref<GameObject> pointerPress;     // the object that took the press
    Ref<GameObject> rawPointerPress;  // the widget that was hit at the press
    Ref<GameObject> pointerDrag;      // the object that takes the drag
    Ref<GameObject> pointerCurrentRaycast;

    // A handler that acted marks the event used.
    void Use() { used_ = true; }
    bool used() const { return used_; }
    void Reset() { used_ = false; }

private:
    bool used_ = false;
};

class IPointerEnterHandler { public: virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData& e) = 0; };
class IPointerExitHandler { public: virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData& e) = 0; };
class IPointerDownHandler { public: virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
class IPointerUpHandler { public: virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
class IPointerClickHandler { public: virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
class ILongPressHandler { public: virtual ~ILongPressHandler() = default; virtual void OnLongPress(PointerEventData& e) = 0; };
class IBeginDragHandler { public: virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& e) = 0; };
class IDragHandler { public: virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData& e) = 0; };
class IEndDragHandler { public: virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };

struct RaycastResult {
    Ref<GameObject> gameObject;
    Graphic* graphic = nullptr;
};

class EventSystem : public Component {
public:
    static constexpr float kDefaultDragThreshold = 10;  // pixels
    static constexpr double kDefaultLongPressSeconds = 0.5;

    // The one event system, created (kept across scene loads) when there is none.
    static Ref<EventSystem> Ensure();
    static Ref<EventSystem> current();

    int ExecutionOrder() const override { return -32000; }
    void Update() override;

    float pixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(float px) { dragThreshold_ = px; }
    double longPressSeconds() const { return longPressSeconds_; }
    void SetLongPressSeconds(double s) { longPressSeconds_ = s; }

    // Every widget under the point, topmost first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    // The topmost of them; empty when there is none.
    static Ref<GameObject> RaycastTop(Vector2 screenPoint);
    // Whether a finger is over a widget.
    bool IsPointerOverGameObject() const;
    // Pointer events that made something happen (a click on a working widget, a custom
    // handler, a drag...) since the start; the scripted player reads it.
    std::uint64_t ActedCount() const { return acted_; }

    // Sends a begin-drag or end-drag to the target object's own handlers (a banner hands
    // the drags it receives on to its scroll view); false when the target has none.
    static bool SendBeginDrag(const Ref<GameObject>& target, PointerEventData& e);
    static bool SendEndDrag(const Ref<GameObject>& target, PointerEventData& e);

    // The nearest object from `start` up that has an enabled component of kind H.
    template <class H>
    static GameObject* FindHandler(GameObject* start);

private:
    void Process(const Touch& touch);
    void SetEnter(PointerEventData& e, const Ref<GameObject>& target);
    template <class H, class F>
    static bool Execute(GameObject* object, F&& call);

    std::map<int, PointerEventData> pointers_;
    float dragThreshold_ = kDefaultDragThreshold;
    double longPressSeconds_ = kDefaultLongPressSeconds;
    std::uint64_t acted_ = 0;
};

template <class H>
GameObject* EventSystem::FindHandler(GameObject* start) {
    for (GameObject* o = start; o != nullptr; o = o->Parent().Get()) {
        for (const auto& c : o->Components())
            if (c && c->IsActiveAndEnabled() && dynamic_cast<H*>(c.Get())) return o;
    }
    return nullptr;
}

}  // namespace host
