// What an observable dictionary tells its handlers: the kind of change, the keys it concerns
// and, when the dictionary keeps them, a snapshot of its pairs from before the change.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "framework/core/Exceptions.h"

namespace Pallex {

// Packs one dictionary change into a value that is read through const accessors. The constructor
// that sets the fields is private, so a change is built through the named factories, which fix the
// kind and move the key list and optional snapshot into place. The kind then decides how the rest
// reads: ForceUpdate and Edit carry no keys and count as -1, while Update, Add and Remove count
// the keys they were given. The snapshot does not depend on the kind, so any change may come
// without one.
enum class DictionaryChangedEventKind : std::int32_t {
    ForceUpdate = 0,
    Update = 1,
    Add = 2,
    Remove = 3,
    Edit = 4,
};

template <class TKey, class TValue>
class DictionaryChangedEventArgs {
public:
    using Map = std::map<TKey, TValue>;

    static DictionaryChangedEventArgs ForceUpdate(std::optional<Map> oldValue) {
        return {DictionaryChangedEventKind::ForceUpdate, {}, std::move(oldValue)};
    }
    static DictionaryChangedEventArgs Edit(std::optional<Map> oldValue) {
        return {DictionaryChangedEventKind::Edit, {}, std::move(oldValue)};
    }
    static DictionaryChangedEventArgs Update(const TKey& key, std::optional<Map> oldValue) {
        // The inner braces build a list holding just this key, so Count() gives 1.
        return {DictionaryChangedEventKind::Update, {key}, std::move(oldValue)};
    }
    static DictionaryChangedEventArgs Update(std::vector<TKey> keys, std::optional<Map> oldValue) {
        return {DictionaryChangedEventKind::Update, std::move(keys), std::move(oldValue)};
    }
    static DictionaryChangedEventArgs Add(const TKey& key, std::optional<Map> oldValue) {
        return {DictionaryChangedEventKind::Add, {key}, std::move(oldValue)};
    }
    static DictionaryChangedEventArgs Add(std::vector<TKey> keys, std::optional<Map> oldValue) {
        return {DictionaryChangedEventKind::Add, std::move(keys), std::move(oldValue)};
    }
    static DictionaryChangedEventArgs Remove(const TKey& key, std::optional<Map> oldValue) {
        return {DictionaryChangedEventKind::Remove, {key}, std::move(oldValue)};
    }
    static DictionaryChangedEventArgs Remove(std::vector<TKey> keys, std::optional<Map> oldValue) {
        return {DictionaryChangedEventKind::Remove, std::move(keys), std::move(oldValue)};
    }

    DictionaryChangedEventKind Kind() const noexcept { return kind_; }
    // The keys concerned, in the order the change met them; empty for ForceUpdate and Edit.
    const std::vector<TKey>& Keys() const noexcept { return keys_; }

    // -1 for ForceUpdate and Edit, else the number of keys.
    std::int32_t Count() const noexcept {
        // -1 keeps "no particular keys" apart from 0, which results when a key-list factory is
        // passed an empty vector; two keys give 2.
        if (kind_ == DictionaryChangedEventKind::ForceUpdate || kind_ == DictionaryChangedEventKind::Edit)
            return -1;
        return static_cast<std::int32_t>(keys_.size());
    }

    const Map& OldValue() const {
        // Only an absent snapshot throws; one taken of an empty dictionary is present and comes
        // back as an empty map. The reference points into this object, so copy the map to keep it
        // longer.
        if (!oldValue_) {
            throw InvalidOperationException(
                "Missing OldValue. Did you set BindableDictionary`1 OldValueEnabled to true?");
        }
        return *oldValue_;
    }

    template <class... More>
    requires(std::is_convertible_v<More, DictionaryChangedEventKind>&&...) bool KindIsAnyOf(
        DictionaryChangedEventKind kind, More... moreKinds) const noexcept {
        // With no extra kinds the fold over the empty pack is false, which leaves the first
        // comparison to decide.
        return kind_ == kind || ((kind_ == moreKinds) || ...);
    }

private:
    DictionaryChangedEventArgs(DictionaryChangedEventKind kind, std::vector<TKey> keys,
                               std::optional<Map> oldValue)
        : oldValue_(std::move(oldValue)), kind_(kind), keys_(std::move(keys)) {}

    std::optional<Map> oldValue_;
    DictionaryChangedEventKind kind_;
    std::vector<TKey> keys_;
};

}  // namespace Pallex
