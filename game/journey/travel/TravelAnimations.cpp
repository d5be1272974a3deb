/*
 * Plays the full-screen animations for leaving, skipping and coming home, and builds the templates
 * they are copied from. Each animator state carries timed events whose names reach the component
 * as messages; OnWake binds those names to methods, so a name in a builder must match one
 * registered there. Taps on the full-screen button take the same route by calling the methods
 * directly. Every animation finishes in OnEndedAnim, which runs the owner's callback once and then
 * gives up the object. The homecoming also waits for taps: one opens the bag, the next picks the
 * reveal.
 */
#include "game/journey/travel/TravelAnimations.h"

#include <span>
#include <utility>

#include "game/foundation/sound/SoundManager.h"
#include "host/assets/Addressables.h"
#include "host/engine/GameObject.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

namespace {

using SE = SoundManager::WameloSE;

// A tracked copy goes back to the asset system; anything else is destroyed.
void Finish(host::Component& component) {
    const host::Ref<host::GameObject> object(&component.gameObject());
    if (!host::Addressables::ReleaseInstance(object)) host::Destroy(host::Ref<host::Object>(object));
}

// Binds an animation event name to a method. The handler holds a Ref and looks it up again on each
// message, so a message that comes after the component has gone does nothing. The message's string
// argument is ignored.
template <class T>
void On(T& component, const char* event, void (T::*method)()) {
    const host::Ref<T> self(&component);
    component.RegisterMessage(event, [self, method](const std::string&) {
        if (T* target = self.Get()) (target->*method)();
    });
}

}  // namespace

void GotoTravelAnim::OnWake() {
    On(*this, "PlayGoOutSe", &GotoTravelAnim::PlayGoOutSe);
    On(*this, "Skip", &GotoTravelAnim::Skip);
    On(*this, "OnEndedAnim", &GotoTravelAnim::OnEndedAnim);
}

// The listener captures a Ref rather than a bare this, so a tap delivered after the animation has
// ended finds no target and is dropped.
void GotoTravelAnim::Start() {
    const host::Ref<GotoTravelAnim> self(this);
    if (_skipArea) _skipArea->onClick().AddListener([self] {
        if (GotoTravelAnim* anim = self.Get()) anim->Skip();
    });
}

// A copy starts with the template's reference; mapping it gives the copy its own tap area. Without
// this, Start would listen on the template's button and taps on the copy would not skip.
void GotoTravelAnim::OnCopied(const host::CopyMap& map) { _skipArea = map.Map(_skipArea); }

void GotoTravelAnim::PlayGoOutSe() { SoundManager::PlaySe(SE::GoOutAnim); }

// Stops every sound effect, not just this animation's, then ends by the same path as the event at
// the end of the state.
void GotoTravelAnim::Skip() {
    SoundManager::StopAllSe();
    OnEndedAnim();
}

void GotoTravelAnim::OnEndedAnim() {
    // The callback is emptied before it is called, so a tap and the end event arriving close
    // together cannot run it twice. It runs while the object still exists; the object is given up
    // afterwards.
    if (_onEndAnim) std::exchange(_onEndAnim, nullptr)();
    Finish(*this);
}

void SkipticketUseAnim::OnWake() {
    On(*this, "PlayAnimSkipSe", &SkipticketUseAnim::PlayAnimSkipSe);
    On(*this, "Skip", &SkipticketUseAnim::Skip);
    On(*this, "OnEndedAnim", &SkipticketUseAnim::OnEndedAnim);
}

void SkipticketUseAnim::Start() {
    const host::Ref<SkipticketUseAnim> self(this);
    if (_skipArea) _skipArea->onClick().AddListener([self] {
        if (SkipticketUseAnim* anim = self.Get()) anim->Skip();
    });
}

void SkipticketUseAnim::OnCopied(const host::CopyMap& map) { _skipArea = map.Map(_skipArea); }

void SkipticketUseAnim::PlayAnimSkipSe() { SoundManager::PlaySe(SE::SkipAnim); }

void SkipticketUseAnim::Skip() {
    SoundManager::StopAllSe();
    OnEndedAnim();
}

// Ends exactly as the departure does: callback taken out and run once, then the object released.
void SkipticketUseAnim::OnEndedAnim() {
    if (onEndAnim) std::exchange(onEndAnim, nullptr)();
    Finish(*this);
}

void TravelResultAnim::OnWake() {
    On(*this, "PlayGoOutSe", &TravelResultAnim::PlayGoOutSe);
    On(*this, "OpenBagSe", &TravelResultAnim::OpenBagSe);
    On(*this, "GetBonusAnimSe", &TravelResultAnim::GetBonusAnimSe);
    On(*this, "GetGourmetAnimSe", &TravelResultAnim::GetGourmetAnimSe);
    On(*this, "OnGachaWait", &TravelResultAnim::OnGachaWait);
    On(*this, "OnGachaStart", &TravelResultAnim::OnGachaStart);
    On(*this, "SkipToGachaStar", &TravelResultAnim::SkipToGachaStar);
    On(*this, "OnEndedAnim", &TravelResultAnim::OnEndedAnim);
}

void TravelResultAnim::Start() {
    // The flag is static and thus outlives each instance. Left true by the previous homecoming, it
    // would make OnEndedAnim return at once, and the new animation would neither call back nor go
    // away.
    isAnimEnd = false;
    const host::Ref<TravelResultAnim> self(this);
    if (_tapArea) _tapArea->onClick().AddListener([self] {
        if (TravelResultAnim* anim = self.Get()) anim->OnScreenTap();
    });
}

// Each reference the template set must be mapped here; a new template reference needs its own
// line, or the copy would drive the template's part.
void TravelResultAnim::OnCopied(const host::CopyMap& map) {
    m_animator = map.Map(m_animator);
    m_item1 = map.Map(m_item1);
    m_item2 = map.Map(m_item2);
    _tapArea = map.Map(_tapArea);
}

void TravelResultAnim::PlayGoOutSe() { SoundManager::PlaySe(SE::GoOutAnim); }
void TravelResultAnim::OpenBagSe() { SoundManager::PlaySe(SE::BagOpen); }
void TravelResultAnim::GetBonusAnimSe() { SoundManager::PlaySe(SE::GetBonusAnim); }
void TravelResultAnim::GetGourmetAnimSe() { SoundManager::PlaySe(SE::GetGourmetAnim); }

// Sent by the event at 1.5, the end of Arrive. It moves the animator into a looping state that
// stays until the GachaStart trigger.
void TravelResultAnim::OnGachaWait() {
    if (m_animator) m_animator->SetTrigger("GachaWait");
}

void TravelResultAnim::OnGachaStart() {
    if (m_animator) m_animator->SetTrigger("GachaStart");
    // Set even when there is no animator, so the next tap counts as the result tap.
    isGachaStarted = true;
}

void TravelResultAnim::SkipToGachaStar() {
    SoundManager::StopAllSe();
    OnGachaStart();
}

// The first tap opens the bag, a later one reveals the reward. A tap at 0.8, while Arrive still
// plays, works too, because Arrive has its own transition on GachaStart and need not pass through
// GachaWait.
void TravelResultAnim::OnScreenTap() {
    if (!isGachaStarted) {
        SoundManager::StopAllSe();
        OnGachaStart();
    } else {
        OnGachaResultTap();
    }
}

void TravelResultAnim::OnGachaResultTap() {
    SoundManager::PlaySe(SE::Select);
    if (!m_animator) return;
    // AnimState is read at the moment of the tap, so the owner may set it after the animation has
    // been created. For example, 4 fires GachaOpenRare and plays OpenRare for 1.2, 3 leads to
    // OpenNormal, and the default 0 to Open.
    if (AnimState == AnimStateRare)
        m_animator->SetTrigger("GachaOpenRare");
    else if (AnimState == AnimStateNormal)
        m_animator->SetTrigger("GachaOpenNormal");
    else
        m_animator->SetTrigger("GachaOpen");
}

void TravelResultAnim::OnEndedAnim() {
    // Later end calls stop here, before the callback and the release.
    if (isAnimEnd) return;
    isAnimEnd = true;
    if (onEndAnim) std::exchange(onEndAnim, nullptr)();
    Finish(*this);
}

// ---- The templates ----

namespace {

host::Ref<host::GameObject> Root(const host::Ref<host::GameObject>& parent, const char* name) {
    // Built inactive, so that a copy wakes only once it is whole.
    auto root = host::GameObject::Create(name);
    root->SetActive(false);
    root->SetParent(parent);
    root->AddComponent<host::RectTransform>()->Stretch();
    root->AddComponent<host::Image>()->SetColor({0.1f, 0.12f, 0.2f, 0.85f});
    return root;
}

host::AnimationEvent Event(float time, const char* name) {
    host::AnimationEvent event;
    event.time = time;
    event.functionName = name;
    return event;
}

// Makes a transition taken on one trigger. Both names are plain strings: the trigger must be among
// those passed to Animate and the target must be the name of a state in the same controller.
host::AnimatorTransition OnTrigger(const char* trigger, const char* to) {
    host::AnimatorTransition transition;
    transition.to = to;
    host::AnimatorCondition condition;
    condition.parameter = trigger;
    transition.conditions.push_back(condition);
    return transition;
}

// Event times are on the same scale as length, so an event placed at length marks the end of the
// state, such as OnEndedAnim at 2.0 in a state of length 2.0.
host::AnimatorState State(const char* name, float length, std::vector<host::AnimationEvent> events,
                          std::vector<host::AnimatorTransition> transitions = {}, bool loop = false) {
    host::AnimatorState state;
    state.name = name;
    state.length = length;
    state.loop = loop;
    state.events = std::move(events);
    state.transitions = std::move(transitions);
    return state;
}

// Builds a controller in code from the states and declares each listed name as a trigger
// parameter. An animation without transitions passes an empty list.
host::Ref<host::Animator> Animate(const host::Ref<host::GameObject>& root, const char* name,
                                  std::vector<host::AnimatorState> states, std::vector<const char*> triggers) {
    auto controller = std::make_shared<host::AnimatorController>();
    controller->name = name;
    controller->states = std::move(states);
    for (const char* trigger : triggers) controller->parameters[trigger] = host::AnimatorParameterType::Trigger;
    auto animator = root->AddComponent<host::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    return animator;
}

// The full-screen tap area of an animation.
host::Ref<host::Button> TapArea(const host::Ref<host::GameObject>& root) {
    auto area = host::GameObject::Create("TapArea");
    area->SetParent(root);
    area->AddComponent<host::RectTransform>()->Stretch();
    // An alpha of 0.01 leaves the area practically invisible while still giving the button an
    // image that covers the screen.
    area->AddComponent<host::Image>()->SetColor({0, 0, 0, 0.01f});
    return area->AddComponent<host::Button>();
}

// One state without transitions: it plays its sound at 0 and ends itself at 2.0 unless a tap skips
// it first. The root is activated last, after the tap area has been set.
host::Ref<host::GameObject> BuildGotoTravelAnim(const host::Ref<host::GameObject>& parent,
                                                std::span<const std::uint8_t>) {
    auto root = Root(parent, "GotoTravelAnim");
    auto anim = root->AddComponent<GotoTravelAnim>();
    Animate(root, "GotoTravelAnim", {State("GoOut", 2.0f, {Event(0, "PlayGoOutSe"), Event(2.0f, "OnEndedAnim")})}, {});
    anim->_skipArea = TapArea(root);
    root->SetActive(true);
    return root;
}

host::Ref<host::GameObject> BuildSkipticketUseAnim(const host::Ref<host::GameObject>& parent,
                                                   std::span<const std::uint8_t>) {
    auto root = Root(parent, "SkipticketUseAnim");
    auto anim = root->AddComponent<SkipticketUseAnim>();
    Animate(root, "SkipticketUseAnim",
            {State("Skip", 1.5f, {Event(0, "PlayAnimSkipSe"), Event(1.5f, "OnEndedAnim")})}, {});
    anim->_skipArea = TapArea(root);
    root->SetActive(true);
    return root;
}

// The three reveal states have no transitions; each ends through its own OnEndedAnim event.
// GachaStart sends no end event, so the animation rests there until a tap chooses the reveal.
host::Ref<host::GameObject> BuildTravelResultAnim(const host::Ref<host::GameObject>& parent,
                                                  std::span<const std::uint8_t>) {
    auto root = Root(parent, "TravelResultAnim");
    auto anim = root->AddComponent<TravelResultAnim>();
    // Arrival, the waiting bag, the bag shaken open by taps, one reveal per kind of reward.
    anim->m_animator = Animate(
        root, "TravelResultAnim",
        {State("Arrive", 1.5f, {Event(0, "PlayGoOutSe"), Event(1.5f, "OnGachaWait")},
               {OnTrigger("GachaWait", "GachaWait"), OnTrigger("GachaStart", "GachaStart")}),
         State("GachaWait", 1.0f, {}, {OnTrigger("GachaStart", "GachaStart")}, true),
         State("GachaStart", 0.5f, {Event(0, "OpenBagSe")},
               {OnTrigger("GachaOpen", "Open"), OnTrigger("GachaOpenNormal", "OpenNormal"),
                OnTrigger("GachaOpenRare", "OpenRare")}),
         State("Open", 1.0f, {Event(0, "GetBonusAnimSe"), Event(1.0f, "OnEndedAnim")}),
         State("OpenNormal", 1.0f, {Event(0, "GetBonusAnimSe"), Event(1.0f, "OnEndedAnim")}),
         State("OpenRare", 1.2f, {Event(0, "GetGourmetAnimSe"), Event(1.2f, "OnEndedAnim")})},
        {"GachaWait", "GachaStart", "GachaOpen", "GachaOpenNormal", "GachaOpenRare"});
    // Loops over pointers to the two fields, so that the assignment fills the component's own
    // references.
    for (auto* item : {&anim->m_item1, &anim->m_item2}) {
        auto object = host::GameObject::Create("Item");
        object->SetParent(root);
        object->AddComponent<host::RectTransform>();
        *item = object->AddComponent<host::Image>();
    }
    anim->_tapArea = TapArea(root);
    root->SetActive(true);
    return root;
}

}  // namespace

// Must run before a copy is requested by one of these addresses, since the travel controller
// instantiates the animations through the same constants.
void RegisterTravelAnimationTemplates() {
    host::Addressables::RegisterTemplate(GotoTravelAnim::Address, BuildGotoTravelAnim);
    host::Addressables::RegisterTemplate(SkipticketUseAnim::Address, BuildSkipticketUseAnim);
    host::Addressables::RegisterTemplate(TravelResultAnim::Address, BuildTravelResultAnim);
}

}  // namespace Wamelo
