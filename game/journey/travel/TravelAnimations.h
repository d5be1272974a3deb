// The three full-screen journey animations: the departure, the use of a skip ticket and the
// homecoming with the reveal of the rewards. Their templates' animation events and tap areas
// drive them; each destroys its own object when it ends. Main thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "host/animation/Animator.h"
#include "host/engine/Component.h"
#include "host/engine/Ref.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class GotoTravelAnim : public host::Component {
public:
    static constexpr const char* Address = "GotoTravelAnim";
    std::function<void()> _onEndAnim;
    // Set in the template: the tap area that skips the animation.
    host::Ref<host::Button> _skipArea;

    void OnWake() override;
    void Start() override;
    void OnCopied(const host::CopyMap& map) override;
    void PlayGoOutSe();
    void Skip();
    void OnEndedAnim();
};

class SkipticketUseAnim : public host::Component {
public:
    static constexpr const char* Address = "SkipticketUseAnim";
    std::function<void()> onEndAnim;
    // Set in the template: the tap area that skips the animation.
    host::Ref<host::Button> _skipArea;

    void OnWake() override;
    void Start() override;
    void OnCopied(const host::CopyMap& map) override;
    void PlayAnimSkipSe();
    void Skip();
    void OnEndedAnim();
};

class TravelResultAnim : public host::Component {
public:
    static constexpr const char* Address = "TravelResultAnim";
    // The reveal: 4 rare (a gourmet reward), 3 normal (an accessory), anything else plain.
    static constexpr std::int32_t AnimStateRare = 4;
    static constexpr std::int32_t AnimStateNormal = 3;

    std::function<void()> onEndAnim;
    std::int32_t AnimState = 0;
    host::Ref<host::Animator> m_animator;
    host::Ref<host::Image> m_item1;
    host::Ref<host::Image> m_item2;
    bool isGachaStarted = false;
    // Set in the template: the screen's tap area.
    host::Ref<host::Button> _tapArea;
    // The end has been handled; cleared whenever a homecoming animation starts.
    static inline bool isAnimEnd = false;

    void OnWake() override;
    void Start() override;
    void OnCopied(const host::CopyMap& map) override;
    void PlayGoOutSe();
    void OpenBagSe();
    void GetBonusAnimSe();
    void GetGourmetAnimSe();
    void OnGachaWait();
    void OnGachaStart();
    void SkipToGachaStar();
    void OnScreenTap();
    void OnGachaResultTap();
    void OnEndedAnim();
};

// Registers the three templates' builders with the asset catalog's template table.
void RegisterTravelAnimationTemplates();

}  // namespace Wamelo
