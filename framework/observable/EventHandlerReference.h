// One registration in an event dispatcher's list: a handler held strongly, or a handler and
// a target both held weakly, for every notification or for the next one only.
#pragma once

#include <memory>

#include "framework/observable/EventHandler.h"
#include "framework/observable/WeakTarget.h"

namespace Pallex {

template <class T>
class EventHandlerReference {
public:
    explicit EventHandlerReference(bool isHandleOnce) : isHandleOnce_(isHandleOnce) {}
    virtual ~EventHandlerReference() = default;
    EventHandlerReference(const EventHandlerReference&) = delete;
    EventHandlerReference& operator=(const EventHandlerReference&) = delete;

    bool IsHandleOnce() const noexcept { return isHandleOnce_; }
    virtual bool IsAlive() const = 0;
    // The handler, or an absent one once it is gone.
    virtual EventHandler<T> Handler() const = 0;

protected:
    virtual void SetHandler(const EventHandler<T>& handler) = 0;

private:
    const bool isHandleOnce_;
};

template <class T>
class HardEventHandlerReference final : public EventHandlerReference<T> {
public:
    HardEventHandlerReference(const EventHandler<T>& handler, bool isHandleOnce)
        : EventHandlerReference<T>(isHandleOnce), handler_(handler) {}

    // A registration made with an absent handler is dead from the start.
    bool IsAlive() const override { return static_cast<bool>(handler_); }
    EventHandler<T> Handler() const override { return handler_; }

protected:
    void SetHandler(const EventHandler<T>& handler) override { handler_ = handler; }

private:
    EventHandler<T> handler_;
};

// Keeps neither the handler nor the target alive: it lives while the caller still holds the
// handler object it registered and the target is alive.
template <class T>
class WeakEventHandlerReference final : public EventHandlerReference<T> {
public:
    WeakEventHandlerReference(WeakTarget target, const EventHandler<T>& handler, bool isHandleOnce)
        : EventHandlerReference<T>(isHandleOnce), target_(std::move(target)) {
        WeakEventHandlerReference::SetHandler(handler);
    }

    bool IsAlive() const override { return target_.IsAlive() && !handler_.expired(); }

    EventHandler<T> Handler() const override {
        auto callable = handler_.lock();
        if (!callable) return {};
        return EventHandler<T>(std::move(callable), identity_);
    }

protected:
    void SetHandler(const EventHandler<T>& handler) override {
        handler_ = handler.callable_;
        identity_ = handler.identity_;
    }

private:
    WeakTarget target_;
    std::weak_ptr<const typename EventHandler<T>::Function> handler_;
    typename EventHandler<T>::Identity identity_;
};

}  // namespace Pallex
