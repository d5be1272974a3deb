// A dictionary from a key to a list of values, keys in the order they were first added and
// values in the order they were added. Lists are shared objects: the multimap hands out and
// stores the lists themselves, so a list added from another multimap stays the same list.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/Exceptions.h"

namespace Wamelo::OpenApi::Client {

template <class TKey, class TValue>
class Multimap {
public:
    using ValueList = std::vector<TValue>;
    using ListPtr = std::shared_ptr<ValueList>;
    using Entry = std::pair<TKey, ListPtr>;
    using KeyEquality = std::function<bool(const TKey&, const TKey&)>;

    Multimap() = default;
    explicit Multimap(KeyEquality equality) : equality_(std::move(equality)) {}

    // Appends to the key's list; a missing key gets a new list.
    void Add(const TKey& key, TValue value) {
        if (Entry* entry = Find(key)) {
            entry->second->push_back(std::move(value));
            return;
        }
        if (!TryAdd(key, std::make_shared<ValueList>(ValueList{std::move(value)}))) {
            throw Pallex::InvalidOperationException("Could not add value to Multimap.");
        }
    }

    // Appends each value to the key's list; a missing key gets a copy of the values. Nothing for none.
    void Add(const TKey& key, const ValueList& values) {
        if (values.empty()) return;
        if (Entry* entry = Find(key)) {
            entry->second->insert(entry->second->end(), values.begin(), values.end());
            return;
        }
        if (!TryAdd(key, std::make_shared<ValueList>(values))) {
            throw Pallex::InvalidOperationException("Could not add values to Multimap.");
        }
    }

    // Stores the pair's list object itself; a key already present is an error, not a merge.
    void Add(const Entry& pair) {
        if (!TryAdd(pair.first, pair.second)) throw Pallex::InvalidOperationException("Could not add values to Multimap.");
    }

    // Stores every (key, list) of the other multimap, sharing its list objects. Stops at the first
    // key already present, keeping what was added before it.
    void Add(const Multimap& other) {
        for (const Entry& entry : other.entries_) {
            if (!TryAdd(entry.first, entry.second)) {
                throw Pallex::InvalidOperationException("Could not add values to Multimap.");
            }
        }
    }

    bool TryAdd(const TKey& key, ListPtr values) {
        if (Find(key) != nullptr || values == nullptr) return false;
        entries_.emplace_back(key, std::move(values));
        return true;
    }

    bool TryGetValue(const TKey& key, ListPtr& values) const {
        const Entry* entry = Find(key);
        values = entry != nullptr ? entry->second : nullptr;
        return entry != nullptr;
    }

    bool ContainsKey(const TKey& key) const { return Find(key) != nullptr; }

    // The stored list; a missing key raises KeyNotFoundException.
    ValueList& operator[](const TKey& key) const { return *Get(key); }

    ListPtr Get(const TKey& key) const {
        const Entry* entry = Find(key);
        if (entry == nullptr) throw Pallex::KeyNotFoundException("The given key was not present in the dictionary.");
        return entry->second;
    }

    // Stores the list under the key, replacing any list there.
    void Set(const TKey& key, ListPtr values) {
        if (Entry* entry = Find(key)) {
            entry->second = std::move(values);
        } else {
            entries_.emplace_back(key, std::move(values));
        }
    }

    bool Remove(const TKey& key) {
        ListPtr ignored;
        return TryRemove(key, ignored);
    }

    bool TryRemove(const TKey& key, ListPtr& values) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (Same(it->first, key)) {
                values = it->second;
                entries_.erase(it);
                return true;
            }
        }
        values = nullptr;
        return false;
    }

    void Clear() { entries_.clear(); }
    // The number of keys, not of values.
    std::size_t Count() const { return entries_.size(); }
    bool IsReadOnly() const { return false; }

    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        for (const Entry& entry : entries_) keys.push_back(entry.first);
        return keys;
    }
    std::vector<ListPtr> Values() const {
        std::vector<ListPtr> values;
        for (const Entry& entry : entries_) values.push_back(entry.second);
        return values;
    }

    // Copies the (key, list) pairs into the array from the index on.
    void CopyTo(std::vector<Entry>& array, std::size_t index) const {
        if (index > array.size() || array.size() - index < entries_.size()) {
            throw Pallex::ArgumentException("Destination array is not long enough to copy all the items in the collection.",
                                            "array");
        }
        std::copy(entries_.begin(), entries_.end(), array.begin() + static_cast<std::ptrdiff_t>(index));
    }

    // Pair membership and removal are not offered.
    bool Contains(const Entry&) const { throw Pallex::NotImplementedException(); }
    bool Remove(const Entry&) { throw Pallex::NotImplementedException(); }

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    bool Same(const TKey& a, const TKey& b) const { return equality_ ? equality_(a, b) : a == b; }

    Entry* Find(const TKey& key) {
        for (Entry& entry : entries_) {
            if (Same(entry.first, key)) return &entry;
        }
        return nullptr;
    }
    const Entry* Find(const TKey& key) const { return const_cast<Multimap*>(this)->Find(key); }

    KeyEquality equality_;
    std::vector<Entry> entries_;
};

using HeaderMultimap = Multimap<std::string, std::string>;

}  // namespace Wamelo::OpenApi::Client
