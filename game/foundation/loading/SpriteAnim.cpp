/*
 * One repeating timer advances a picture index and a dot count, and writes them to the image and
 * label that are set.
 */
#include "game/foundation/loading/SpriteAnim.h"

namespace Wamelo {

void SpriteAnim::SwitchAnim(bool active) {
    if (!active) {
        CancelInvoke();
        return;
    }
    _index = 0;
    _periodCount = 0;
    InvokeRepeating([this] { Step(); }, _repeatTime, _repeatTime);
}

void SpriteAnim::Step() {
    std::string word = LoadingWord;
    if (!_anims.empty()) {
        _index = (_index + 1) % static_cast<int>(_anims.size());
        if (_image) _image->SetSprite(_anims[static_cast<std::size_t>(_index)]);
    }
    // Runs 1, 2, 3, 0, so the fourth step shows the bare word again.
    _periodCount = (_periodCount + 1) % 4;
    word.append(static_cast<std::size_t>(_periodCount), '.');
    if (_text) _text->SetText(std::move(word));
}

}  // namespace Wamelo
