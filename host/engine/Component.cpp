#include "host/engine/Component.h"

#include <stdexcept>

#include "host/core/Errors.h"
#include "host/engine/EngineInternal.h"

namespace host {

GameObject& Component::gameObject() const {
    if (owner_ == nullptr || IsDestroyed()) {
        throw MissingReferenceException("The object of type '" + Life()->typeName +
                                        "' has been destroyed but you are still trying to access it.");
    }
    return *owner_;
}

Ref<GameObject> Component::GameObjectRef() const {
    return IsDestroyed() ? Ref<GameObject>() : Ref<GameObject>(owner_);
}

const std::string& Component::Name() const {
    if (owner_ != nullptr && !IsDestroyed()) return owner_->Name();
    return Object::Name();
}

void Component::SetName(std::string name) {
    if (owner_ != nullptr && !IsDestroyed()) {
        owner_->SetName(std::move(name));
    } else {
        Object::SetName(std::move(name));
    }
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_ != nullptr) Engine::Instance().Internals().UpdateState(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (owner_ == nullptr) throw std::logic_error("StartRoutine: the component is not attached to an object");
    return Engine::Instance().Internals().StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (handle) Engine::Instance().Internals().StopRoutine(this, handle.id);
}

void Component::StopAllRoutines() { Engine::Instance().Internals().StopRoutinesOf(this); }

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return handle && Engine::Instance().Internals().IsRoutineRunning(this, handle.id);
}

void Component::RegisterMessage(std::string method, std::function<void(const std::string&)> handler) {
    for (auto& [name, existing] : messages_) {
        if (name == method) {
            existing = std::move(handler);
            return;
        }
    }
    messages_.emplace_back(std::move(method), std::move(handler));
}

bool Component::HasMessage(const std::string& method) const {
    for (const auto& [name, handler] : messages_) {
        if (name == method && handler) return true;
    }
    return false;
}

bool Component::InvokeMessage(const std::string& method, const std::string& argument) {
    bool any = false;
    // A handler may register further messages; call the ones present now.
    const auto handlers = messages_;
    for (const auto& [name, handler] : handlers) {
        if (name != method || !handler) continue;
        any = true;
        handler(argument);
    }
    return any;
}

void Component::ReparentKeepingPlacement(const Ref<GameObject>& parent) { gameObject().SetParent(parent); }

CancellationToken Component::DestroyToken() {
    if (!destroySource_) {
        destroySource_ = std::make_unique<CancellationTokenSource>();
        if (IsDestroyed()) destroySource_->Cancel();
    }
    return destroySource_->Token();
}

void Component::CancelDestroyToken() {
    if (destroySource_) destroySource_->Cancel();
}

}  // namespace host
