// Weak handle to an engine object. Code keeps these instead of raw pointers: a handle
// answers "missing" once its object is destroyed, so nothing dangles when a callback or
// continuation runs after its screen is gone.
#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "host/core/Errors.h"
#include "host/engine/Object.h"

namespace host {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: a null handle reads naturally as nullptr
    explicit Ref(T* object) {
        if (object != nullptr) {
            life_ = static_cast<const Object*>(object)->Life();
            ptr_ = object;
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : life_(other.life_), ptr_(other.ptr_) {}  // NOLINT: upcast

    // Null when empty or once the object is destroyed. While Destroy is pending and during
    // its OnDisable and OnDestroy calls the handle still reaches it.
    T* Get() const noexcept {
        if (!life_ || life_->object == nullptr) return nullptr;
        return ptr_;
    }
    explicit operator bool() const noexcept { return Get() != nullptr; }
    bool IsMissing() const noexcept { return Get() == nullptr; }

    // Reaching through a missing handle raises MissingReferenceException naming the type.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    // The id of the object this handle was made from, also after it is gone; 0 when empty.
    int InstanceId() const noexcept { return life_ ? life_->instanceId : 0; }

    // Handle of another type to the same object; empty when the object is not a U.
    template <class U>
    Ref<U> As() const {
        Ref<U> result;
        if (T* object = Get()) {
            if (U* cast = dynamic_cast<U*>(object)) {
                result.life_ = life_;
                result.ptr_ = cast;
            }
        }
        return result;
    }

    void Reset() noexcept {
        life_.reset();
        ptr_ = nullptr;
    }

    // Identity: two handles are equal when they were made from the same object.
    template <class U>
    bool operator==(const Ref<U>& other) const noexcept {
        return life_ == other.life_;
    }
    // A handle compares equal to nullptr when it is empty or its object is missing.
    bool operator==(std::nullptr_t) const noexcept { return Get() == nullptr; }

    std::size_t Hash() const noexcept { return std::hash<const void*>{}(life_.get()); }

private:
    template <class U>
    friend class Ref;

    // The live case is a load and a test, kept inline; the raising is out of line.
    T* Checked() const {
        if (T* object = Get()) [[likely]]
            return object;
        RaiseMissing();
    }
    [[noreturn, gnu::noinline, gnu::cold]] void RaiseMissing() const {
        if (!life_) {
            throw MissingReferenceException("The variable of type '" + detail::ShortTypeName(typeid(T)) +
                                            "' has not been assigned.");
        }
        throw MissingReferenceException("The object of type '" + life_->typeName +
                                        "' has been destroyed but you are still trying to access it.");
    }

    std::shared_ptr<detail::ObjectLife> life_;
    T* ptr_ = nullptr;
};

// True when the handle is empty or its object has been destroyed.
template <class T>
bool IsMissing(const Ref<T>& ref) noexcept {
    return ref.IsMissing();
}

}  // namespace host

template <class T>
struct std::hash<host::Ref<T>> {
    std::size_t operator()(const host::Ref<T>& ref) const noexcept { return ref.Hash(); }
};
