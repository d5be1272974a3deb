/*
 * Hangs the mile icon under the header once, then for each flight moves it to the starting point,
 * activates it and fires the animator's trigger; the animation's end event hides it again.
 */
#include "game/home/room/BonusMoveAnime.h"

#include "game/home/room/BonusMoveAnimData.h"
#include "host/input/Input.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

void BonusMoveAnime::OnWake() {
    RegisterMessage("AnimEndEvent", [this](const std::string&) { AnimEndEvent(); });
}

void BonusMoveAnime::Start() {
    // The flight methods may call this before the engine does. Without the guard, the engine's
    // later call would reset the position and hide an icon already in flight.
    if (attached_) return;
    attached_ = true;
    auto rect = host::RectTransform::Of(gameObject());
    if (const auto& header = BonusMoveAnimData::HeaderParent())
        rect->SetParent(header->GameObjectRef(), false);
    rect->SetLocalScale({1, 1});
    rect->SetAnchoredPosition({0, 0});
    gameObject().SetActive(false);
}

void BonusMoveAnime::StartMileAnim() {
    Start();
    host::RectTransform::Of(gameObject())->SetPosition(host::Input::mousePosition());
    Fly();
}

void BonusMoveAnime::StartGourmetMileAnim(float x, float y, float z) {
    (void)z;  // the screen is flat: depth only orders the room's pictures
    Start();
    host::RectTransform::Of(gameObject())->SetPosition({x, y});
    Fly();
}

void BonusMoveAnime::Fly() {
    gameObject().SetActive(true);
    if (host::Animator* animator = m_animator.Get()) animator->SetTrigger(MoveTrigger);
}

void BonusMoveAnime::AnimEndEvent() { gameObject().SetActive(false); }

}  // namespace Wamelo
