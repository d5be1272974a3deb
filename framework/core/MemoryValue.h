// A type-erased value kept in a value store. Plain values (numbers, flags, strings,
// records) are copies that read back only as exactly their own type; objects are shared
// handles (std::shared_ptr) that read back as their own class or any base of it; the
// null reference is a value of its own that reads as any handle type. A MemoryValue is
// immutable, so copies share one holder.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace Pallex {

namespace memory_detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using Element = T;
};
}  // namespace memory_detail

class MemoryValue {
public:
    // The null reference.
    MemoryValue() = default;

    template <class T>
    static MemoryValue Of(T value) {
        using V = std::decay_t<T>;
        if constexpr (std::is_same_v<V, std::nullptr_t>) {
            return MemoryValue();
        } else if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>) {
            if (!value) return MemoryValue();
            return MemoryValue(std::make_shared<const PlainHolder<std::string>>(std::string(value)));
        } else if constexpr (memory_detail::IsSharedPtr<V>::value) {
            using E = typename memory_detail::IsSharedPtr<V>::Element;
            if (!value) return MemoryValue();
            return MemoryValue(std::make_shared<const ObjectHolder<std::remove_cv_t<E>>>(
                std::const_pointer_cast<std::remove_cv_t<E>>(std::move(value))));
        } else {
            static_assert(!std::is_pointer_v<V>, "store objects as std::shared_ptr, not raw pointers");
            return MemoryValue(std::make_shared<const PlainHolder<V>>(std::move(value)));
        }
    }

    bool IsNull() const noexcept { return !holder_; }
    // The type of the stored value or object; void for the null reference.
    const std::type_info& Type() const noexcept { return holder_ ? holder_->Type() : typeid(void); }

    // Reads the value as T under the store's cast rules; nullopt when the cast fails.
    template <class T>
    std::optional<T> As() const {
        if constexpr (memory_detail::IsSharedPtr<T>::value) {
            using E = std::remove_cv_t<typename memory_detail::IsSharedPtr<T>::Element>;
            if (!holder_) return T();
            if (!holder_->IsObject()) return std::nullopt;
            if (holder_->Type() == typeid(E)) return T(std::static_pointer_cast<E>(holder_->Object()));
            // Derived-to-base conversion of an object whose class is known only to the holder:
            // the holder throws its typed pointer and the handler for the base catches it.
            try {
                holder_->ThrowPointer();
            } catch (E* base) {
                return T(holder_->Object(), base);
            } catch (...) {
            }
            return std::nullopt;
        } else {
            if (!holder_ || holder_->IsObject() || holder_->Type() != typeid(T)) return std::nullopt;
            return static_cast<const PlainHolder<T>&>(*holder_).value;
        }
    }

private:
    struct Holder {
        virtual ~Holder() = default;
        virtual const std::type_info& Type() const noexcept = 0;
        virtual bool IsObject() const noexcept = 0;
        virtual std::shared_ptr<void> Object() const { return nullptr; }
        virtual void ThrowPointer() const {}
    };
    template <class V>
    struct PlainHolder final : Holder {
        explicit PlainHolder(V v) : value(std::move(v)) {}
        const std::type_info& Type() const noexcept override { return typeid(V); }
        bool IsObject() const noexcept override { return false; }
        V value;
    };
    template <class E>
    struct ObjectHolder final : Holder {
        explicit ObjectHolder(std::shared_ptr<E> o) : object(std::move(o)) {}
        const std::type_info& Type() const noexcept override { return typeid(E); }
        bool IsObject() const noexcept override { return true; }
        std::shared_ptr<void> Object() const override { return object; }
        void ThrowPointer() const override { throw object.get(); }
        std::shared_ptr<E> object;
    };

    explicit MemoryValue(std::shared_ptr<const Holder> holder) : holder_(std::move(holder)) {}

    std::shared_ptr<const Holder> holder_;
};

}  // namespace Pallex
