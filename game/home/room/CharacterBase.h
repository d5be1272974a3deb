// An animated character on an image with an animator, as the room's accessories and small
// animals use it, and the names of the character sprites they draw from. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "host/animation/Animator.h"
#include "host/engine/Component.h"
#include "host/engine/Ref.h"
#include "host/graphics/Sprite.h"
#include "host/ui/Graphic.h"

namespace Wamelo {

class CharacterData {
public:
    CharacterData() = delete;
    // The character sprite names by number.
    static constexpr std::array<const char*, 6> SpriteName = {"None",           "BlackCat", "FloorChara",
                                                              "FurnitureChara", "Mouth",    "Rabbit"};
};

class CharacterBase : public host::Component {
public:
    // Set in the template.
    host::Ref<host::Image> m_image;
    host::Ref<host::Animator> m_animator;
    bool active = false;
    float m_lifeTime = 0;
    // The animator's integer parameter that picks the animation.
    std::string m_AnimationState = "AnimationState";
    float m_animMsec = 1000;
    std::int32_t characterId = 0;

    float LifeTime() const { return m_lifeTime; }
    void SetLifeTime(float value) { m_lifeTime = value; }

    void Start() override { OnStart(); }
    void OnEnable() override { OnEnabled(); }

    virtual void OnStart() {}
    virtual void OnEnabled() {}
    // With an animator: one of the animations 1 to 3, drawn at random.
    virtual void RandomAnimation();

    void SetAnimation(std::int32_t target_id);
    void SetSprite(host::SpritePtr sprite);
};

class MiniAnimalCharacter : public CharacterBase {
public:
    void RandomAnimation() override;
    void StartAnimation(std::int32_t target_id);
};

}  // namespace Wamelo
