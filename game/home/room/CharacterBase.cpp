/*
 * Passes animation numbers to a character's animator through one integer parameter and swaps the
 * character's picture; where the animator or image is missing, the call does nothing.
 */
#include "game/home/room/CharacterBase.h"

#include "host/engine/Random.h"

namespace Wamelo {

namespace {

void DrawAnimation(host::Animator* animator, const std::string& parameter) {
    // The upper bound is exclusive, so this draws 1, 2 or 3.
    if (animator) animator->SetInteger(parameter, host::Random::Range(1, 4));
}

}  // namespace

void CharacterBase::RandomAnimation() { DrawAnimation(m_animator.Get(), m_AnimationState); }

void CharacterBase::SetAnimation(std::int32_t target_id) {
    if (host::Animator* animator = m_animator.Get()) animator->SetInteger(m_AnimationState, target_id);
}

void CharacterBase::SetSprite(host::SpritePtr sprite) {
    if (host::Image* image = m_image.Get()) image->SetSprite(std::move(sprite));
}

void MiniAnimalCharacter::RandomAnimation() { DrawAnimation(m_animator.Get(), m_AnimationState); }

void MiniAnimalCharacter::StartAnimation(std::int32_t target_id) { SetAnimation(target_id); }

}  // namespace Wamelo
