// An observable ordered list. Each change sends at most one event with its kind, the
// positions it touched and, when the list keeps them, a snapshot of the elements as they
// were. Caller code that runs over the list (updaters, editors, the predicates of the bulk
// changes) runs inside an edit section, during which the list refuses every further change;
// the one event follows the section. Main thread only.
#pragma once

#include <algorithm>
#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/Exceptions.h"
#include "framework/observable/BindableRules.h"
#include "framework/observable/EventDispatcher.h"
#include "framework/observable/ListChangedEventArgs.h"
#include "framework/observable/ListExtensions.h"
#include "framework/observable/ValueTraits.h"
#include "framework/observable/WeakTarget.h"
#include "framework/observable/detail/BindableCollection.h"
#include "framework/observable/detail/Callbacks.h"
#include "framework/observable/detail/Untyped.h"

namespace Pallex {

// Keeps the elements in one vector and reports each announced change by position. A change first
// calls Frame, asks ResolveOldValueIfNeeded for the old elements while the vector is still
// untouched, writes, and at last asks IsDispatchable before it moves the old elements into the
// event. Where an updater, editor or bulk predicate runs, the write sits in a lambda given to
// EditSection, and the bool the lambda returns tells most of those methods whether there is
// something to announce. Overloads for several elements, for predicates and for in-place updaters
// reduce to a few core ones, and UntypedList converts std::any values and calls the same public
// methods.
template <class T>
class BindableList : public detail::BindableCollection<BindableList<T>, ListChangedEventArgs<T>, T> {
    using Base = detail::BindableCollection<BindableList<T>, ListChangedEventArgs<T>, T>;

public:
    using EventArgs = ListChangedEventArgs<T>;
    using typename Base::ChangesPolicy;
    using typename Base::EditType;
    using typename Base::Handler;
    using Predicate = std::function<bool(const T& item)>;
    using const_iterator = typename std::vector<T>::const_iterator;
    using value_type = T;

    BindableList() : BindableList(BindableRules::NotAllowCallStackChanging, false) {}
    explicit BindableList(BindableRules rule) : BindableList(rule, false) {}
    explicit BindableList(bool oldValueEnabled)
        : BindableList(BindableRules::NotAllowCallStackChanging, oldValueEnabled) {}
    BindableList(BindableRules rule, bool oldValueEnabled) : Base(rule, oldValueEnabled) {}

    // Holds the elements of `collection` in its order.
    template <class Range>
    requires(!std::is_same_v<std::remove_cvref_t<Range>, BindableList> &&
             std::ranges::input_range<const Range&> &&
             std::is_convertible_v<std::ranges::range_reference_t<const Range&>,
                                   T>) explicit BindableList(const Range& collection,
                                                             BindableRules rule =
                                                                 BindableRules::NotAllowCallStackChanging,
                                                             bool oldValueEnabled = false)
        : BindableList(rule, oldValueEnabled) {
        // Written straight to the store, without checks or event: while the list is being
        // constructed nobody can have bound a handler to it.
        for (auto&& item : collection) items_.push_back(static_cast<T>(item));
    }
    template <class Range>
    requires(!std::is_same_v<std::remove_cvref_t<Range>, BindableList> &&
             std::ranges::input_range<const Range&> &&
             std::is_convertible_v<std::ranges::range_reference_t<const Range&>, T>)
        BindableList(const Range& collection, bool oldValueEnabled)
        : BindableList(collection, BindableRules::NotAllowCallStackChanging, oldValueEnabled) {}
    // Brace initialisation prefers this constructor whenever the braces convert to elements.
    // BindableList<int>{true} is therefore a list that holds 1, while BindableList<int>(true) is
    // an empty list that keeps old values.
    BindableList(std::initializer_list<T> collection) : BindableList(std::vector<T>(collection)) {}

    // A copy shares `that`'s handlers and its very elements.
    BindableList(const BindableList& that) : BindableList(that, true, false) {}
    BindableList(const BindableList& that, bool withTakeOverHandler)
        : BindableList(that, withTakeOverHandler, false) {}
    // With `withCopyItem`, elements that can clone themselves are cloned.
    BindableList(const BindableList& that, bool withTakeOverHandler, bool withCopyItem)
        : Base(that, withTakeOverHandler), items_(withCopyItem ? that.ResolveOldValue() : that.items_) {}

    // Assignment would replace the content without the checks and without an event; Edit is the
    // way to replace everything.
    BindableList& operator=(const BindableList&) = delete;

    using Base::Editting;
    using Base::OldValueEnabled;
    using Base::Rule;

    // --- Reads. They send nothing and work from handlers and from inside edit sections.

    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(items_.size()); }
    bool IsEmpty() const noexcept { return Count() <= 0; }

    // The reference points into the store, so it holds only until the next change: an append may
    // reallocate the vector and a removal shifts elements. Copy the element if it must outlive a
    // change.
    const T& operator[](std::int32_t index) const {
        // The sign is tested before the cast below, since -1 as a std::size_t would be a huge
        // position.
        if (index < 0 || index >= Count()) throw ArgumentOutOfRangeException("index");
        return items_[static_cast<std::size_t>(index)];
    }

    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    template <class P>
    requires std::predicate<P&, const T&>
    bool Contains(P predicate) const { return ListExtensions::Contains(items_, predicate); }
    template <class P>
    requires std::predicate<P&, const T&> std::int32_t CountBy(P match)
    const { return ListExtensions::CountBy(items_, match); }

    // A linear search in which the first equal element wins. In [5, 7, 5] the value 5 is at 0 here
    // and at 2 for LastIndexOf. The answer -1 is what Contains and Remove take as not held.
    std::int32_t IndexOf(const T& item) const {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (detail::ValuesEqual(items_[i], item)) return static_cast<std::int32_t>(i);
        }
        return -1;
    }
    std::int32_t LastIndexOf(const T& item) const {
        // The comparison happens before the decrement, so the body sees size - 1 down to 0 and the
        // unsigned counter is never used after it wraps. An empty list skips the body.
        for (std::size_t i = items_.size(); i-- > 0;) {
            if (detail::ValuesEqual(items_[i], item)) return static_cast<std::int32_t>(i);
        }
        return -1;
    }

    // The first element that satisfies `match`; `defaultValue` when none does or, for
    // elements that can be absent, when the match is itself absent.
    T Find(const Predicate& match) const { return Find(match, T{}); }
    // Each predicate gets its own copy of the element, so one that changes the list leaves
    // nothing dangling.
    T Find(const Predicate& match, T defaultValue) const {
        // The size is read again on each pass, because `match` may shorten the list while the
        // search is running.
        for (std::size_t i = 0; i < items_.size(); ++i) {
            T item = items_[i];
            if (match(std::as_const(item))) return Present(item, std::move(defaultValue));
        }
        return Present(T{}, std::move(defaultValue));
    }
    T FindLast(const Predicate& match) const { return FindLast(match, T{}); }
    T FindLast(const Predicate& match, T defaultValue) const {
        for (std::size_t i = items_.size(); i-- > 0;) {
            // `match` may have removed elements, which leaves the counter past the new end. If a
            // list of 5 shrinks to 2 during the test of position 4, positions 3 and 2 are skipped
            // here and the search goes on at 1.
            if (i >= items_.size()) continue;
            T item = items_[i];
            if (match(std::as_const(item))) return Present(item, std::move(defaultValue));
        }
        return Present(T{}, std::move(defaultValue));
    }

    std::pair<std::vector<std::int32_t>, std::vector<T>> FindAllIndexAndItem(const Predicate& match) const {
        return ListExtensions::FindAllIndexAndItem(items_, match);
    }
    // A copy of the vector, as with ToArray: adding to it or removing from it does not reach this
    // list. The elements are copied as they are, not cloned.
    std::vector<T> AsList() const { return items_; }
    std::vector<T> ToArray() const { return items_; }
    std::vector<T> Filter(const Predicate& match) const { return ListExtensions::Filter(items_, match); }
    std::vector<T> Reject(const Predicate& match) const { return ListExtensions::Reject(items_, match); }
    template <class Callback>
    auto Map(Callback&& callback) const {
        return ListExtensions::Map(items_, std::forward<Callback>(callback));
    }
    template <class Callback>
    auto FlatMap(Callback&& callback) const {
        return ListExtensions::FlatMap(items_, std::forward<Callback>(callback));
    }

    // Copies the elements into `array` from `arrayIndex` on; the array must have room.
    void CopyTo(std::span<T> array, std::int32_t arrayIndex) const {
        if (arrayIndex < 0) throw ArgumentOutOfRangeException("arrayIndex");
        // Clamping arrayIndex to the array's size keeps the unsigned subtraction from wrapping.
        // With an array of 3 and an arrayIndex of 5 the room is 3 - 3 = 0, so a list with one
        // element is refused; 3 - 5 would have come out as an enormous number.
        if (array.size() - std::min(array.size(), static_cast<std::size_t>(arrayIndex)) < items_.size()) {
            throw ArgumentException("Destination array was not long enough.");
        }
        std::copy(items_.begin(), items_.end(), array.begin() + arrayIndex);
    }

    // These iterate the store itself, not a snapshot. A change made inside a range-for loop over
    // the list can invalidate the iterators of that loop.
    const_iterator begin() const noexcept { return items_.cbegin(); }
    const_iterator end() const noexcept { return items_.cend(); }

    // --- Changes.

    // The indexer's write: ArgumentOutOfRangeException outside the list, before any check.
    void Set(std::int32_t index, T item) {
        if (index < 0 || index >= Count()) throw ArgumentOutOfRangeException("index");
        SetItem(index, std::move(item));
    }

    // Differs from Set in the order of failures: here Frame's checks come first, and an index
    // outside the list is found only when SetItem reads the old element through operator[].
    void Update(std::int32_t index, T item) { SetItem(index, std::move(item)); }

    // `updater` gets the element (a clone when it can clone itself) and either answers the
    // new element or changes the one it is given in place. A negative index does nothing.
    template <class Updater>
    requires std::is_invocable_v<Updater&, T&>
    void Update(std::int32_t index, Updater updater) {
        Frame();
        // Only an updater that answers a value is tested for absence here; one that returns void
        // goes on to CallPresent in Apply.
        if constexpr (!IsAction<Updater>()) {
            if (detail::IsAbsentFunction(updater)) throw ArgumentNullException("updater");
        }
        // Placed after the checks, so a negative index still fails when the list refuses changes
        // or the updater is absent, and before the snapshot, so that no copy is made for nothing.
        if (index < 0) return;
        auto oldValue = ResolveOldValueIfNeeded();
        // Reading through operator[] also rejects an index past the end, before the edit section
        // opens.
        const T oldItem = (*this)[index];
        // The updater gets this value and not `oldItem`. If elements are pointers to shared
        // objects that can clone themselves, an in-place change then touches the clone only, and
        // the comparison below still sees the old state.
        T working = ResolveOldItem(index);
        const bool changed = EditSection(EditType::Update, [&] {
            T result = Apply(updater, working);
            // The result is stored even when the changes policy finds no difference; the policy
            // decides only about the event. The index is still valid because the list refuses
            // other changes during the section.
            items_[static_cast<std::size_t>(index)] = result;
            return AreDifferByChangesPolicy(oldItem, result);
        });
        if (changed && IsDispatchable()) Dispatch(EventArgs::Update(index, std::move(oldValue)));
    }

    // Updates the first element that satisfies `match`.
    template <class Match, class Updater>
    requires(std::predicate<Match&, const T&>&& std::is_invocable_v<Updater&, T&>) void Update(
        Match match, Updater updater) {
        Frame();
        // The type of updater decides which exception an absent `match` raises: ArgumentException
        // with one that returns void, ArgumentNullException with one that answers a value. Only
        // the second kind is itself tested for absence here.
        if constexpr (IsAction<Updater>()) {
            if (detail::IsAbsentFunction(match)) throw ArgumentException("match");
        } else {
            if (detail::IsAbsentFunction(match)) throw ArgumentNullException("match");
            if (detail::IsAbsentFunction(updater)) throw ArgumentNullException("updater");
        }
        auto oldValue = ResolveOldValueIfNeeded();
        // Set inside the section and read by the event after it. It stays -1 when nothing matches,
        // and then the lambda answers false, so -1 is never sent as a position.
        std::int32_t position = -1;
        // The search runs inside the section as well, so neither `match` nor the updater can move
        // the elements between finding the position and writing to it.
        const bool changed = EditSection(EditType::Update, [&] {
            for (std::size_t i = 0; i < items_.size(); ++i) {
                if (match(std::as_const(items_[i]))) {
                    position = static_cast<std::int32_t>(i);
                    break;
                }
            }
            if (position < 0) return false;
            const T oldItem = items_[static_cast<std::size_t>(position)];
            T working = ResolveOldItem(position);
            T result = Apply(updater, working);
            items_[static_cast<std::size_t>(position)] = result;
            return AreDifferByChangesPolicy(oldItem, result);
        });
        if (changed && IsDispatchable()) Dispatch(EventArgs::Update(position, std::move(oldValue)));
    }

    template <class Updater>
    requires std::is_invocable_v<Updater&, T&>
    void UpdateAll(Updater updater) {
        // All three branches end in the overload that takes a match, with a match that accepts
        // everything. The updater is captured by value in a lambda that becomes a std::function,
        // so it must be copyable; `mutable` lets it have a non-const call operator.
        if constexpr (IsAction<Updater>()) {
            UpdateAll([](const T&) { return true; },
                      [updater](const T& item) mutable {
                          // The target overload hands out a const element, so the in-place updater
                          // works on a copy, which is then returned as the new element.
                          T working = item;
                          detail::CallPresent(updater, working);
                          return working;
                      });
        } else if (detail::IsAbsentFunction(updater)) {
            // The empty function is passed on so that the target overload throws
            // ArgumentNullException itself, after Frame's checks, as it does for its own callers.
            UpdateAll([](const T&) { return true; }, std::function<T(const T&)>());
        } else {
            UpdateAll([](const T&) { return true; },
                      [updater](const T& item) mutable {
                          T working = item;
                          return T(updater(working));
                      });
        }
    }

    // Stores `updater(element)` for every element that satisfies `match`; the event names
    // the positions whose element the changes policy counts as changed.
    void UpdateAll(const Predicate& match, const std::function<T(const T&)>& updater) {
        Frame();
        if (!match) throw ArgumentNullException("match");
        if (!updater) throw ArgumentNullException("updater");
        auto oldValue = ResolveOldValueIfNeeded();
        std::vector<std::int32_t> updated;
        const bool changed = EditSection(EditType::Update, [&] {
            // All positions are settled before the first updater call, so `match` judges the
            // elements as they were. The writes below replace elements without moving any, which
            // keeps the positions valid.
            const std::vector<std::int32_t> positions = ListExtensions::FindAllIndex(items_, match);
            for (const std::int32_t position : positions) {
                const T oldItem = items_[static_cast<std::size_t>(position)];
                const T working = ResolveOldItem(position);
                T result = updater(working);
                items_[static_cast<std::size_t>(position)] = result;
                // A position can be written and still not be named. With [1, 2, 3], a match of x >
                // 1 and an updater that answers 3, positions 1 and 2 are both written, but a
                // policy that compares by equality lets only position 1 into the event. If no
                // position is left, no event goes out.
                if (AreDifferByChangesPolicy(oldItem, result)) updated.push_back(position);
            }
            return !updated.empty();
        });
        if (changed && IsDispatchable()) Dispatch(EventArgs::Update(std::move(updated), std::move(oldValue)));
    }

    void Add(T item) {
        Frame();
        auto oldValue = ResolveOldValueIfNeeded();
        // The size before the append is the position of the new element: in a list of 3 it lands
        // at 3.
        const std::int32_t at = Count();
        items_.push_back(std::move(item));
        if (IsDispatchable()) Dispatch(EventArgs::Add(at, std::move(oldValue)));
    }

    // One event for all of them.
    template <class... More>
    requires(sizeof...(More) > 0 && (std::is_convertible_v<const More&, T> &&
                                     ...)) void Add(const T& item, const More&... moreItems) {
        AddRange(std::vector<T>{item, static_cast<T>(moreItems)...});
    }

    // A range that converts to T counts as one element and is not accepted here. For a list of
    // std::string, a std::string argument is an element, although it is also a range of
    // characters.
    template <class Range>
    requires(std::ranges::input_range<const Range&> &&
             !std::is_convertible_v<const Range&, T>) void AddRange(const Range& items) {
        Frame();
        auto oldValue = ResolveOldValueIfNeeded();
        const std::int32_t before = Count();
        // Elements answers a separate vector, so list.AddRange(list) does not walk a store that
        // grows under it, and its elements can be moved out because nobody else uses them.
        for (T& item : Elements(items)) items_.push_back(std::move(item));
        // An empty range changes nothing and sends nothing. Adding 2 elements to a list of 3
        // reports Positions(3, 5), which is [3, 4].
        if (Count() > before && IsDispatchable())
            Dispatch(EventArgs::Add(Positions(before, Count()), std::move(oldValue)));
    }
    void AddRange(std::initializer_list<T> items) { AddRange(std::vector<T>(items)); }

    // Appends each element the list does not hold yet (elements appended in this call count).
    template <class Range>
    requires(std::ranges::input_range<const Range&> &&
             !std::is_convertible_v<const Range&, T>) void AddUnique(const Range& items) {
        Frame();
        auto oldValue = ResolveOldValueIfNeeded();
        std::vector<std::int32_t> appended;
        for (T& item : Elements(items)) {
            // The test runs against the list as it grows, so a repeat within `items` is dropped
            // too. Adding [2, 2, 1, 3] to [1] appends 2 at position 1 and 3 at position 2, and the
            // event names [1, 2].
            if (Contains(item)) continue;
            appended.push_back(Count());
            items_.push_back(std::move(item));
        }
        if (!appended.empty() && IsDispatchable())
            Dispatch(EventArgs::Add(std::move(appended), std::move(oldValue)));
    }
    // The pack may be empty, so this also takes a single element. Wrapping the arguments in a
    // vector selects the range overload above.
    template <class... More>
    requires(std::is_convertible_v<const More&, T>&&...) void AddUnique(const T& item,
                                                                        const More&... moreItems) {
        AddUnique(std::vector<T>{item, static_cast<T>(moreItems)...});
    }

    void Insert(std::int32_t index, T item) {
        Frame();
        auto oldValue = ResolveOldValueIfNeeded();
        // Comes before the store is touched, so a bad index leaves the list as it was.
        ValidateInsertPosition(index);
        items_.insert(items_.begin() + index, std::move(item));
        if (IsDispatchable()) Dispatch(EventArgs::Add(index, std::move(oldValue)));
    }

    template <class Range>
    requires(std::ranges::input_range<const Range&> &&
             !std::is_convertible_v<const Range&, T>) void InsertRange(std::int32_t index,
                                                                       const Range& items) {
        Frame();
        auto oldValue = ResolveOldValueIfNeeded();
        ValidateInsertPosition(index);
        // Taken out before the insertion, because std::vector::insert must not be given iterators
        // into the vector it is changing, as would happen when a list is inserted into itself.
        std::vector<T> inserted = Elements(items);
        items_.insert(items_.begin() + index, inserted.begin(), inserted.end());
        const auto n = static_cast<std::int32_t>(inserted.size());
        // An empty range sends nothing, although its index has been checked. Three elements
        // inserted at 2 are reported as [2, 3, 4].
        if (n >= 1 && IsDispatchable())
            Dispatch(EventArgs::Add(Positions(index, index + n), std::move(oldValue)));
    }
    void InsertRange(std::int32_t index, std::initializer_list<T> items) {
        InsertRange(index, std::vector<T>(items));
    }

    // Inserts, one after another from `index`, each element the list does not hold yet.
    template <class Range>
    requires(std::ranges::input_range<const Range&> &&
             !std::is_convertible_v<const Range&, T>) void InsertUnique(std::int32_t index,
                                                                        const Range& items) {
        Frame();
        auto oldValue = ResolveOldValueIfNeeded();
        std::vector<std::int32_t> inserted;
        std::int32_t at = index;
        for (T& item : Elements(items)) {
            if (Contains(item)) continue;
            // Checked only when there is an element to insert, so the index goes unchecked if all
            // the elements are already held. Once the first insertion has passed, later ones pass
            // too, since `at` and Count() grow together.
            ValidateInsertPosition(at);
            inserted.push_back(at);
            items_.insert(items_.begin() + at, std::move(item));
            // Moves on only after an insertion, so skipped elements leave no gap. Inserting [2, 1,
            // 3] at 1 into [1, 4] puts 2 at 1, skips 1 and puts 3 at 2; the list becomes [1, 2, 3,
            // 4] and the event names [1, 2].
            ++at;
        }
        if (!inserted.empty() && IsDispatchable())
            Dispatch(EventArgs::Add(std::move(inserted), std::move(oldValue)));
    }
    template <class... More>
    requires(std::is_convertible_v<const More&, T>&&...) void InsertUnique(std::int32_t index, const T& item,
                                                                           const More&... moreItems) {
        InsertUnique(index, std::vector<T>{item, static_cast<T>(moreItems)...});
    }

    // Always sends Update with both positions, also when they are the same.
    void Swap(std::int32_t aIndex, std::int32_t bIndex) {
        Frame();
        auto oldValue = ResolveOldValueIfNeeded();
        // Both reads are range-checked and copied before the first write, so one bad index cannot
        // leave half a swap behind. With equal indices the element is written back to its own
        // place.
        T a = (*this)[aIndex];
        T b = (*this)[bIndex];
        items_[static_cast<std::size_t>(aIndex)] = std::move(b);
        items_[static_cast<std::size_t>(bIndex)] = std::move(a);
        if (IsDispatchable())
            Dispatch(EventArgs::Update(std::vector<std::int32_t>{aIndex, bIndex}, std::move(oldValue)));
    }

    // Swaps the first elements that satisfy each predicate; nothing when either finds none.
    template <class A, class B>
    requires(std::predicate<A&, const T&>&& std::predicate<B&, const T&>) void Swap(A aFindFirst,
                                                                                    B bFindFirst) {
        if (detail::IsAbsentFunction(aFindFirst)) throw ArgumentNullException("aFindFirst");
        if (detail::IsAbsentFunction(bFindFirst)) throw ArgumentNullException("bFindFirst");
        // The searches run without an edit section and before any call to Frame, which the index
        // overload makes. When a predicate finds nothing, the call therefore returns quietly even
        // at a moment when a change would be refused.
        const std::int32_t a = FirstIndex(aFindFirst);
        if (a < 0) return;
        const std::int32_t b = FirstIndex(bFindFirst);
        if (b < 0) return;
        Swap(a, b);
    }

    // Removes the first equal element; false when there is none.
    bool Remove(const T& item) {
        Frame();
        // `item` may refer to an element of this very list, as in list.Remove(list[0]). It is used
        // only for this search and not read after the erase.
        const std::int32_t position = IndexOf(item);
        // Leaves before the snapshot is taken, so a miss costs no copy.
        if (position < 0) return false;
        auto oldValue = ResolveOldValueIfNeeded();
        items_.erase(items_.begin() + position);
        if (IsDispatchable()) Dispatch(EventArgs::Remove(position, std::move(oldValue)));
        return true;
    }

    // A negative index does nothing.
    void RemoveAt(std::int32_t index) {
        Frame();
        if (index < 0) return;
        auto oldValue = ResolveOldValueIfNeeded();
        if (index >= Count()) throw ArgumentOutOfRangeException("index");
        items_.erase(items_.begin() + index);
        if (IsDispatchable()) Dispatch(EventArgs::Remove(index, std::move(oldValue)));
    }

    // Removes every element that satisfies `match`, each at the position where it matched
    // (so equal elements that `match` tells apart are never confused); the event names
    // those positions, ascending.
    void RemoveAll(const Predicate& match) {
        Frame();
        if (!match) throw ArgumentNullException("match");
        auto oldValue = ResolveOldValueIfNeeded();
        std::vector<std::int32_t> positions;
        const bool removed = EditSection(EditType::Remove, [&] {
            // `match` sees each element before anything is erased, so the positions refer to the
            // list as it was, the same state the snapshot shows.
            positions = ListExtensions::FindAllIndex(items_, match);
            if (positions.empty()) return false;
            // Erased from the back, so the positions still to come do not shift. For [a, b, c, d]
            // and positions [1, 3], erasing 3 and then 1 leaves [a, c]; in ascending order d would
            // have moved to 2 and position 3 would lie past the end.
            for (auto at = positions.rbegin(); at != positions.rend(); ++at)
                items_.erase(items_.begin() + *at);
            return true;
        });
        if (removed && IsDispatchable())
            Dispatch(EventArgs::Remove(std::move(positions), std::move(oldValue)));
    }

    // Always sends Remove, also for an empty list.
    void Clear() {
        Frame();
        auto oldValue = ResolveOldValueIfNeeded();
        // Collected before the store is emptied, since Count() is 0 afterwards. Three elements
        // give [0, 1, 2]; an empty list gives no positions.
        std::vector<std::int32_t> positions = Positions(0, Count());
        items_.clear();
        if (IsDispatchable()) Dispatch(EventArgs::Remove(std::move(positions), std::move(oldValue)));
    }

    // `editor` gets a working copy of the elements and either answers the new content (a
    // range, or an optional range where nullopt means it answered nothing) or changes the
    // copy in place.
    template <class Editor>
    requires std::is_invocable_v < Editor&, std::vector<T>
    & > void Edit(Editor editor) {
        Frame();
        if (detail::IsAbsentFunction(editor)) throw ArgumentNullException("editor");
        auto oldValue = ResolveOldValueIfNeeded();
        // A second copy, apart from `oldValue`: the editor may change this one in place, and the
        // event's snapshot must not change with it. Elements that can clone themselves are clones
        // here, so after an in-place edit the list holds the clones and not the former objects.
        std::vector<T> working = ResolveOldValue();
        EditSection(EditType::Edit, [&] {
            using Result = std::invoke_result_t<Editor&, std::vector<T>&>;
            if constexpr (std::is_void_v<Result>) {
                editor(working);
                items_ = std::move(working);
            } else if constexpr (detail::IsOptional<std::remove_cvref_t<Result>>::value) {
                auto answer = editor(working);
                // Thrown before the store is assigned, so the list keeps its content when the
                // editor answers nothing.
                if (!answer) throw InvalidOperationException("return value of editor");
                items_ = std::vector<T>(std::ranges::begin(*answer), std::ranges::end(*answer));
            } else {
                auto answer = editor(working);
                // The new vector is built completely before it replaces the store, so an answer
                // that is only a view of the old elements is still read in full.
                items_ = std::vector<T>(std::ranges::begin(answer), std::ranges::end(answer));
            }
            return true;
        });
        // The old and new content are not compared, so an edit that changes nothing is announced
        // as well.
        if (IsDispatchable()) Dispatch(EventArgs::Edit(std::move(oldValue)));
    }

    void Edit(const std::vector<T>& newValue) {
        // Holding `newValue` by reference is enough, because Edit calls the lambda before it
        // returns. The elements are stored as given, without cloning.
        Edit([&newValue](std::vector<T>&) { return newValue; });
    }

    void ForceUpdate() {
        Frame();
        auto oldValue = ResolveOldValueIfNeeded();
        // The store has not been touched, so a snapshot sent here shows the same elements the list
        // still holds.
        if (IsDispatchable()) Dispatch(EventArgs::ForceUpdate(std::move(oldValue)));
    }

    // --- Handlers: the rest are the shared ones.

    void Unbind(const Handler& handler) { Base::RemoveHandler(handler); }

    // --- Untyped access, for code that handles lists of any element type. Values are
    // std::any; an empty one (or one holding nullptr) is absent.
    class UntypedList {
    public:
        explicit UntypedList(BindableList& list) : list_(list) {}

        std::any Get(std::int32_t index) const { return detail::ToAny(list_[index]); }

        // ArgumentNullException for an absent value whatever the element type,
        // InvalidCastException for a value that is not an element.
        void Set(std::int32_t index, const std::any& value) {
            // Asked first so that, during an edit, the refusal comes before any complaint about
            // the value. After it the absent value is rejected, then the wrong type while the
            // argument is converted, and last the index, in BindableList::Set.
            list_.ValidateNotEditting();
            if (detail::IsAbsentAny(value)) throw ArgumentNullException();
            list_.Set(index, Element(value));
        }

        // Answers the new element's position.
        std::int32_t Add(const std::any& value) {
            list_.Add(Insertable(value));
            return list_.Count() - 1;
        }
        void Insert(std::int32_t index, const std::any& value) { list_.Insert(index, Insertable(value)); }

        bool Contains(const std::any& value) const {
            // A value that could not be an element is simply not held: lookups answer false or -1
            // for it instead of throwing.
            auto item = Compatible(value);
            return item && list_.Contains(*item);
        }
        std::int32_t IndexOf(const std::any& value) const {
            auto item = Compatible(value);
            return item ? list_.IndexOf(*item) : -1;
        }
        void Remove(const std::any& value) {
            // An incompatible value is ignored without reaching the list, so the checks for a
            // forbidden change do not run for it either. Whether an element was removed is not
            // passed on.
            if (auto item = Compatible(value)) list_.Remove(*item);
        }
        void RemoveAt(std::int32_t index) { list_.RemoveAt(index); }
        void Clear() { list_.Clear(); }
        std::int32_t Count() const { return list_.Count(); }

        // Stores element i at `array[index + i]`; the array must have room.
        void CopyTo(std::vector<std::any>* array, std::int32_t index) const {
            if (array == nullptr) throw ArgumentNullException("array");
            if (index < 0) throw ArgumentOutOfRangeException("index");
            // Widened to a signed 64-bit number so that the room can become negative: an array of
            // 2 with index 5 gives -3, which is refused even for an empty list.
            if (static_cast<std::int64_t>(array->size()) - index < list_.Count()) throw ArgumentException();
            for (std::int32_t i = 0; i < list_.Count(); ++i) {
                (*array)[static_cast<std::size_t>(index + i)] = detail::ToAny(list_[i]);
            }
        }

        bool IsReadOnly() const { return false; }
        bool IsFixedSize() const { return false; }
        bool IsSynchronized() const { return false; }
        const BindableList& SyncRoot() const { return list_; }

    private:
        static T Element(const std::any& value) {
            auto item = detail::AnyAs<T>(value);
            if (!item) throw InvalidCastException();
            return std::move(*item);
        }
        // An absent value becomes T{} where the element type has an absent state and is refused
        // elsewhere. Set is stricter and refuses it for each element type.
        static T Insertable(const std::any& value) {
            if (detail::IsAbsentAny(value)) {
                // Being `if constexpr`, this needs T{} to compile only for types that admit an
                // absent value.
                if constexpr (detail::AdmitsAbsent<T>) {
                    return T{};
                } else {
                    throw ArgumentNullException();
                }
            }
            return Element(value);
        }
        // The counterpart of Insertable for lookups and removal: where that one throws, this
        // answers nullopt. For element types that can be absent, an absent value is still searched
        // for, as T{}.
        static std::optional<T> Compatible(const std::any& value) {
            if (detail::IsAbsentAny(value)) {
                if constexpr (detail::AdmitsAbsent<T>) return T{};
                return std::nullopt;
            }
            return detail::AnyAs<T>(value);
        }

        // A reference, not a share in ownership: the list must outlive each adapter that Untyped()
        // hands out.
        BindableList& list_;
    };

    UntypedList Untyped() { return UntypedList(*this); }

    // --- Copies; refused while editing. Clone() and Clone(bool) clone the elements that can.

    virtual std::unique_ptr<BindableList> Clone() {
        // Each overload checks for itself although the next one checks again, because all three
        // are virtual and an override further along might not check.
        ValidateNotEditting();
        return Clone(true);
    }
    virtual std::unique_ptr<BindableList> Clone(bool withTakeOverHandler) {
        ValidateNotEditting();
        return Clone(withTakeOverHandler, true);
    }
    // The other two overloads end here, so a derived class that overrides this one changes what
    // all of them create. As written, the result is a plain BindableList, whatever the dynamic
    // type of the source.
    virtual std::unique_ptr<BindableList> Clone(bool withTakeOverHandler, bool withCopyItem) {
        ValidateNotEditting();
        return std::make_unique<BindableList>(*this, withTakeOverHandler, withCopyItem);
    }

protected:
    using Base::AreDifferByChangesPolicy;
    using Base::Dispatch;
    using Base::EditSection;
    using Base::IsDispatchable;
    using Base::ValidateCallStackChanging;
    using Base::ValidateNotEditting;

    // Set and the Update that takes a value both write through here, so an override sees both.
    // Updaters, swaps and edits write to the store directly and do not pass through it.
    virtual void SetItem(std::int32_t index, T item) {
        Frame();
        auto oldValue = ResolveOldValueIfNeeded();
        // Besides fetching the old element, this rejects an index outside the list before the
        // unchecked write below.
        const T oldItem = ResolveOldItem(index);
        // Compared before the write, because `item` is moved into the store on the next line and
        // must not be read afterwards.
        const bool changed = AreDifferByChangesPolicy(oldItem, item);
        items_[static_cast<std::size_t>(index)] = std::move(item);
        if (changed && IsDispatchable()) Dispatch(EventArgs::Update(index, std::move(oldValue)));
    }

    // A snapshot only when an event will follow and snapshots are kept.
    virtual std::optional<std::vector<T>> ResolveOldValueIfNeeded() const {
        if (IsDispatchable() && OldValueEnabled()) return ResolveOldValue();
        return std::nullopt;
    }

    // A copy of the elements; when the first can clone itself every element is cloned, and
    // then every element must be able to.
    virtual std::vector<T> ResolveOldValue() const {
        // The test for an empty list comes first because front() may not be called on an empty
        // vector.
        if (items_.empty() || !detail::IsCloneable(items_.front())) return items_;
        std::vector<T> copy;
        copy.reserve(items_.size());
        for (const T& item : items_) copy.push_back(detail::CloneValue(item));
        return copy;
    }

    // The read through operator[] checks the range, and SetItem relies on that.
    virtual T ResolveOldItem(std::int32_t index) const { return detail::CloneIfCloneable((*this)[index]); }

private:
    // Tells the two kinds of updater apart by their return type alone. One that returns void
    // changes its argument in place; for any other kind the returned value is the new element,
    // even if it changed its argument as well.
    template <class Updater>
    static constexpr bool IsAction() {
        return std::is_void_v<std::invoke_result_t<Updater&, T&>>;
    }

    // Brings both kinds of updater to one result. For a working value of 4, an updater that does x
    // += 1 and one that returns x + 1 both lead to 5 being stored.
    template <class Updater>
    static T Apply(Updater& updater, T& working) {
        if constexpr (IsAction<Updater>()) {
            detail::CallPresent(updater, working);
            return working;
        } else {
            return detail::CallPresent(updater, working);
        }
    }

    static T Present(const T& found, T defaultValue) {
        if constexpr (detail::AdmitsAbsent<T>) {
            if (detail::IsAbsent(found)) return defaultValue;
        }
        return found;
    }

    // The elements of `items` taken out before the store changes, so that a range that is
    // this list, or a view of it, is read as it was.
    template <class Range>
    static std::vector<T> Elements(const Range& items) {
        std::vector<T> elements;
        for (auto&& item : items) elements.push_back(static_cast<T>(item));
        return elements;
    }

    // The upper bound is left out: from 3 to 5 gives [3, 4], and equal bounds give an empty
    // vector.
    static std::vector<std::int32_t> Positions(std::int32_t from, std::int32_t to) {
        std::vector<std::int32_t> positions;
        for (std::int32_t i = from; i < to; ++i) positions.push_back(i);
        return positions;
    }

    template <class P>
    std::int32_t FirstIndex(P& predicate) const {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            // Copied so that a predicate that changes the list still has a valid element in hand;
            // the size is read again on each pass for the same reason.
            const T item = items_[i];
            if (predicate(item)) return static_cast<std::int32_t>(i);
        }
        return -1;
    }

    // One place more than operator[] accepts: an index equal to Count() inserts at the end. A list
    // of 3 takes 0 to 3.
    void ValidateInsertPosition(std::int32_t index) const {
        if (index < 0 || index > Count()) throw ArgumentOutOfRangeException("index");
    }

    // The checks every change starts with.
    void Frame() {
        ValidateCallStackChanging();
        ValidateNotEditting();
    }

    // The only store, owned by this list alone; copies of the list get a vector of their own even
    // when they share handlers. Counts and event positions are std::int32_t, so the size must stay
    // within that range.
    std::vector<T> items_;
};

}  // namespace Pallex
