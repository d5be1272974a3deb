#include "host/engine/Component.h"

#include <atomic>
#include <cmath>
#include <stdexcept>

#include "host/engine/Clock.h"
#include "host/engine/Log.h"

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

InvokeHandle Component::InvokeRepeating(std::function<void()> action, double delay, double rate) {
    if (!action) throw std::invalid_argument("InvokeRepeating: the action is empty");
    if (!(rate > 0) || !std::isfinite(rate)) throw std::invalid_argument("InvokeRepeating: the rate must be above 0 seconds");
    static std::atomic<std::uint64_t> nextId{1};
    const InvokeHandle handle{nextId++};
    auto cancelled = std::make_shared<bool>(false);
    invokes_.emplace_back(handle, cancelled);
    Ref<Component> self(this);
    double due = Clock::Time() + std::max(0.0, std::isfinite(delay) ? delay : 0.0);
    Engine::Instance().AddWait([self, handle, cancelled, due, rate, action = std::move(action)](bool cancelAll) mutable {
        if (cancelAll || *cancelled) return true;
        Component* c = self.Get();
        if (c == nullptr || c->IsPendingDestroy() || Engine::Impl::IsPendingInChain(c->owner_)) return true;
        const double now = Clock::Time();
        while (due <= now && !*cancelled) {
            due += rate;
            try {
                action();
            } catch (const std::exception& e) {
                Log::Error("InvokeRepeating on " + c->TypeName() + " failed: " + e.what());
            } catch (...) {
                Log::Error("InvokeRepeating on " + c->TypeName() + " failed: unknown error");
            }
            c = self.Get();
            if (c == nullptr || c->IsPendingDestroy() || Engine::Impl::IsPendingInChain(c->owner_)) return true;
        }
        if (*cancelled) return true;
        return false;
    });
    return handle;
}

void Component::CancelInvoke(InvokeHandle handle) {
    std::erase_if(invokes_, [handle](const auto& entry) {
        if (entry.first != handle) return false;
        *entry.second = true;
        return true;
    });
}

void Component::CancelInvoke() {
    for (auto& entry : invokes_) *entry.second = true;
    invokes_.clear();
}

bool Component::IsInvoking(InvokeHandle handle) const {
    for (const auto& entry : invokes_)
        if (entry.first == handle) return true;
    return false;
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
