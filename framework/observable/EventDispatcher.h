// The multicast event behind every observable holder. Handlers are called in registration
// order; registering a handler again moves it to the end. A notification calls the handlers
// that were registered and alive when it began, so handlers may bind, unbind and notify
// again while it runs. Main thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "framework/core/Logger.h"
#include "framework/observable/EventHandler.h"
#include "framework/observable/EventHandlerReference.h"
#include "framework/observable/ListExtensions.h"
#include "framework/observable/WeakTarget.h"
#include "host/core/Errors.h"

namespace Pallex {

template <class T>
class EventDispatcher {
public:
    using Handler = EventHandler<T>;
    using Reference = EventHandlerReference<T>;

    EventDispatcher() : references_(std::make_shared<List>()), state_(std::make_shared<State>()) {}

    // Shares `that`'s handler list: registrations made through either are seen by both. The
    // list lives as long as any dispatcher shares it, so the end of one leaves the other's
    // handlers in place.
    EventDispatcher(const EventDispatcher& that)
        : references_(that.references_), state_(std::make_shared<State>()) {}
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher() = default;

    // Entries in the list, dead ones not yet pruned included.
    std::int32_t HandlersCount() const { return static_cast<std::int32_t>(references_->size()); }
    bool IsDispatching() const { return state_->dispatchingCount > 0; }
    bool HandlerIsEmpty() const { return references_->empty(); }
    bool OnceHandlerIsEmpty() const {
        return ListExtensions::CountBy(*references_, [](const std::shared_ptr<Reference>& entry) {
                   return entry->IsHandleOnce();
               }) == 0;
    }

    void AddHandler(const Handler& handler, bool isHandleOnce) {
        AddHandler(WeakTarget(), handler, isHandleOnce);
    }

    // With a target the registration is weak: it lasts while the target lives and the caller
    // keeps `handler`. An equal handler registered before is replaced.
    void AddHandler(const WeakTarget& target, const Handler& handler, bool isHandleOnce) {
        RemoveHandler(handler);
        if (target.IsPresent()) {
            references_->push_back(
                std::make_shared<WeakEventHandlerReference<T>>(target, handler, isHandleOnce));
        } else {
            references_->push_back(std::make_shared<HardEventHandlerReference<T>>(handler, isHandleOnce));
        }
    }

    // With `isHandleOnce` only a registration for the next notification counts.
    bool ContainsHandler(const Handler& handler, bool isHandleOnce) {
        if (!handler) return false;
        bool found = false;
        CallbackWithRemoveNotAlivedReferences([&](const std::shared_ptr<Reference>& entry) {
            if (entry->Handler() == handler && (!isHandleOnce || entry->IsHandleOnce())) {
                found = true;
                return true;
            }
            return false;
        });
        return found;
    }

    void RemoveHandler(const Handler& handler) {
        CallbackWithRemoveNotAlivedReferences([&](const std::shared_ptr<Reference>& entry) {
            if (entry->Handler() == handler) {
                RemoveEntry(entry);
                return true;
            }
            return false;
        });
    }

    // Empties the list at once, for every dispatcher that shares it.
    void RemoveAllHandlers() { references_->clear(); }

    void RemoveNotAlivedReferences() {
        CallbackWithRemoveNotAlivedReferences([](const std::shared_ptr<Reference>&) { return false; });
    }

    // The sender handed to the handlers is this dispatcher.
    void Dispatch(const T& eventArgs) { Dispatch(this, eventArgs); }

    // Calls the live handlers in order. The engine's destroyed-object error from a handler is
    // logged and the next handler runs; any other error ends the notification and reaches
    // the caller.
    void Dispatch(void* sender, const T& eventArgs) {
        std::vector<Handler> handlers;
        CallbackWithRemoveNotAlivedReferences([&](const std::shared_ptr<Reference>& entry) {
            handlers.push_back(entry->Handler());
            if (entry->IsHandleOnce()) RemoveEntry(entry);
            return false;
        });

        // Held locally: a handler may end this dispatcher's life.
        const std::shared_ptr<State> state = state_;
        ++state->dispatchingCount;
        for (const Handler& handler : handlers) {
            try {
                handler(sender, eventArgs);
            } catch (const host::MissingReferenceException& error) {
                Log().Debug(TextArg(error), std::span<const TextArg>());
            } catch (...) {
                state->dispatchingCount = 0;
                throw;
            }
        }
        // An error in a nested notification caught by an outer handler has already reset the
        // count; going below zero would make every later notification look idle.
        if (state->dispatchingCount > 0) --state->dispatchingCount;
    }

private:
    using List = std::vector<std::shared_ptr<Reference>>;
    struct State {
        std::int32_t dispatchingCount = 0;
    };

    // One logger per event-argument type, named after this dispatcher type.
    static ILogger& Log() { return Logger::Get<EventDispatcher>(); }

    // Walks a copy of the list, pruning dead entries from the live one and handing live ones
    // to `callback` until it answers true. Entries past that point are left as they are.
    template <class Callback>
    void CallbackWithRemoveNotAlivedReferences(Callback&& callback) {
        const std::shared_ptr<List> live = references_;
        const List copy = *live;
        for (const std::shared_ptr<Reference>& entry : copy) {
            if (!entry->IsAlive()) {
                RemoveEntry(*live, entry);
                continue;
            }
            if (callback(entry)) return;
        }
    }

    void RemoveEntry(const std::shared_ptr<Reference>& entry) { RemoveEntry(*references_, entry); }

    static void RemoveEntry(List& list, const std::shared_ptr<Reference>& entry) {
        const auto at = std::find(list.begin(), list.end(), entry);
        if (at != list.end()) list.erase(at);
    }

    std::shared_ptr<List> references_;
    std::shared_ptr<State> state_;
};

}  // namespace Pallex
