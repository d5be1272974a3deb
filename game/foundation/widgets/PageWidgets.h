// Touch widgets that screens place in their templates: a horizontal scroll view that snaps to
// whole pages, a scroll view whose dragging can be switched off and on in mid-gesture, a
// watcher of fingers lifted outside a rectangle, and the small parts of a carousel. Main
// thread only.
#pragma once

#include <cstdint>

#include "host/engine/Component.h"
#include "host/engine/Ref.h"
#include "host/input/Input.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/UIEvent.h"

namespace Wamelo {

// Pages sit side by side; normalised position 0 is the first page and 1 the last. A drag
// that moves more than PageThreshold pages turns to the next page in its direction, a shorter
// one returns to where it began. With fewer than 2 pages it logs one Error when it starts and
// scrolls without paging.
class ScrollPage : public host::ScrollRect {
public:
    std::int32_t PageNum = 2;
    float PageThreshold = 0.3f;
    float _beforeNorPostion = 0;

    void Start() override;
    void OnBeginDrag(host::PointerEventData& e) override;
    void OnEndDrag(host::PointerEventData& e) override;
    // The page (as a float) a drag from beforePos to afterPos lands on.
    float GetNextPage(float beforePos, float afterPos) const;
    // One page on or back; the bounds are not checked.
    void AddPage();
    void SubPage();

private:
    bool Pages() const { return PageNum >= 2; }
};

// A scroll view whose dragging can be switched off and on while a finger is down: switching
// on again resumes the remembered drag from where the pointer is now.
class UndraggableScrollRect : public host::ScrollRect {
public:
    bool _isDraggable = true;
    host::Ref<host::GameObject> _draggingTarget;

    bool IsDraggable() const { return _isDraggable; }
    void SetIsDraggable(bool value);

    void OnBeginDrag(host::PointerEventData& e) override;
    void OnDrag(host::PointerEventData& e) override;
    void OnEndDrag(host::PointerEventData& e) override;
};

// Runs its event's listeners when a finger is lifted outside a rectangle (its edges count as
// inside). Listens only while enabled.
class OutSideTapEventer : public host::Component {
public:
    host::Ref<host::RectTransform> _outSideTap;
    host::UIEvent<> _onTapOutSide;

    void OnEnable() override;
    void OnDisable() override;
    void OnTapUp(const host::Touch& finger);
    // Whether the screen point lies within the rectangle's corners, bounds included; false
    // without a rectangle.
    static bool IsWithinRect(const host::Ref<host::RectTransform>& rect, host::Vector2 position);

private:
    host::Input::FingerListenerId listener_ = 0;
    bool listening_ = false;
};

// A carousel panel whose frame shows while it is the active one.
class CarouselPanel : public host::Component {
public:
    host::Ref<host::Image> _frame;
    void SwitchImage(bool isActive);
};

// Marks an object as a part of a carousel.
class CarouselParts : public host::Component {};

}  // namespace Wamelo
