// The two-finger zoom of a grid inside an UndraggableScrollRect. While two fingers are down
// the grid's cells (and a wrapper) scale with the distance between them about the point under
// the pinch centre, and the scroll view does not drag; once fewer than two remain the zoom
// settles linearly into its limited range and the drag that was going on resumes. Frozen
// while input is held by something else (a dialog open, a download running). Main thread
// only.
#pragma once

#include <functional>

#include "game/foundation/widgets/PageWidgets.h"
#include "host/engine/Component.h"
#include "host/engine/Ref.h"
#include "host/engine/Routine.h"
#include "host/ui/RectTransform.h"
#include "host/ui/ScrollRect.h"

namespace Wamelo {

class PinchScalingManager : public host::Component {
public:
    struct RangeClass {
        float min = 1;
        float max = 1;
    };

    host::Ref<host::GridLayoutGroup> _content;
    host::Ref<host::RectTransform> _wrapper;
    host::Ref<host::RectTransform> _contentRect;
    float _scale = 1;
    RangeClass _rangeScale;
    RangeClass _rangeLimitedScale;
    float _tweenSecond = 0.2f;
    bool _isPinch = false;
    host::Vector2 _scalingCenter{};
    host::Vector2 _defaultCellSize{};
    host::Vector2 _marginTopLeft{};
    host::Ref<UndraggableScrollRect> _scrollView;
    float _maxDistance = 0;

    float GetPinchScale() const { return _scale; }
    float ClampScale(float value) const;
    // Applies a zoom keeping the content point under the pinch centre where it is.
    void UpdateScaling(float newScale);
    void MobileControl();
    host::Routine TweenLimitedScale(float limited_scale);

    void Start() override;
    void Update() override { MobileControl(); }
};

}  // namespace Wamelo
