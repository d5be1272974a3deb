/*
 * Ties a number selector to either the music or the effects volume. Start registers two listeners,
 * one redrawing the segment images and one converting the count to a volume, then converts the
 * current volume back to a count and sets it on the selector.
 */
#include "game/foundation/sound/OptionNumSelect.h"

#include <algorithm>
#include <limits>

#include "game/foundation/sound/SoundManager.h"

namespace Wamelo {

void OptionNumSelect::ChangeParam(int index) {
    for (std::size_t i = 0; i < _images.size(); ++i) {
        // Index 3 lights images 0, 1 and 2. The signed comparison makes a negative index light
        // none.
        const bool lit = static_cast<long long>(i) < index;
        const auto& sprites = lit ? _activeImages : _disableImages;
        if (_images[i] && i < sprites.size()) _images[i]->SetSprite(sprites[i]);
    }
}

void OptionNumSelect::ChangeVolume(int count) {
    const int min = _numSelect->MinCount();
    const int max = _numSelect->MaxCount();
    float volume = 0;
    // An empty range would divide by zero below, so it gives volume 0.
    if (min != max) {
        // Widened before subtracting, so extreme bounds cannot overflow int. With a range of 0 to
        // 10, count 7 gives 0.7.
        const double step = (static_cast<double>(count) - min) / (static_cast<double>(max) - min);
        volume = static_cast<float>(std::clamp(step, 0.0, 1.0));
    }
    if (_isBGM)
        SoundManager::ChangeBGMVolume(volume);
    else
        SoundManager::ChangeSEVolume(volume);
}

void OptionNumSelect::Start() {
    _numSelect->AddOnCounted([this](int index) { ChangeParam(index); });
    _numSelect->AddOnCounted([this](int count) { ChangeVolume(count); });
    const float volume = std::clamp(
        _isBGM ? SoundManager::AudioSourceBGMVolume() : SoundManager::AudioSourceSEVolume(), 0.0f, 1.0f);
    const int min = _numSelect->MinCount();
    const int max = _numSelect->MaxCount();
    // In float, as the segments were laid out (10 steps at 0.7 give 7), then toward zero.
    const float at = static_cast<float>(min) + static_cast<float>(static_cast<long long>(max) - min) * volume;
    // Converting an out-of-range float to int is undefined. With a range of 0 to 2147483647 at
    // full volume, the float rounds up to 2147483648 and is clamped back.
    const double bounded =
        std::clamp(static_cast<double>(at), static_cast<double>(std::numeric_limits<int>::min()),
                   static_cast<double>(std::numeric_limits<int>::max()));
    _numSelect->SetCount(static_cast<int>(bounded));
}

}  // namespace Wamelo
