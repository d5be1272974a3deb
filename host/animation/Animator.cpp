#include "host/animation/Animator.h"

#include "host/engine/Clock.h"
#include "host/engine/GameObject.h"
#include "host/engine/Log.h"

namespace host {

void Animator::OnWake() {
    machine_.SetEventSink([this](const AnimationEvent& e) { Deliver(e); });
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> c) {
    machine_.SetController(std::move(c));
}

void Animator::Play(const std::string& state, float normalizedTime) {
    if (!machine_.Play(state, normalizedTime))
        Log::Warning("Animator.Play: no state '" + state + "' on " + gameObject().Name());
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    (void)layer;
    return machine_.GetCurrentStateInfo();
}

void Animator::Update() {
    const double dt = unscaled_ ? Clock::UnscaledDeltaTime() : Clock::DeltaTime();
    machine_.Update(static_cast<float>(dt) * speed_);
}

void Animator::Deliver(const AnimationEvent& e) {
    eventLog_.push_back(e.functionName + "(" + e.stringParameter + ")");
    bool delivered = false;
    for (const auto& c : gameObject().Components()) {
        if (!c || !c->Enabled() || !c->HasMessage(e.functionName)) continue;
        delivered = true;
        c->InvokeMessage(e.functionName, e.stringParameter);
    }
    if (!delivered)
        Log::Error("AnimationEvent '" + e.functionName + "' on " + gameObject().Name() + " has no receiver");
}

}  // namespace host
