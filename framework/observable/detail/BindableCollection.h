// What the observable list and dictionary share: the notification rule and the snapshot
// setting, the edit section that refuses changes while caller code runs over the
// collection, the changes policy, and the handlers with the dispatch of their events.
// `Self` is the collection, the sender of every event; `Value` is what the changes policy
// compares (the list's element, the dictionary's value).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "framework/core/Exceptions.h"
#include "framework/observable/BindableRules.h"
#include "framework/observable/EventDispatcher.h"
#include "framework/observable/WeakTarget.h"

namespace Pallex::detail {

template <class Self, class EventArgs, class Value>
class BindableCollection {
public:
    using Handler = EventHandler<EventArgs>;
    // (value before, value after) -> whether replacing one by the other is a change.
    using ChangesPolicy = std::function<bool(const Value& before, const Value& after)>;

    enum class EditType : std::int32_t { None = 0, Update = 1, Remove = 2, Edit = 3 };

    // No policy: every replacement counts as a change.
    static const ChangesPolicy& DefaultChangesPolicy() {
        static const ChangesPolicy none;
        return none;
    }

    BindableCollection& operator=(const BindableCollection&) = delete;
    virtual ~BindableCollection() = default;

    BindableRules Rule() const noexcept { return rule_; }
    bool OldValueEnabled() const noexcept { return oldValueEnabled_; }
    bool Editting() const noexcept { return editType_ != EditType::None; }

    // --- Handlers.

    void Bind(const Handler& handler) { dispatcher_.AddHandler(handler, false); }
    // Weak: the registration lasts while `target` lives and the caller keeps `handler`.
    void Bind(const WeakTarget& target, const Handler& handler) {
        dispatcher_.AddHandler(target, handler, false);
    }
    void BindOnce(const Handler& handler) { dispatcher_.AddHandler(handler, true); }
    void BindOnce(const WeakTarget& target, const Handler& handler) {
        dispatcher_.AddHandler(target, handler, true);
    }
    bool IsBinding() const { return !dispatcher_.HandlerIsEmpty(); }
    bool IsBinding(const Handler& handler) { return dispatcher_.ContainsHandler(handler, false); }
    bool IsBindingOnce() const { return !dispatcher_.OnceHandlerIsEmpty(); }
    bool IsBindingOnce(const Handler& handler) { return dispatcher_.ContainsHandler(handler, true); }
    void UnBindAll() { dispatcher_.RemoveAllHandlers(); }

    // An empty policy counts every replacement as a change.
    void SetChangesPolicy(ChangesPolicy policy) { changesPolicy_ = std::move(policy); }

protected:
    BindableCollection(BindableRules rule, bool oldValueEnabled)
        : rule_(rule), oldValueEnabled_(oldValueEnabled), changesPolicy_(DefaultChangesPolicy()) {}
    // A copy shares `that`'s handlers unless `withTakeOverHandler` is false; it never
    // starts out editing.
    BindableCollection(const BindableCollection& that, bool withTakeOverHandler)
        : rule_(that.rule_),
          oldValueEnabled_(that.oldValueEnabled_),
          dispatcher_(withTakeOverHandler ? EventDispatcher<EventArgs>(that.dispatcher_)
                                          : EventDispatcher<EventArgs>()),
          changesPolicy_(that.changesPolicy_) {}

    virtual void ValidateNotEditting() {
        if (Editting()) throw InvalidOperationException("Still Editting. type: " + EditTypeName(editType_));
    }

    virtual void ValidateCallStackChanging() { detail::ValidateCallStackChanging(rule_, dispatcher_.IsDispatching()); }

    // The rule lets an event go out now (a handler running on this collection may forbid it).
    bool RuleAllowsDispatch() const { return detail::IsDispatchable(rule_, dispatcher_.IsDispatching()); }

    bool IsDispatchable() const { return !Editting() && RuleAllowsDispatch(); }

    bool AreDifferByChangesPolicy(const Value& before, const Value& after) const {
        return !changesPolicy_ || changesPolicy_(before, after);
    }

    // Runs `section` with the collection editing; the edit type in force before is back when
    // it ends, on every path, so a section opened inside another leaves the outer one editing.
    virtual bool EditSection(EditType type, const std::function<bool()>& section) {
        if (type == EditType::None) throw ArgumentException("unexpected parameter", "type");
        struct Restore {
            EditType& editType;
            EditType previous;
            ~Restore() { editType = previous; }
        } restore{editType_, std::exchange(editType_, type)};
        return section();
    }

    void RemoveHandler(const Handler& handler) { dispatcher_.RemoveHandler(handler); }

    void Dispatch(const EventArgs& eventArgs) { dispatcher_.Dispatch(static_cast<Self*>(this), eventArgs); }

    static std::string EditTypeName(EditType type) {
        switch (type) {
            case EditType::None:
                return "None";
            case EditType::Update:
                return "Update";
            case EditType::Remove:
                return "Remove";
            case EditType::Edit:
                return "Edit";
        }
        return std::to_string(static_cast<std::int32_t>(type));
    }

private:
    const BindableRules rule_;
    const bool oldValueEnabled_;
    EventDispatcher<EventArgs> dispatcher_;
    ChangesPolicy changesPolicy_;
    EditType editType_ = EditType::None;
};

}  // namespace Pallex::detail
