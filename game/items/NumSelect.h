// The plus/minus count stepper: holds a count within [MinCount, MaxCount], shows it, reports
// every assignment and, once started, enables its buttons at the ends of the range.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "host/engine/Component.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class NumSelect : public host::Component {
public:
    // Starts before the steppers that drive it (the volume steppers), so that their count,
    // set at their own start, is not reset afterwards.
    static constexpr int StartOrder = -100;
    int ExecutionOrder() const override { return StartOrder; }

    int Count() const { return _count; }
    // Clamps (the lower bound first), shows the count and reports it, also when unchanged.
    void SetCount(int value);
    int MinCount() const { return _minCount; }
    void SetMinCount(int value) { _minCount = value; }
    int MaxCount() const { return _maxCount; }
    void SetMaxCount(int value) { _maxCount = value; }
    void SetCountRange(int count, int minCount, int maxCount);

    void OnClickAddButton();
    void OnClickSubButton();
    void ButtonReset(int count);

    // Listeners of every assignment of the count, in the order added.
    void AddOnCounted(std::function<void(int)> listener) { onCounted_.push_back(std::move(listener)); }

    void Start() override;

    // Set in the template.
    host::Ref<host::Text> _text;
    host::Ref<host::Button> _add;
    host::Ref<host::Button> _sub;

private:
    int _minCount = 0;
    int _maxCount = std::numeric_limits<std::int32_t>::max();
    int _count = 0;
    std::vector<std::function<void(int)>> onCounted_;
};

}  // namespace Wamelo
