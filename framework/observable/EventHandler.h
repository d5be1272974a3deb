// A handler of an event with argument type T: a callable of (sender, args) with an identity,
// so that the same handler can be found again to be replaced or removed.
//
// Identity: a handler made from a member function of an object equals every handler made
// from the same member function of the same object; a handler made from a free function
// equals every handler made from that function; a handler made from any other callable
// (a lambda, a function object) equals only its own copies. The default handler is absent
// and equals only another absent handler.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "framework/core/Exceptions.h"

namespace Pallex {

template <class T>
class WeakEventHandlerReference;

template <class T>
class EventHandler {
public:
    using Function = std::function<void(void* sender, const T& args)>;

    EventHandler() noexcept = default;
    EventHandler(std::nullptr_t) noexcept {}

    // From a callable taking (void* sender, const T& args) or just (const T& args).
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, EventHandler> &&
             !std::is_null_pointer_v<std::remove_cvref_t<F>> &&
             (std::is_invocable_v<std::decay_t<F>&, void*, const T&> ||
              std::is_invocable_v<std::decay_t<F>&, const T&>))
        EventHandler(F&& callable) {  // NOLINT(google-explicit-constructor): handlers are passed as lambdas
        using D = std::decay_t<F>;
        if constexpr (std::is_pointer_v<D> && std::is_function_v<std::remove_pointer_t<D>>) {
            if (callable == nullptr) return;
            SetIdentity(nullptr, static_cast<D>(callable));
        } else if constexpr (std::is_constructible_v<bool, const D&>) {
            if (!static_cast<bool>(callable)) return;  // an empty function object is an absent handler
        }
        callable_ = std::make_shared<const Function>(Adapt(D(std::forward<F>(callable))));
    }

    // From a member function of `receiver`, taking (void* sender, const T& args) or (const T& args).
    // The receiver must outlive the registration unless it is registered weakly with a target.
    template <class C, class Method>
    requires std::is_member_function_pointer_v<Method> EventHandler(C* receiver, Method method) {
        if (receiver == nullptr || method == nullptr) return;
        SetIdentity(receiver, method);
        callable_ = std::make_shared<const Function>([receiver, method](void* sender, const T& args) {
            if constexpr (std::is_invocable_v<Method, C*, void*, const T&>) {
                (receiver->*method)(sender, args);
            } else {
                (receiver->*method)(args);
            }
        });
    }

    explicit operator bool() const noexcept { return callable_ != nullptr; }

    void operator()(void* sender, const T& args) const {
        if (!callable_) throw NullReferenceException();
        (*callable_)(sender, args);
    }

    friend bool operator==(const EventHandler& a, const EventHandler& b) noexcept {
        if (!a.callable_ || !b.callable_) return !a.callable_ && !b.callable_;
        if (a.identity_.bound != b.identity_.bound) return false;
        if (!a.identity_.bound) return a.callable_ == b.callable_;
        return a.identity_.receiver == b.identity_.receiver && *a.identity_.type == *b.identity_.type &&
               a.identity_.bytes == b.identity_.bytes;
    }

private:
    friend class WeakEventHandlerReference<T>;

    // Which function on which receiver; unused (bound false) for handlers whose identity is
    // their callable object.
    struct Identity {
        bool bound = false;
        const void* receiver = nullptr;
        const std::type_info* type = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> bytes{};
    };

    EventHandler(std::shared_ptr<const Function> callable, const Identity& identity)
        : callable_(std::move(callable)), identity_(identity) {}

    template <class Fn>
    void SetIdentity(const void* receiver, Fn fn) {
        static_assert(sizeof(Fn) <= sizeof(Identity::bytes),
                      "function pointer too large for a handler identity");
        identity_.bound = true;
        identity_.receiver = receiver;
        identity_.type = &typeid(Fn);
        std::memcpy(identity_.bytes.data(), &fn, sizeof(Fn));
    }

    template <class D>
    static Function Adapt(D callable) {
        if constexpr (std::is_invocable_v<D&, void*, const T&>) {
            return Function(std::move(callable));
        } else {
            return [callable = std::move(callable)](void*, const T& args) mutable { callable(args); };
        }
    }

    std::shared_ptr<const Function> callable_;
    Identity identity_;
};

}  // namespace Pallex
