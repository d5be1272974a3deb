/*
 * Sends each change of the count through SetCount, which clamps, shows and reports it. The buttons
 * hang on that report: Start registers ButtonReset as a listener.
 */
#include "game/items/NumSelect.h"

#include <algorithm>
#include <string>

#include "game/foundation/sound/SoundManager.h"
#include "host/engine/Log.h"

namespace Wamelo {

void NumSelect::SetCount(int value) {
    if (value < _minCount)
        _count = _minCount;
    else if (value > _maxCount)
        _count = _maxCount;
    else
        _count = value;
    if (_text) _text->SetText(std::to_string(_count));
    // A listener may add another; it hears the next assignment.
    const auto listeners = onCounted_;
    for (const auto& listener : listeners) listener(_count);
}

// A minimum above the maximum is lowered to it, so 5 to 3 becomes 3 to 3.
void NumSelect::SetCountRange(int count, int minCount, int maxCount) {
    _minCount = std::min(minCount, maxCount);
    _maxCount = maxCount;
    SetCount(count);
}

// One step past the end of int's range stays at the end: the clamp sees the bound.
void NumSelect::OnClickAddButton() {
    SoundManager::PlaySe(SoundManager::WameloSE::Plus);
    // Adding 1 to the largest int would be undefined behaviour.
    SetCount(_count == std::numeric_limits<int>::max() ? _count : _count + 1);
}

void NumSelect::OnClickSubButton() {
    SoundManager::PlaySe(SoundManager::WameloSE::Minus);
    SetCount(_count == std::numeric_limits<int>::min() ? _count : _count - 1);
}

void NumSelect::ButtonReset(int count) {
    host::Log::Info("ButtonReset: count=" + std::to_string(count) +
                    ", MaxCount=" + std::to_string(_maxCount) + ", MinCount=" + std::to_string(_minCount));
    // At 10 in a range of 1 to 10 plus is off and minus on; with equal bounds both are off.
    if (_add) _add->SetInteractable(count < _maxCount);
    if (_sub) _sub->SetInteractable(_minCount < count);
}

void NumSelect::Start() {
    host::Log::Info("Start:");
    // Added before SetCount, so that the first count already sets the buttons.
    AddOnCounted([this](int count) { ButtonReset(count); });
    SetCount(_minCount);
}

}  // namespace Wamelo
