/*
 * Picks the right and left pictures once, at Start, from the current travel state; a later change
 * of state is not followed while the component lives.
 */
#include "game/home/room/TVCharacterSwitcher.h"

#include "game/journey/travel/TravelController.h"

namespace Wamelo {

void TVCharacterSwitcher::Start() {
    if (!_rightChara || !_leftChara) return;
    switch (TravelController::TravelState()) {
        case TravelState::Traveling:
            _rightChara->SetSprite(_ghostR);
            _leftChara->SetSprite(_ghostL);
            break;
        case TravelState::Athome:
            _rightChara->SetSprite(_mofuri);
            _leftChara->SetSprite(_tobimo);
            break;
        default:
            break;
    }
}

void TVCharacterSwitcher::OnCopied(const host::CopyMap& map) {
    // Points both fields at the copy's images instead of the template's.
    _rightChara = map.Map(_rightChara);
    _leftChara = map.Map(_leftChara);
}

}  // namespace Wamelo
