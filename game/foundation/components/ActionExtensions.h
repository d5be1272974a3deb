// Small operations on callbacks that may be absent.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "framework/core/Exceptions.h"

namespace Wamelo {

class ActionExtensions {
public:
    ActionExtensions() = delete;

    // Calls the action when it is present; answers whether it was.
    static bool NullSafeInvoke(const std::function<void()>& action) {
        if (!action) return false;
        action();
        return true;
    }
    template <class T>
    static bool NullSafeInvoke(const std::function<void(T)>& action, std::type_identity_t<T> arg) {
        if (!action) return false;
        action(std::forward<T>(arg));
        return true;
    }
    template <class T1, class T2>
    static bool NullSafeInvoke(const std::function<void(T1, T2)>& action, std::type_identity_t<T1> arg1,
                               std::type_identity_t<T2> arg2) {
        if (!action) return false;
        action(std::forward<T1>(arg1), std::forward<T2>(arg2));
        return true;
    }
    template <class T1, class T2, class T3>
    static bool NullSafeInvoke(const std::function<void(T1, T2, T3)>& action, std::type_identity_t<T1> arg1,
                               std::type_identity_t<T2> arg2, std::type_identity_t<T3> arg3) {
        if (!action) return false;
        action(std::forward<T1>(arg1), std::forward<T2>(arg2), std::forward<T3>(arg3));
        return true;
    }

    // An action that runs `addtional` first and then `self`; an absent `addtional` adds
    // nothing. `self` must be present (Pallex::ArgumentNullException).
    static std::function<void()> CombineFirst(std::function<void()> self, std::function<void()> addtional) {
        if (!self) throw Pallex::ArgumentNullException("self");
        if (!addtional) return self;
        return [self = std::move(self), addtional = std::move(addtional)] {
            addtional();
            self();
        };
    }
};

}  // namespace Wamelo
