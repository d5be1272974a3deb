/*
 * Polls the touches each frame and turns the distance between two fingers into a cell size and a
 * content position. MobileControl starts, follows and ends the pinch; each change of scale goes
 * through UpdateScaling, which also corrects the position. When the pinch ends, TweenLimitedScale
 * carries the scale on towards the limited range over several frames. Start must have found the
 * content's rectangle first, as UpdateScaling does nothing without it.
 */
#include "game/foundation/widgets/PinchScalingManager.h"

#include <algorithm>
#include <cmath>

#include "game/app/services/DownloadBar.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "host/engine/Clock.h"
#include "host/engine/GameObject.h"
#include "host/input/Input.h"
#include "host/ui/CanvasUpdate.h"

namespace Wamelo {

namespace {

float Distance(host::Vector2 a, host::Vector2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

float PinchScalingManager::ClampScale(float value) const {
    return std::max(_rangeScale.min, std::min(value, _rangeScale.max));
}

void PinchScalingManager::Start() {
    if (!_content) return;
    _contentRect = host::RectTransform::Of(_content->gameObject());
    // Searches from the content object upwards and takes the nearest scroll view; with none found,
    // pinching still works but no drag is held back.
    for (auto object = _content->GameObjectRef(); object; object = object->Parent())
        if (auto view = object->GetComponent<UndraggableScrollRect>()) {
            _scrollView = view;
            break;
        }
    // Read before the first UpdateScaling changes it: every later cell size is this one times the
    // scale, so rounding does not build up.
    _defaultCellSize = _content->cellSize();
    host::CanvasUpdate::ForceUpdateCanvases();
    UpdateScaling(ClampScale(_scale));
    _contentRect->SetAnchoredPosition(_contentRect->anchoredPosition() * _scale);
    const auto padding = _content->padding();
    // Padding counts downwards from the top while local y grows upwards, hence the minus sign.
    _marginTopLeft = {padding.left, -padding.top};
}

void PinchScalingManager::UpdateScaling(float newScale) {
    if (!_content || !_contentRect) return;
    host::Vector2 p;
    if (!_contentRect->InverseTransformPoint(_scalingCenter, p)) return;
    // The padding does not scale, so only the part beyond it is stretched. With a margin of 10, a
    // point at 110 and a scale going from 1 to 1.5, the point moves to 10 + 100 * 1.5 = 160.
    const host::Vector2 q = _marginTopLeft + (p - _marginTopLeft) * (newScale / _scale);
    const host::Vector2 moved = _contentRect->TransformPoint(q);
    _content->SetCellSize(_defaultCellSize * newScale);
    if (_wrapper) _wrapper->SetLocalScale({newScale, newScale});
    // The difference is how far the content under the pinch centre would slide; taking it off the
    // position holds that point still.
    _contentRect->SetAnchoredPosition(_contentRect->anchoredPosition() - (moved - _scalingCenter));
    _scale = newScale;
}

void PinchScalingManager::MobileControl() {
    // An open dialog or a running download holds the gestures.
    if (DialogManager::GetDialogCount() > 0 || DownloadBar::IsDownloading()) return;
    const int touches = host::Input::touchCount();
    if (_isPinch) {
        // A third finger does not end the pinch, which goes on with touches 0 and 1, though
        // starting one takes exactly two.
        if (touches < 2) {
            _isPinch = false;
            if (_scrollView) _scrollView->SetIsDraggable(true);
            const float limited = std::max(_rangeLimitedScale.min, std::min(_scale, _rangeLimitedScale.max));
            StartRoutine(TweenLimitedScale(limited));
            return;
        }
        const float distance = Distance(host::Input::GetTouch(0).position, host::Input::GetTouch(1).position);
        UpdateScaling(ClampScale(distance / _maxDistance));
        return;
    }
    if (touches != 2) return;
    const float distance = Distance(host::Input::GetTouch(0).position, host::Input::GetTouch(1).position);
    if (distance <= 0) return;
    _scalingCenter = host::Input::mousePosition();
    if (_scrollView) _scrollView->SetIsDraggable(false);
    _isPinch = true;
    // The finger distance that stands for scale 1, so the zoom starts without a jump. Fingers 200
    // apart at scale 1.25 give 160; spreading them to 240 then gives 240 / 160 = 1.5.
    _maxDistance = distance / _scale;
}

host::Routine PinchScalingManager::TweenLimitedScale(float limited_scale) {
    if (_scale == limited_scale) co_return;
    // The loop below would not run at all with no duration, so the limit is applied at once.
    if (_tweenSecond <= 0) {
        UpdateScaling(ClampScale(limited_scale));
        co_return;
    }
    const float d = _scale - limited_scale;
    float timer = 0;
    while (timer < _tweenSecond) {
        const float dt = static_cast<float>(host::Clock::DeltaTime());
        timer += dt;
        // d stays as it was at the start, which makes the motion linear: from 1.5 to 1.2 in 0.2 s,
        // a frame of 0.05 s takes off 0.3 * 0.05 / 0.2 = 0.075.
        UpdateScaling(ClampScale(_scale - d * dt / _tweenSecond));
        co_await host::NextFrame{};
    }
}

}  // namespace Wamelo
