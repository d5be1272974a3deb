// What an observable list tells its handlers: the kind of change, the positions it touched
// and, when the list keeps them, a snapshot of the elements from before the change.
#pragma once

#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/Exceptions.h"

namespace Pallex {

// Describes one list change by kind, positions and an optional earlier copy of the elements. A
// private constructor sets the fields, and the named factories call it, so ForceUpdate and Edit
// are built without positions while the other kinds take one index or a whole index list. Index()
// and Count() both branch on the kind before they look at the positions, with -1 standing for a
// change that names none. OldValue() ignores the kind and depends only on whether a snapshot was
// passed in.
enum class ListChangedEventKind : std::int32_t {
    ForceUpdate = 0,
    Update = 1,
    Add = 2,
    Remove = 3,
    Edit = 4,
};

template <class T>
class ListChangedEventArgs {
public:
    using IndexList = std::vector<std::int32_t>;

    static ListChangedEventArgs ForceUpdate(std::optional<std::vector<T>> oldValue) {
        return {ListChangedEventKind::ForceUpdate, {}, std::move(oldValue)};
    }
    static ListChangedEventArgs Edit(std::optional<std::vector<T>> oldValue) {
        return {ListChangedEventKind::Edit, {}, std::move(oldValue)};
    }
    static ListChangedEventArgs Update(std::int32_t index, std::optional<std::vector<T>> oldValue) {
        // The braces matter: IndexList{3} is one element with the value 3, whereas IndexList(3)
        // would be three zeros.
        return {ListChangedEventKind::Update, IndexList{index}, std::move(oldValue)};
    }
    static ListChangedEventArgs Update(IndexList indexes, std::optional<std::vector<T>> oldValue) {
        return {ListChangedEventKind::Update, std::move(indexes), std::move(oldValue)};
    }
    static ListChangedEventArgs Add(std::int32_t index, std::optional<std::vector<T>> oldValue) {
        return {ListChangedEventKind::Add, IndexList{index}, std::move(oldValue)};
    }
    static ListChangedEventArgs Add(IndexList indexes, std::optional<std::vector<T>> oldValue) {
        return {ListChangedEventKind::Add, std::move(indexes), std::move(oldValue)};
    }
    static ListChangedEventArgs Remove(std::int32_t index, std::optional<std::vector<T>> oldValue) {
        return {ListChangedEventKind::Remove, IndexList{index}, std::move(oldValue)};
    }
    static ListChangedEventArgs Remove(IndexList indexes, std::optional<std::vector<T>> oldValue) {
        return {ListChangedEventKind::Remove, std::move(indexes), std::move(oldValue)};
    }

    ListChangedEventKind Kind() const noexcept { return kind_; }
    // The positions concerned, in the order the change produced them; empty for ForceUpdate and Edit.
    const IndexList& Indexes() const noexcept { return indexes_; }

    // The first position; -1 for ForceUpdate and Edit. ArgumentOutOfRangeException when a
    // change concerned no position.
    std::int32_t Index() const {
        switch (kind_) {
            case ListChangedEventKind::ForceUpdate:
            case ListChangedEventKind::Edit:
                return -1;
            case ListChangedEventKind::Update:
            case ListChangedEventKind::Add:
            case ListChangedEventKind::Remove:
                // The factories taking an index list accept an empty one, and then there is no
                // first position to return.
                if (indexes_.empty()) throw ArgumentOutOfRangeException("index");
                // First in stored order, not the smallest: positions {4, 2} give 4.
                return indexes_.front();
        }
        // Reached only when kind_ holds a value outside the named enumerators.
        return -1;
    }

    // The number of positions; -1 for ForceUpdate and Edit.
    std::int32_t Count() const noexcept {
        switch (kind_) {
            case ListChangedEventKind::ForceUpdate:
            case ListChangedEventKind::Edit:
                return -1;
            case ListChangedEventKind::Update:
            case ListChangedEventKind::Add:
            case ListChangedEventKind::Remove:
                // An empty index list gives 0 here, where Index() throws, so a handler that sees a
                // count above 0 can call Index() freely. Positions {4, 2} give 2.
                return static_cast<std::int32_t>(indexes_.size());
        }
        return 0;
    }

    const std::vector<T>& OldValue() const {
        // Tests for presence, not for content: a snapshot of an empty list is returned as an empty
        // vector. The reference is valid only as long as this object lives.
        if (!oldValue_) {
            throw InvalidOperationException(
                "Missing OldValue. Did you set BindableList`1 OldValueEnabled to true?");
        }
        return *oldValue_;
    }

    template <class... More>
    requires(std::is_convertible_v<More, ListChangedEventKind>&&...) bool KindIsAnyOf(
        ListChangedEventKind kind, More... moreKinds) const noexcept {
        // On a Remove change, KindIsAnyOf(Add, Remove) fails the first comparison and succeeds in
        // the fold.
        return kind_ == kind || ((kind_ == moreKinds) || ...);
    }

private:
    ListChangedEventArgs(ListChangedEventKind kind, IndexList indexes, std::optional<std::vector<T>> oldValue)
        : kind_(kind), indexes_(std::move(indexes)), oldValue_(std::move(oldValue)) {}

    ListChangedEventKind kind_;
    IndexList indexes_;
    // Held by value, so copying the arguments copies every element of the snapshot too.
    std::optional<std::vector<T>> oldValue_;
};

}  // namespace Pallex
