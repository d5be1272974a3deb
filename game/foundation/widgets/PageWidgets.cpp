/*
 * Implements paging, switchable dragging and outside-tap detection on top of the host's scroll and
 * input events. ScrollPage notes the scroll position when a drag begins and, when it ends, turns
 * the distance moved into a page to snap to. UndraggableScrollRect remembers the dragged object,
 * so that switching dragging off and on can send it an end and a new begin event.
 * OutSideTapEventer holds a finger-up listener between OnEnable and OnDisable and tests each lift
 * against its rectangle.
 */
#include "game/foundation/widgets/PageWidgets.h"

#include <cmath>

#include "framework/core/Logger.h"
#include "host/engine/GameObject.h"
#include "host/ui/EventSystem.h"

namespace Wamelo {

// ---- ScrollPage ----

void ScrollPage::Start() {
    if (!Pages())
        Pallex::Logger::Get<ScrollPage>().Error(gameObject().Name() + ": ScrollPage needs at least 2 pages, has " +
                                                std::to_string(PageNum));
}

void ScrollPage::OnBeginDrag(host::PointerEventData& e) {
    ScrollRect::OnBeginDrag(e);
    _beforeNorPostion = horizontalNormalizedPosition();
}

void ScrollPage::OnEndDrag(host::PointerEventData& e) {
    ScrollRect::OnEndDrag(e);
    if (!Pages()) return;
    const float target = GetNextPage(_beforeNorPostion, horizontalNormalizedPosition());
    SetHorizontalNormalizedPosition(target / static_cast<float>(PageNum - 1));
}

float ScrollPage::GetNextPage(float beforePos, float afterPos) const {
    // With one page, n would be 0 and OnEndDrag would divide by it, so fewer than 2 pages never
    // get that far.
    if (!Pages()) return 0;
    const float n = static_cast<float>(PageNum - 1);
    const float move = (afterPos - beforePos) * n;
    // With 3 pages n is 2. A drag from 0 to 0.1 moves 0.2 pages and returns to page 0; one from 0
    // to 0.2 moves 0.4, passes the default 0.3 and lands on ceil(0.4) = page 1, position 0.5.
    if (std::fabs(move) <= PageThreshold) return beforePos * n;
    return move > 0 ? std::ceil(afterPos * n) : std::floor(afterPos * n);
}

void ScrollPage::AddPage() {
    if (!Pages()) return;
    SetHorizontalNormalizedPosition(horizontalNormalizedPosition() + 1.0f / static_cast<float>(PageNum - 1));
}

void ScrollPage::SubPage() {
    if (!Pages()) return;
    SetHorizontalNormalizedPosition(horizontalNormalizedPosition() - 1.0f / static_cast<float>(PageNum - 1));
}

// ---- UndraggableScrollRect ----

void UndraggableScrollRect::SetIsDraggable(bool value) {
    if (_isDraggable == value) return;
    // Set before the begin event is sent, because OnBeginDrag ignores events while the flag is
    // false.
    _isDraggable = value;
    if (!_draggingTarget) return;
    // A copy, since the handlers run by the events below may reassign or clear _draggingTarget.
    const auto target = _draggingTarget;
    if (value) {
        host::PointerEventData e;
        e.pointerDrag = target;
        e.position = host::Input::mousePosition();
        host::EventSystem::SendBeginDrag(target, e);
    } else {
        host::PointerEventData e;
        host::EventSystem::SendEndDrag(target, e);
    }
}

void UndraggableScrollRect::OnBeginDrag(host::PointerEventData& e) {
    if (!_isDraggable) return;
    _draggingTarget = e.pointerDrag;
    ScrollRect::OnBeginDrag(e);
}

void UndraggableScrollRect::OnDrag(host::PointerEventData& e) {
    if (!_isDraggable) return;
    ScrollRect::OnDrag(e);
}

void UndraggableScrollRect::OnEndDrag(host::PointerEventData& e) {
    // An end event without the dragging flag keeps the target, which a later SetIsDraggable(true)
    // needs to resume the drag.
    if (e.dragging) _draggingTarget = {};
    ScrollRect::OnEndDrag(e);
}

// ---- OutSideTapEventer ----

void OutSideTapEventer::OnEnable() {
    if (listening_) return;
    listener_ = host::Input::AddFingerUpListener([self = host::Ref<OutSideTapEventer>(this)](const host::Touch& t) {
        if (self) self->OnTapUp(t);
    });
    listening_ = true;
}

void OutSideTapEventer::OnDisable() {
    if (!listening_) return;
    host::Input::RemoveFingerUpListener(listener_);
    listening_ = false;
}

void OutSideTapEventer::OnTapUp(const host::Touch& finger) {
    // With no rectangle set, IsWithinRect is false, so every lifted finger counts as outside and
    // runs the listeners.
    if (IsWithinRect(_outSideTap, finger.position)) return;
    _onTapOutSide.Invoke();
}

bool OutSideTapEventer::IsWithinRect(const host::Ref<host::RectTransform>& rect, host::Vector2 position) {
    if (!rect) return false;
    const auto corners = rect->GetWorldCorners();
    // Takes corners 0 and 2 as the lowest and highest point, which holds for a rectangle that is
    // neither rotated nor flipped.
    const host::Vector2 low = corners[0], high = corners[2];
    return position.x >= low.x && position.x <= high.x && position.y >= low.y && position.y <= high.y;
}

// ---- CarouselPanel ----

void CarouselPanel::SwitchImage(bool isActive) {
    if (_frame) _frame->SetEnabled(isActive);
}

}  // namespace Wamelo
