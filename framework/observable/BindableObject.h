// An observable holder of one value: bound handlers hear every assignment that counts as a
// change, and every ForceUpdate, synchronously and in binding order.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "framework/core/Exceptions.h"
#include "framework/observable/BindableRules.h"
#include "framework/observable/EventDispatcher.h"
#include "framework/observable/PropertyChangedEventArgs.h"
#include "framework/observable/ValueTraits.h"
#include "framework/observable/WeakTarget.h"

namespace Pallex {

template <class T>
class BindableObject {
public:
    using EventArgs = PropertyChangedEventArgs<T>;
    using Handler = EventHandler<EventArgs>;
    // (old value, new value) -> whether the assignment counts as a change.
    using ChangesPolicy = std::function<bool(const T& oldValue, const T& newValue)>;

    // Null-safe inequality: two absent values are equal, absent and present differ, otherwise
    // the values' own equality decides.
    static const ChangesPolicy& DefaultChangesPolicy() {
        static const ChangesPolicy policy = [](const T& oldValue, const T& newValue) {
            return !detail::ValuesEqual(oldValue, newValue);
        };
        return policy;
    }

    BindableObject() : BindableObject(T{}) {}
    explicit BindableObject(T value)
        : BindableObject(std::move(value), BindableRules::NotAllowCallStackChanging) {}
    BindableObject(T value, BindableRules rule)
        : rule_(rule), value_(std::move(value)), changesPolicy_(DefaultChangesPolicy()) {}

    // A copy shares `that`'s handlers (a handler bound on either hears changes of either) and
    // holds the same value; rule and changes policy are copied. Nobody is notified.
    BindableObject(const BindableObject& that) : BindableObject(that, true, false) {}
    BindableObject(const BindableObject& that, bool withCopyBinding)
        : BindableObject(that, withCopyBinding, false) {}
    // With `withCopyValue` a value that can clone itself is cloned.
    BindableObject(const BindableObject& that, bool withCopyBinding, bool withCopyValue)
        : rule_(that.rule_),
          value_(withCopyValue ? detail::CloneIfCloneable(that.value_) : that.value_),
          dispatcher_(withCopyBinding ? EventDispatcher<EventArgs>(that.dispatcher_)
                                      : EventDispatcher<EventArgs>()),
          changesPolicy_(that.changesPolicy_) {}

    BindableObject& operator=(const BindableObject&) = delete;
    virtual ~BindableObject() = default;

    BindableRules Rule() const noexcept { return rule_; }
    void SetRule(BindableRules rule) noexcept { rule_ = rule; }

    const T& Value() const noexcept { return value_; }

    // Stores the value, then notifies when the changes policy counts it as a change and the
    // notification rules allow. Handlers see the new value already stored.
    void SetValue(T value) {
        ValidateCallStackChanging();
        T old = std::exchange(value_, std::move(value));
        if (changesPolicy_ && !changesPolicy_(old, value_)) return;
        if (!IsDispatchable()) return;
        dispatcher_.Dispatch(this, EventArgs::Update(std::move(old), value_));
    }

    // Notifies the current value, changed or not.
    void ForceUpdate() {
        ValidateCallStackChanging();
        if (IsDispatchable()) dispatcher_.Dispatch(this, EventArgs::ForceUpdate(value_));
    }

    // Binding never notifies: a new handler hears only later changes.
    void Bind(const Handler& binder) { dispatcher_.AddHandler(binder, false); }
    // Weak: the registration lasts while `target` lives and the caller keeps `binder`.
    void Bind(const WeakTarget& target, const Handler& binder) {
        dispatcher_.AddHandler(target, binder, false);
    }
    void BindOnce(const Handler& binder) { dispatcher_.AddHandler(binder, true); }
    void BindOnce(const WeakTarget& target, const Handler& binder) {
        dispatcher_.AddHandler(target, binder, true);
    }

    bool IsBinding() const { return !dispatcher_.HandlerIsEmpty(); }
    bool IsBinding(const Handler& binder) { return dispatcher_.ContainsHandler(binder, false); }
    bool IsBindingOnce() const { return !dispatcher_.OnceHandlerIsEmpty(); }
    bool IsBindingOnce(const Handler& binder) { return dispatcher_.ContainsHandler(binder, true); }
    void Unbind(const Handler& binder) { dispatcher_.RemoveHandler(binder); }
    void UnBindAll() { dispatcher_.RemoveAllHandlers(); }

    // An empty policy counts every assignment as a change.
    void SetChangesPolicy(ChangesPolicy policy) { changesPolicy_ = std::move(policy); }

    virtual std::unique_ptr<BindableObject> Clone() const { return Clone(true); }
    virtual std::unique_ptr<BindableObject> Clone(bool withCopyBinding) const {
        return Clone(withCopyBinding, false);
    }
    virtual std::unique_ptr<BindableObject> Clone(bool withCopyBinding, bool withCopyValue) const {
        return std::make_unique<BindableObject>(*this, withCopyBinding, withCopyValue);
    }

    // The value's own text form; the empty text for an absent object.
    virtual std::string ToString() const { return detail::ToText(value_); }

    [[deprecated("Deprecated")]] static bool Equals(const T&, const T&) {
        throw InvalidOperationException("deprecated");
    }
    [[deprecated("Deprecated")]] static int GetHashCode(const T&) {
        throw InvalidOperationException("deprecated");
    }

protected:
    virtual void ValidateCallStackChanging() {
        detail::ValidateCallStackChanging(rule_, dispatcher_.IsDispatching());
    }

    bool IsDispatchable() const { return detail::IsDispatchable(rule_, dispatcher_.IsDispatching()); }

private:
    BindableRules rule_;
    T value_;
    EventDispatcher<EventArgs> dispatcher_;
    ChangesPolicy changesPolicy_;
};

}  // namespace Pallex
