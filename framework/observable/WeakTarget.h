// The object a weak registration is tied to. It is held weakly: the registration keeps it
// alive no longer than its owners do, and dies with it.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "host/engine/Object.h"
#include "host/engine/Ref.h"

namespace Pallex {

class WeakTarget {
public:
    // No target: a registration made with it holds its handler strongly.
    WeakTarget() noexcept = default;
    WeakTarget(std::nullptr_t) noexcept {}

    // An object owned through shared pointers: alive while any owner keeps it (and, for an
    // engine object, until the engine destroys it).
    template <class U>
    WeakTarget(const std::shared_ptr<U>& owner)  // NOLINT(google-explicit-constructor)
        : owner_(owner), present_(owner != nullptr) {
        if constexpr (std::is_base_of_v<host::Object, U>) {
            probe_ = [weak = std::weak_ptr<U>(owner)] {
                const auto object = weak.lock();
                return object && !object->IsDestroyed();
            };
        }
    }

    // An engine object: alive until the engine destroys it. A handle made from an object is
    // a target even once that object is gone (the registration is then dead at once); an
    // empty handle is no target.
    template <class U>
    WeakTarget(const host::Ref<U>& object)  // NOLINT(google-explicit-constructor)
        : probe_([object] { return static_cast<bool>(object); }), present_(object.InstanceId() != 0) {}

    // An engine object met through a plain pointer, such as a component binding itself.
    template <class U>
    requires std::derived_from<U, host::Object> WeakTarget(U* object)  // NOLINT(google-explicit-constructor)
        : WeakTarget(object != nullptr ? host::Ref<U>(object) : host::Ref<U>()) {}

    template <class U>
    WeakTarget(const std::weak_ptr<U>& owner)  // NOLINT(google-explicit-constructor)
        : owner_(owner), present_(!owner.expired()) {}

    // Whether a target was given at all.
    bool IsPresent() const noexcept { return present_; }

    bool IsAlive() const {
        if (!present_) return false;
        if (probe_) return probe_();
        return !owner_.expired();
    }

private:
    std::weak_ptr<const void> owner_;
    std::function<bool()> probe_;
    bool present_ = false;
};

}  // namespace Pallex
