// What an observable value tells its handlers: a change (old and new value) or a requested
// notification of the current value.
#pragma once

#include <cstdint>
#include <utility>

namespace Pallex {

enum class PropertyChangedEventKind : std::int32_t {
    ForceUpdate = 0,
    Update = 1,
};

template <class T>
class PropertyChangedEventArgs {
public:
    static PropertyChangedEventArgs ForceUpdate(T value) {
        T old = value;
        return PropertyChangedEventArgs(PropertyChangedEventKind::ForceUpdate, std::move(old),
                                        std::move(value));
    }
    static PropertyChangedEventArgs Update(T oldValue, T newValue) {
        return PropertyChangedEventArgs(PropertyChangedEventKind::Update, std::move(oldValue),
                                        std::move(newValue));
    }

    PropertyChangedEventKind Kind() const noexcept { return kind_; }
    const T& OldValue() const noexcept { return oldValue_; }
    const T& NewValue() const noexcept { return newValue_; }

private:
    PropertyChangedEventArgs(PropertyChangedEventKind kind, T oldValue, T newValue)
        : kind_(kind), oldValue_(std::move(oldValue)), newValue_(std::move(newValue)) {}

    PropertyChangedEventKind kind_;
    T oldValue_;
    T newValue_;
};

}  // namespace Pallex
