// Class-based enumerations: a closed set of named members, each a static object of a class
// derived from Enumeration (integer-valued) or ValuedEnumeration<T> (valued by any
// comparable type), which may carry data of its own and be marked as the type's default.
// A type lists its members, in declaration order, through a static Members() that answers
// pointers; All<T>() keeps those that are T, reads them once and caches the list (and the
// default) in the process-wide value store. Lookups may come from any thread.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/core/ErrorText.h"
#include "framework/core/Exceptions.h"
#include "framework/core/IMemory.h"

namespace Pallex {

class Enumeration {
public:
    static constexpr const char* EnumerationsCacheKey = "Pallex.Enumeration.ValuesCache";
    static constexpr const char* DefaultValueCacheKey = "Pallex.Enumeration.DefaultValueCache";

    Enumeration(int value, std::string name, bool isDefault = false)
        : value_(value), name_(std::move(name)), isDefault_(isDefault) {}
    virtual ~Enumeration() = default;

    int Value() const { return value_; }
    const std::string& Name() const { return name_; }
    bool IsDefault() const { return isDefault_; }
    operator int() const { return value_; }  // NOLINT(google-explicit-constructor)

    // Equal to `enumeration` or any of `moreEnumerations`, tested in that order; missing
    // entries are skipped.
    bool IsAnyOf(const Enumeration* enumeration,
                 std::initializer_list<const Enumeration*> moreEnumerations = {}) const;

    // Same value and same concrete type.
    virtual bool Equals(const Enumeration* that) const;
    virtual int GetHashCode() const { return value_; }
    virtual std::string ToString() const { return name_; }
    // 1 for a missing object; otherwise the order of the values (types are not compared).
    virtual int CompareTo(const Enumeration* that) const;

    friend bool operator==(const Enumeration& a, const Enumeration& b) { return a.Equals(&b); }

    template <class T>
    static std::shared_ptr<const std::vector<const T*>> All();
    template <class T>
    static const T* Default();
    template <class T>
    static std::vector<const T*> Of(const T* enumeration,
                                    std::initializer_list<const T*> moreEnumerations = {});

    // The first member, in order, that the predicate accepts; else defaultValue.
    template <class T>
    static const T* Parse(const std::function<bool(const T&)>& predicate, const T* defaultValue) {
        if (!predicate) throw ArgumentNullException("predicate");
        const auto members = All<T>();  // held: the list may be a fresh one, cached nowhere
        for (const T* member : *members) {
            if (predicate(*member)) return member;
        }
        return defaultValue;
    }

    template <class T>
    static const T* FromValue(int value) {
        return FromValue<T>(value, Default<T>());
    }
    template <class T>
    static const T* FromValue(int value, const T* defaultValue) {
        return Parse<T>([value](const T& m) { return m.Value() == value; }, defaultValue);
    }
    template <class T>
    static const T* FromValueStrictly(int value) {
        if (const T* found = FromValue<T>(value, nullptr)) return found;
        throw ArgumentException("Failed to parse " + TypeNameOf<T>() + ". The value was " +
                                std::to_string(value));
    }
    template <class T>
    static const T* FromName(const std::string& name) {
        return FromName<T>(name, Default<T>());
    }
    template <class T>
    static const T* FromName(const std::string& name, const T* defaultValue) {
        return Parse<T>([&name](const T& m) { return m.Name() == name; }, defaultValue);
    }
    template <class T>
    static const T* FromNameStrictly(const std::string& name) {
        if (const T* found = FromName<T>(name, nullptr)) return found;
        throw ArgumentException("Failed to parse " + TypeNameOf<T>() + ". The name was " + name);
    }

private:
    // The process-wide store (nullptr when it is not available: lookups then compute
    // without caching), and the member-list or default store kept in it under a key.
    static std::shared_ptr<IMemory> ApplicationStore();
    static std::shared_ptr<IMemory> Cache(IMemory* application, const char* cacheKey);
    // One re-entrant lock for both caches: concurrent first lookups fill one entry.
    static std::recursive_mutex& FillLock();

    template <class T>
    static std::shared_ptr<const std::vector<const T*>> AllLocked(IMemory* application);

    struct DefaultEntry {
        const Enumeration* member;
    };

    template <class T>
    static std::shared_ptr<const std::vector<const T*>> Compute() {
        auto list = std::make_shared<std::vector<const T*>>();
        for (const auto* candidate : T::Members()) {
            if (candidate == nullptr) continue;
            // Only members of exactly this type count: entries of other types are skipped.
            if (typeid(*candidate) != typeid(T)) continue;
            list->push_back(static_cast<const T*>(static_cast<const Enumeration*>(candidate)));
        }
        return list;
    }

    int value_;
    std::string name_;
    bool isDefault_;
};

template <class T>
std::shared_ptr<const std::vector<const T*>> Enumeration::All() {
    static_assert(std::is_base_of_v<Enumeration, T>, "All<T> needs an enumeration type");
    // Obtained before the lock: the first request may wait for the main thread.
    const std::shared_ptr<IMemory> application = ApplicationStore();
    std::lock_guard guard(FillLock());
    return AllLocked<T>(application.get());
}

template <class T>
std::shared_ptr<const std::vector<const T*>> Enumeration::AllLocked(IMemory* application) {
    const std::shared_ptr<IMemory> store = Cache(application, EnumerationsCacheKey);
    if (!store) return Compute<T>();
    const std::string key = TypeNameOf<T>();
    std::shared_ptr<const std::vector<const T*>> list;
    if (!store->TryGet(key, list) || !list) {
        list = Compute<T>();
        store->Set(key, list);
    }
    return list;
}

template <class T>
const T* Enumeration::Default() {
    static_assert(std::is_base_of_v<Enumeration, T>, "Default<T> needs an enumeration type");
    const std::shared_ptr<IMemory> application = ApplicationStore();
    std::lock_guard guard(FillLock());
    // Filling a default fills the member list first.
    const auto members = AllLocked<T>(application.get());
    const std::shared_ptr<IMemory> store = Cache(application.get(), DefaultValueCacheKey);
    const std::string key = TypeNameOf<T>();
    DefaultEntry entry{nullptr};
    if (store && store->TryGet(key, entry)) return static_cast<const T*>(entry.member);
    for (const T* member : *members) {
        if (member->IsDefault()) {
            entry.member = member;
            break;
        }
    }
    if (store) store->Set(key, entry);
    return static_cast<const T*>(entry.member);
}

template <class T>
std::vector<const T*> Enumeration::Of(const T* enumeration,
                                      std::initializer_list<const T*> moreEnumerations) {
    std::vector<const T*> list;
    const auto addUnique = [&list](const T* item) {
        for (const T* present : list) {
            if (present == item || (present != nullptr && present->Equals(item))) return;
        }
        list.push_back(item);
    };
    addUnique(enumeration);
    for (const T* more : moreEnumerations) addUnique(more);
    return list;
}

// An enumeration valued by any comparable type; its integer value is the hash of the value.
template <class TValue>
class ValuedEnumeration : public Enumeration {
public:
    ValuedEnumeration(TValue value, std::string name, bool isDefault = false)
        : Enumeration(static_cast<int>(std::hash<TValue>()(value)), std::move(name), isDefault),
          value_(std::move(value)) {}

    const TValue& Value() const { return value_; }
    void SetValue(TValue value) { value_ = std::move(value); }

    bool Equals(const Enumeration* that) const override {
        if (that == this) return true;
        const auto* other = dynamic_cast<const ValuedEnumeration<TValue>*>(that);
        return other != nullptr && typeid(*other) == typeid(*this) && value_ == other->value_;
    }
    int GetHashCode() const override { return static_cast<int>(std::hash<TValue>()(value_)); }
    int CompareTo(const Enumeration* that) const override {
        if (that == this) return 0;
        const auto* other = dynamic_cast<const ValuedEnumeration<TValue>*>(that);
        if (other == nullptr) return 1;
        if (value_ < other->value_) return -1;
        if (other->value_ < value_) return 1;
        return 0;
    }

    // Lookups by the member's own value.
    template <class T>
    static const T* FromValue(const TValue& value) {
        return FromValue<T>(value, Enumeration::Default<T>());
    }
    template <class T>
    static const T* FromValue(const TValue& value, const T* defaultValue) {
        return FromValue<T>(value, defaultValue, [](const TValue& a, const TValue& b) { return a == b; });
    }
    template <class T>
    static const T* FromValue(const TValue& value, const T* defaultValue,
                              const std::function<bool(const TValue&, const TValue&)>& equalityComparer) {
        return Enumeration::Parse<T>([&](const T& m) { return equalityComparer(m.Value(), value); },
                                     defaultValue);
    }
    template <class T>
    static const T* FromValueStrictly(const TValue& value) {
        return FromValueStrictly<T>(value, [](const TValue& a, const TValue& b) { return a == b; });
    }
    template <class T>
    static const T* FromValueStrictly(
        const TValue& value, const std::function<bool(const TValue&, const TValue&)>& equalityComparer) {
        if (const T* found = FromValue<T>(value, nullptr, equalityComparer)) return found;
        throw ArgumentException("Failed to parse " + TypeNameOf<T>() + ". The value was " + TextOf(value));
    }

private:
    static std::string TextOf(const TValue& value) {
        if constexpr (std::is_convertible_v<const TValue&, std::string>) {
            return std::string(value);
        } else {
            return std::to_string(value);
        }
    }

    TValue value_;
};

}  // namespace Pallex
