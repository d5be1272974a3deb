// The object a weak registration is tied to. It is held weakly: the registration keeps it
// alive no longer than its owners do, and dies with it.
#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace Pallex {

class WeakTarget {
public:
    // No target: a registration made with it holds its handler strongly.
    WeakTarget() noexcept = default;
    WeakTarget(std::nullptr_t) noexcept {}

    // An object owned through shared pointers: alive while any owner keeps it.
    template <class U>
    WeakTarget(const std::shared_ptr<U>& owner)  // NOLINT(google-explicit-constructor)
        : owner_(owner), present_(owner != nullptr) {}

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
