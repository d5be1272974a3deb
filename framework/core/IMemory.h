// String-keyed value stores. A key is present when it is in the store and contained when
// its value is also not the null reference. Reads cast to the asked type: a plain value
// only as exactly its own type, an object as the class it was stored as or a base of it.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/core/ErrorText.h"
#include "framework/core/Exceptions.h"
#include "framework/core/MemoryValue.h"

namespace Pallex {

// A key as callers pass it; a null text is refused by every operation.
class MemoryKey {
public:
    MemoryKey(const char* key) noexcept : isNull_(key == nullptr), key_(key ? key : "") {}  // NOLINT
    MemoryKey(std::string_view key) noexcept : isNull_(false), key_(key) {}                 // NOLINT
    MemoryKey(const std::string& key) noexcept : isNull_(false), key_(key) {}               // NOLINT

    // The key text; raises ArgumentNullException("key") for a null key.
    std::string_view Text() const {
        if (isNull_) throw ArgumentNullException("key");
        return key_;
    }

private:
    bool isNull_;
    std::string_view key_;
};

struct MemoryKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>()(key); }
};

using MemoryDictionary = std::unordered_map<std::string, MemoryValue, MemoryKeyHash, std::equal_to<>>;

class IMemory {
public:
    virtual ~IMemory() = default;

    template <class T>
    T Get(const MemoryKey& key) {
        return Get<T>(key, T());
    }

    // The stored value when the key is contained, else `defaultValue`; a value of another
    // type raises InvalidCastException.
    template <class T>
    T Get(const MemoryKey& key, T defaultValue) {
        const std::optional<MemoryValue> value = Find(key);
        if (!value || value->IsNull()) return defaultValue;
        std::optional<T> cast = value->template As<T>();
        if (!cast)
            throw InvalidCastException("Unable to cast object of type '" + TypeNameOf(value->Type()) +
                                       "' to type '" + TypeNameOf<T>() + "'.");
        return std::move(*cast);
    }

    // True with the value when the key is present and the value reads as T (a stored null
    // reads as any object handle); false with T's default otherwise. Never raises for a cast.
    template <class T>
    bool TryGet(const MemoryKey& key, T& value) {
        const std::optional<MemoryValue> stored = Find(key);
        if (stored) {
            if (std::optional<T> cast = stored->template As<T>()) {
                value = std::move(*cast);
                return true;
            }
        }
        value = T();
        return false;
    }

    template <class T>
    void Set(const MemoryKey& key, T value) {
        SetValue(key, MemoryValue::Of(std::move(value)));
    }

    virtual bool Contains(const MemoryKey& key) = 0;
    virtual bool ContainsKey(const MemoryKey& key) = 0;
    virtual void Remove(const MemoryKey& key) = 0;
    virtual void RemoveAll() = 0;

    // The stored value of a present key, nullopt for an absent one.
    virtual std::optional<MemoryValue> Find(const MemoryKey& key) = 0;
    // Replaces the entry of the key.
    virtual void SetValue(const MemoryKey& key, MemoryValue value) = 0;
};

}  // namespace Pallex
