// An observable keyed map: every change tests the notification rules, may take a snapshot
// of the pairs as they were, changes the map and then sends at most one event naming the
// kind of change and the keys concerned. Caller code that runs over the map (updaters,
// editors) runs inside an edit section, during which the map refuses other changes and
// sends nothing. Pairs are kept and visited in key order. Main thread only.
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/ErrorText.h"
#include "framework/core/Exceptions.h"
#include "framework/observable/BindableRules.h"
#include "framework/observable/DictionaryChangedEventArgs.h"
#include "framework/observable/EventDispatcher.h"
#include "framework/observable/ValueTraits.h"
#include "framework/observable/WeakTarget.h"
#include "framework/observable/detail/BindableCollection.h"
#include "framework/observable/detail/Callbacks.h"
#include "framework/observable/detail/Untyped.h"

namespace Pallex {

namespace detail {

// A live read-only view of a map's keys or values. It keeps the map it was taken from, so
// after the dictionary's contents are replaced by Edit it still shows the old ones.
template <class Map, bool OfKeys>
class MapView {
public:
    using value_type = std::conditional_t<OfKeys, typename Map::key_type, typename Map::mapped_type>;

    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = MapView::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = const value_type&;

        iterator() = default;
        explicit iterator(typename Map::const_iterator at) : at_(at) {}
        reference operator*() const {
            if constexpr (OfKeys) {
                return at_->first;
            } else {
                return at_->second;
            }
        }
        pointer operator->() const { return &**this; }
        iterator& operator++() {
            ++at_;
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++at_;
            return before;
        }
        friend bool operator==(const iterator&, const iterator&) = default;

    private:
        typename Map::const_iterator at_;
    };

    explicit MapView(std::shared_ptr<const Map> map) : map_(std::move(map)) {}
    iterator begin() const { return iterator(map_->begin()); }
    iterator end() const { return iterator(map_->end()); }
    std::size_t size() const { return map_->size(); }
    bool empty() const { return map_->empty(); }

private:
    std::shared_ptr<const Map> map_;
};

}  // namespace detail

template <class TKey, class TValue>
class BindableDictionary : public detail::BindableCollection<BindableDictionary<TKey, TValue>,
                                                             DictionaryChangedEventArgs<TKey, TValue>, TValue> {
    using Base = detail::BindableCollection<BindableDictionary<TKey, TValue>,
                                            DictionaryChangedEventArgs<TKey, TValue>, TValue>;

public:
    using Map = std::map<TKey, TValue>;
    using EventArgs = DictionaryChangedEventArgs<TKey, TValue>;
    using typename Base::ChangesPolicy;
    using typename Base::EditType;
    using typename Base::Handler;
    using Match = std::function<bool(const TKey& key, const TValue& value)>;
    using Iterator = std::function<void(const TKey& key, const TValue& value)>;
    using KeyCollection = detail::MapView<Map, true>;
    using ValueCollection = detail::MapView<Map, false>;
    using const_iterator = typename Map::const_iterator;

    BindableDictionary() : BindableDictionary(BindableRules::NotAllowCallStackChanging, false) {}
    explicit BindableDictionary(BindableRules rule) : BindableDictionary(rule, false) {}
    explicit BindableDictionary(bool oldValueEnabled)
        : BindableDictionary(BindableRules::NotAllowCallStackChanging, oldValueEnabled) {}
    BindableDictionary(BindableRules rule, bool oldValueEnabled)
        : Base(rule, oldValueEnabled), entries_(std::make_shared<Map>()) {}

    // Holds the pairs of `dictionary` (any range of key-value pairs).
    template <class Pairs>
    requires(
        !std::is_same_v<std::remove_cvref_t<Pairs>, BindableDictionary> &&
        std::ranges::input_range<
            Pairs>) explicit BindableDictionary(const Pairs& dictionary,
                                                BindableRules rule = BindableRules::NotAllowCallStackChanging,
                                                bool oldValueEnabled = false)
        : BindableDictionary(rule, oldValueEnabled) {
        for (const auto& [key, value] : dictionary) entries_->emplace(key, value);
    }
    template <class Pairs>
    requires(!std::is_same_v<std::remove_cvref_t<Pairs>, BindableDictionary> &&
             std::ranges::input_range<Pairs>)
        BindableDictionary(const Pairs& dictionary, bool oldValueEnabled)
        : BindableDictionary(dictionary, BindableRules::NotAllowCallStackChanging, oldValueEnabled) {}

    // A copy shares `that`'s handlers: a handler bound to either afterwards is bound to both.
    BindableDictionary(const BindableDictionary& that) : BindableDictionary(that, true, false) {}
    BindableDictionary(const BindableDictionary& that, bool withTakeOverHandler)
        : BindableDictionary(that, withTakeOverHandler, false) {}
    // With `withCopyItem` the values that can clone themselves are cloned.
    BindableDictionary(const BindableDictionary& that, bool withTakeOverHandler, bool withCopyItem)
        : Base(that, withTakeOverHandler),
          entries_(std::make_shared<Map>(withCopyItem ? that.ResolveCurrentEntries() : *that.entries_)) {}

    BindableDictionary& operator=(const BindableDictionary&) = delete;

    using Base::Editting;
    using Base::OldValueEnabled;
    using Base::Rule;

    // --- Reads; none of them notifies.

    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(entries_->size()); }
    bool IsEmpty() const noexcept { return Count() <= 0; }

    // KeyNotFoundException for a key that is not held.
    const TValue& operator[](const TKey& key) const {
        ValidateContainsKey(key);
        return entries_->find(key)->second;
    }

    bool ContainsKey(const TKey& key) const {
        ValidateNotNullKey(key);
        return entries_->contains(key);
    }

    bool ContainsValue(const TValue& value) const {
        for (const auto& entry : *entries_) {
            if (detail::ValuesEqual(entry.second, value)) return true;
        }
        return false;
    }

    // The store's own lookup: no check of the dictionary's own.
    bool TryGetValue(const TKey& key, TValue& value) const {
        ValidateNotNullKey(key);
        const auto at = entries_->find(key);
        if (at == entries_->end()) return false;
        value = at->second;
        return true;
    }

    // The key is held and its value equals the pair's.
    bool Contains(const std::pair<const TKey, TValue>& pair) const {
        const auto at = entries_->find(pair.first);
        return at != entries_->end() && detail::ValuesEqual(at->second, pair.second);
    }

    KeyCollection Keys() const { return KeyCollection(entries_); }
    ValueCollection Values() const { return ValueCollection(entries_); }
    const_iterator begin() const { return entries_->cbegin(); }
    const_iterator end() const { return entries_->cend(); }

    // Calls `iterator` for each pair of a fresh snapshot, so it may change the dictionary.
    void ForEach(const Iterator& iterator) {
        if (!iterator) throw ArgumentNullException("iterator");
        const Map snapshot = ResolveCurrentEntries();
        for (const auto& [key, value] : snapshot) iterator(key, value);
    }

    Map Filter(const Match& match) {
        if (!match) throw ArgumentNullException("match");
        Map kept;
        ForEach([&](const TKey& key, const TValue& value) {
            if (match(key, value)) kept.emplace(key, value);
        });
        return kept;
    }

    std::vector<TKey> MatchKeys(const Match& match) {
        if (!match) throw ArgumentNullException("match");
        std::vector<TKey> keys;
        for (const auto& entry : Filter(match)) keys.push_back(entry.first);
        return keys;
    }

    // --- Changes; each sends at most one event, with this dictionary as the sender.

    // The same as a store write: Update for a held key, Add for a new one.
    void Set(const TKey& key, TValue value) { SetEntry(key, std::move(value)); }

    // ArgumentException when the key is already held.
    void Add(const TKey& key, TValue value) {
        ValidateNotNullKey(key);
        ValidateCallStackChanging();
        ValidateNotEditting();
        auto oldValue = ResolveCurrentEntriesIfNeeded();
        if (entries_->contains(key)) throw DuplicateKey();
        entries_->emplace(key, std::move(value));
        if (IsDispatchable()) Dispatch(EventArgs::Add(key, std::move(oldValue)));
    }

    // Adds every pair of `dictionary` in its order. A key already held fails at that pair:
    // the pairs before it stay added and nothing is sent.
    template <class Pairs>
    requires std::ranges::input_range<Pairs>
    void Add(const Pairs& dictionary) {
        ValidateCallStackChanging();
        ValidateNotEditting();
        auto oldValue = ResolveCurrentEntriesIfNeeded();
        std::vector<TKey> keys;
        for (const auto& entry : dictionary) keys.push_back(entry.first);
        for (const auto& [key, value] : dictionary) {
            ValidateNotNullKey(key);
            if (entries_->contains(key)) throw DuplicateKey();
            entries_->emplace(key, value);
        }
        if (!keys.empty() && IsDispatchable()) Dispatch(EventArgs::Add(std::move(keys), std::move(oldValue)));
    }

    // Replaces the value of a held key; KeyNotFoundException otherwise.
    void Update(const TKey& key, TValue value) {
        ValidateCallStackChanging();
        ValidateNotEditting();
        const TValue before = ResolveCurrentValue(key);
        auto oldValue = ResolveCurrentEntriesIfNeeded();
        entries_->insert_or_assign(key, value);
        if (!AreDifferByChangesPolicy(before, value)) return;
        if (IsDispatchable()) Dispatch(EventArgs::Update(key, std::move(oldValue)));
    }

    // `updater` takes the value (a clone when it can clone itself) and either answers the new
    // value or changes the one it is given in place. It runs inside an edit section.
    template <class Updater>
    requires std::is_invocable_v<Updater&, TValue&>
    void Update(const TKey& heldKey, Updater updater) {
        // Copied: the updater may replace the store that `heldKey` was read from.
        const TKey key = heldKey;
        ValidateCallStackChanging();
        ValidateNotEditting();
        TValue forUpdate = ResolveCurrentValue(key);
        auto oldValue = ResolveCurrentEntriesIfNeeded();
        const TValue before = entries_->at(key);
        const bool changed = EditSection(EditType::Update, [&] {
            TValue after = Apply(updater, forUpdate);
            entries_->insert_or_assign(key, after);
            return AreDifferByChangesPolicy(before, after);
        });
        if (changed && IsDispatchable()) Dispatch(EventArgs::Update(key, std::move(oldValue)));
    }

    // Stores `updater(value)` for every pair that `match` accepts; the event names the keys
    // whose value the changes policy counts as changed.
    void UpdateAll(const Match& match, const std::function<TValue(const TValue&)>& updater) {
        if (!match) throw ArgumentNullException("match");
        if (!updater) throw ArgumentNullException("updater");
        ValidateCallStackChanging();
        ValidateNotEditting();
        auto oldValue = ResolveCurrentEntriesIfNeeded();
        std::vector<TKey> changedKeys;
        const bool changed = EditSection(EditType::Update, [&] {
            changedKeys = MatchKeys([&](const TKey& key, const TValue& value) {
                if (!match(key, value)) return false;
                TValue after = updater(value);
                entries_->insert_or_assign(key, after);
                return AreDifferByChangesPolicy(value, after);
            });
            return !changedKeys.empty();
        });
        if (changed && IsDispatchable())
            Dispatch(EventArgs::Update(std::move(changedKeys), std::move(oldValue)));
    }

    // `editor` gets a snapshot of the pairs and either answers the new contents (a map, or an
    // optional map where nullopt means it answered nothing) or changes the snapshot in place.
    template <class Editor>
    requires std::is_invocable_v<Editor&, Map&>
    void Edit(Editor editor) {
        if (detail::IsAbsentFunction(editor)) throw ArgumentNullException("editor");
        EditWith([&](Map& forEdit) -> std::optional<Map> {
            using Result = std::invoke_result_t<Editor&, Map&>;
            if constexpr (std::is_void_v<Result>) {
                editor(forEdit);
                return std::move(forEdit);
            } else if constexpr (detail::IsOptional<std::remove_cvref_t<Result>>::value) {
                auto answer = editor(forEdit);
                if (!answer) return std::nullopt;
                return Map(answer->begin(), answer->end());
            } else {
                auto answer = editor(forEdit);
                return Map(std::ranges::begin(answer), std::ranges::end(answer));
            }
        });
    }

    // The pairs of `alternate` become the contents.
    void Edit(const Map& alternate) {
        EditWith([&](Map&) -> std::optional<Map> { return alternate; });
    }

    // Notifies without changing anything.
    void ForceUpdate() {
        ValidateCallStackChanging();
        ValidateNotEditting();
        if (!IsDispatchable()) return;
        auto oldValue = ResolveCurrentEntriesIfNeeded();
        Dispatch(EventArgs::ForceUpdate(std::move(oldValue)));
    }

    // Removes `key` and each of `moreKeys`; answers whether any was held.
    template <class... More>
    requires(std::is_convertible_v<const More&, const TKey&>&&...) bool Remove(const TKey& key,
                                                                               const More&... moreKeys) {
        ValidateNotNullKey(key);
        ValidateCallStackChanging();
        ValidateNotEditting();
        auto oldValue = ResolveCurrentEntriesIfNeeded();
        // Copied first: the keys given may be the very keys the pairs hold.
        const std::vector<TKey> keys{key, static_cast<const TKey&>(moreKeys)...};
        std::vector<TKey> removed;
        for (const TKey& each : keys) {
            ValidateNotNullKey(each);
            if (entries_->erase(each) > 0) removed.push_back(each);
        }
        if (removed.empty()) return false;
        if (IsDispatchable()) Dispatch(EventArgs::Remove(std::move(removed), std::move(oldValue)));
        return true;
    }

    // The typed collection's removal: by the pair's key; its value is not compared.
    bool Remove(const std::pair<const TKey, TValue>& pair) { return Remove(pair.first); }

    // Removes the pairs that `match` accepts, walking a snapshot; no edit section runs, so
    // `match` may change the dictionary (an ordinary change with its own event).
    bool Remove(const Match& match) {
        ValidateCallStackChanging();
        ValidateNotEditting();
        auto oldValue = ResolveCurrentEntriesIfNeeded();
        std::vector<TKey> removed = MatchKeys([&](const TKey& key, const TValue& value) {
            if (!detail::CallPresent(match, key, value)) return false;
            return entries_->erase(key) > 0;
        });
        if (removed.empty()) return false;
        if (IsDispatchable()) Dispatch(EventArgs::Remove(std::move(removed), std::move(oldValue)));
        return true;
    }

    void Clear() {
        ValidateCallStackChanging();
        ValidateNotEditting();
        auto oldValue = ResolveCurrentEntriesIfNeeded();
        std::vector<TKey> keys;
        for (const auto& entry : *entries_) keys.push_back(entry.first);
        entries_->clear();
        if (!keys.empty() && IsDispatchable())
            Dispatch(EventArgs::Remove(std::move(keys), std::move(oldValue)));
    }

    // --- Handlers: the rest are the shared ones.

    void UnBind(const Handler& handler) { Base::RemoveHandler(handler); }

    // --- Untyped access, for code that handles dictionaries of any key and value types.
    // Keys and values are std::any; an empty one (or one holding nullptr) is absent.
    class UntypedDictionary {
    public:
        explicit UntypedDictionary(BindableDictionary& dictionary) : dictionary_(dictionary) {}

        // KeyNotFoundException for a key that is not held.
        std::any Get(const std::any& key) const { return detail::ToAny(dictionary_[KeyOf(key)]); }
        void Set(const std::any& key, const std::any& value) {
            const TKey typedKey = KeyOf(key);
            dictionary_.SetEntry(typedKey, ValueOf(value));
        }
        bool Contains(const std::any& key) const { return dictionary_.ContainsKey(KeyOf(key)); }
        void Add(const std::any& key, const std::any& value) {
            const TKey typedKey = KeyOf(key);
            dictionary_.Add(typedKey, ValueOf(value));
        }
        void Remove(const std::any& key) { dictionary_.Remove(KeyOf(key)); }
        void Clear() { dictionary_.Clear(); }
        std::int32_t Count() const { return dictionary_.Count(); }

        std::vector<std::any> Keys() const {
            std::vector<std::any> keys;
            for (const TKey& key : dictionary_.Keys()) keys.push_back(detail::ToAny(key));
            return keys;
        }
        std::vector<std::any> Values() const {
            std::vector<std::any> values;
            for (const TValue& value : dictionary_.Values()) values.push_back(detail::ToAny(value));
            return values;
        }

        bool IsReadOnly() const { return false; }
        bool IsFixedSize() const { return false; }
        bool IsSynchronized() const { return false; }
        const BindableDictionary& SyncRoot() const { return dictionary_; }

    private:
        // ArgumentNullException for an absent key, ArgumentException for a key of another type.
        static TKey KeyOf(const std::any& key) {
            if (detail::IsAbsentAny(key)) throw ArgumentNullException("key");
            auto typed = detail::AnyAs<TKey>(key);
            if (!typed) throw ArgumentException("not of type: " + TypeNameOf<TKey>(), "key");
            return std::move(*typed);
        }
        // ArgumentException for anything that is not a value of the dictionary, absent included.
        static TValue ValueOf(const std::any& value) {
            auto typed = detail::IsAbsentAny(value) ? std::nullopt : detail::AnyAs<TValue>(value);
            if (!typed) throw ArgumentException("not of type: " + TypeNameOf<TValue>(), "value");
            return std::move(*typed);
        }

        BindableDictionary& dictionary_;
    };

    UntypedDictionary Untyped() { return UntypedDictionary(*this); }

protected:
    using Base::AreDifferByChangesPolicy;
    using Base::Dispatch;
    using Base::EditSection;
    using Base::IsDispatchable;
    using Base::RuleAllowsDispatch;
    using Base::ValidateCallStackChanging;
    using Base::ValidateNotEditting;

    virtual void ValidateContainsKey(const TKey& key) const {
        ValidateNotNullKey(key);
        if (!entries_->contains(key)) throw KeyNotFoundException();
    }

    // A snapshot only when an event could go out now and snapshots are kept.
    virtual std::optional<Map> ResolveCurrentEntriesIfNeeded() const {
        if (IsDispatchable() && OldValueEnabled()) return ResolveCurrentEntries();
        return std::nullopt;
    }

    // A copy of the pairs. When the first value can clone itself every value is cloned, and
    // then every value must be able to.
    virtual Map ResolveCurrentEntries() const {
        if (entries_->empty() || !detail::IsCloneable(entries_->begin()->second)) return *entries_;
        Map copy;
        for (const auto& [key, value] : *entries_) copy.emplace(key, detail::CloneValue(value));
        return copy;
    }

    virtual TValue ResolveCurrentValue(const TKey& key) const {
        ValidateContainsKey(key);
        return detail::CloneIfCloneable(entries_->find(key)->second);
    }

    virtual void SetEntry(const TKey& key, TValue value) {
        if (ContainsKey(key)) {
            Update(key, std::move(value));
        } else {
            Add(key, std::move(value));
        }
    }

private:
    static void ValidateNotNullKey(const TKey& key) {
        if (detail::IsAbsent(key)) throw ArgumentNullException("key");
    }

    static ArgumentException DuplicateKey() {
        return ArgumentException("An item with the same key has already been added.");
    }

    template <class Updater>
    static TValue Apply(Updater& updater, TValue& value) {
        if constexpr (std::is_void_v<std::invoke_result_t<Updater&, TValue&>>) {
            detail::CallPresent(updater, value);
            return value;
        } else {
            return detail::CallPresent(updater, value);
        }
    }

    // An edit opened from inside an updater's section is announced when its own section
    // ends, as one made outside would be. The outer section goes on editing, so the handlers
    // of that event cannot change the dictionary either.
    void EditWith(const std::function<std::optional<Map>(Map&)>& editor) {
        ValidateCallStackChanging();
        const bool nested = Editting();
        const bool announce = !nested || RuleAllowsDispatch();
        std::optional<Map> oldValue;
        if (!nested) {
            oldValue = ResolveCurrentEntriesIfNeeded();
        } else if (announce && OldValueEnabled()) {
            oldValue = ResolveCurrentEntries();
        }
        Map forEdit = ResolveCurrentEntries();
        EditSection(EditType::Edit, [&] {
            std::optional<Map> result = editor(forEdit);
            if (!result) throw InvalidOperationException("return value of editor");
            entries_ = std::make_shared<Map>(std::move(*result));
            return true;
        });
        if (nested ? announce : IsDispatchable()) Dispatch(EventArgs::Edit(std::move(oldValue)));
    }

    std::shared_ptr<Map> entries_;
};

}  // namespace Pallex
