// A dictionary that enumerates its entries in the order they were added; setting a key
// that is held replaces its value in place. Keys compare with a key-equality and hash of
// the caller's choice (exact by default).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Pallex {

template <class TKey, class TValue, class Hash = std::hash<TKey>, class Equal = std::equal_to<TKey>>
class OrderedDictionary {
public:
    using Entry = std::pair<TKey, TValue>;
    using key_type = TKey;
    using mapped_type = TValue;

    OrderedDictionary() = default;
    OrderedDictionary(std::initializer_list<Entry> entries) {
        for (const Entry& entry : entries) Set(entry.first, entry.second);
    }
    // The entries of another dictionary, in its order; with a looser key equality, a later
    // key that now equals an earlier one replaces its value.
    template <class H, class E>
    explicit OrderedDictionary(const OrderedDictionary<TKey, TValue, H, E>& other) {
        for (const auto& [key, value] : other) Set(key, value);
    }

    void Reserve(std::size_t count) {
        entries_.reserve(count);
        index_.reserve(count);
    }

    void Set(const TKey& key, TValue value) {
        const auto found = index_.find(key);
        if (found != index_.end()) {
            entries_[found->second].second = std::move(value);
            return;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
    }

    // The value of the key, or nullptr.
    const TValue* Find(const TKey& key) const {
        const auto found = index_.find(key);
        return found == index_.end() ? nullptr : &entries_[found->second].second;
    }
    TValue* Find(const TKey& key) {
        const auto found = index_.find(key);
        return found == index_.end() ? nullptr : &entries_[found->second].second;
    }
    bool ContainsKey(const TKey& key) const { return index_.count(key) != 0; }

    // Whether the key was held; the others keep their order.
    bool Remove(const TKey& key) {
        const auto found = index_.find(key);
        if (found == index_.end()) return false;
        const std::size_t at = found->second;
        index_.erase(found);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        for (auto& [k, i] : index_) {
            if (i > at) --i;
        }
        return true;
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }

    std::size_t Count() const noexcept { return entries_.size(); }
    bool Empty() const noexcept { return entries_.empty(); }
    auto begin() const noexcept { return entries_.begin(); }
    auto end() const noexcept { return entries_.end(); }

    // Same entries in the same order.
    friend bool operator==(const OrderedDictionary& a, const OrderedDictionary& b) { return a.entries_ == b.entries_; }

private:
    std::vector<Entry> entries_;
    std::unordered_map<TKey, std::size_t, Hash, Equal> index_;
};

}  // namespace Pallex
