// Small queries and transforms over a growable list, written so that callers read them
// as operations of the list. Stateless; they run on the caller's thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/observable/ValueTraits.h"

namespace Pallex {

class ListExtensions {
public:
    ListExtensions() = delete;

    // The walks below read the count again before every step and hand each callback its own
    // copy of the item, so a callback that grows or shrinks the list changes how far the walk
    // goes without leaving the callback holding a dangling element.

    template <class T>
    static bool IsEmpty(const std::vector<T>& self) {
        return self.empty();
    }

    template <class T, class Match>
    static std::int32_t CountBy(const std::vector<T>& self, Match&& match) {
        std::int32_t count = 0;
        for (std::size_t i = 0; i < self.size(); ++i) {
            const T item = self[i];
            if (match(item)) ++count;
        }
        return count;
    }

    template <class T, class Predicate>
    static bool Contains(const std::vector<T>& self, Predicate&& predicate) {
        for (std::size_t i = 0; i < self.size(); ++i) {
            const T item = self[i];
            if (predicate(item)) return true;
        }
        return false;
    }

    template <class T, class Match>
    static std::vector<std::int32_t> FindAllIndex(const std::vector<T>& self, Match&& match) {
        std::vector<std::int32_t> indexes;
        for (std::size_t i = 0; i < self.size(); ++i) {
            const T item = self[i];
            if (match(item)) indexes.push_back(static_cast<std::int32_t>(i));
        }
        return indexes;
    }

    template <class T, class Match>
    static std::pair<std::vector<std::int32_t>, std::vector<T>> FindAllIndexAndItem(
        const std::vector<T>& self, Match&& match) {
        std::pair<std::vector<std::int32_t>, std::vector<T>> found;
        for (std::size_t i = 0; i < self.size(); ++i) {
            T item = self[i];
            if (match(std::as_const(item))) {
                found.first.push_back(static_cast<std::int32_t>(i));
                found.second.push_back(std::move(item));
            }
        }
        return found;
    }

    // Appends `item`, then each of `moreItems`, unless the list already holds an equal item;
    // items appended earlier in the same call count.
    template <class T, class... More>
    requires(std::is_convertible_v<const More&, T>&&...) static void AddUnique(std::vector<T>& self,
                                                                               const T& item,
                                                                               const More&... moreItems) {
        AppendUnique(self, item);
        (AppendUnique(self, static_cast<T>(moreItems)), ...);
    }

    template <class T, class Predicate>
    static std::vector<T> Filter(const std::vector<T>& self, Predicate&& predicate) {
        std::vector<T> kept;
        for (std::size_t i = 0; i < self.size(); ++i) {
            T item = self[i];
            if (predicate(std::as_const(item))) kept.push_back(std::move(item));
        }
        return kept;
    }

    template <class T, class Predicate>
    static std::vector<T> Reject(const std::vector<T>& self, Predicate&& predicate) {
        std::vector<T> kept;
        for (std::size_t i = 0; i < self.size(); ++i) {
            T item = self[i];
            if (!predicate(std::as_const(item))) kept.push_back(std::move(item));
        }
        return kept;
    }

    // The items that are present; for an element type without an absent state, all of them.
    template <class T>
    static std::vector<T> RejectNull(const std::vector<T>& self) {
        if constexpr (std::is_constructible_v<bool, const T&> && !std::is_arithmetic_v<T> &&
                      !std::is_enum_v<T>) {
            return Reject(self, [](const T& item) { return !static_cast<bool>(item); });
        } else {
            return self;
        }
    }

    // `callback(item)` or `callback(index, item)`, whichever the callback takes.
    template <class T, class Callback>
    static auto Map(const std::vector<T>& self, Callback&& callback) {
        using U = std::remove_cvref_t<decltype(Call(callback, std::int32_t{}, std::declval<const T&>()))>;
        std::vector<U> mapped;
        for (std::size_t i = 0; i < self.size(); ++i) {
            const T item = self[i];
            mapped.push_back(Call(callback, static_cast<std::int32_t>(i), item));
        }
        return mapped;
    }

    // The sequences that `callback` answers for the items, one after another.
    template <class T, class Callback>
    static auto FlatMap(const std::vector<T>& self, Callback&& callback) {
        using Seq = std::remove_cvref_t<decltype(Call(callback, std::int32_t{}, std::declval<const T&>()))>;
        using U = std::ranges::range_value_t<Seq>;
        std::vector<U> flat;
        for (std::size_t i = 0; i < self.size(); ++i) {
            const T item = self[i];
            const Seq part = Call(callback, static_cast<std::int32_t>(i), item);
            flat.insert(flat.end(), std::ranges::begin(part), std::ranges::end(part));
        }
        return flat;
    }

private:
    template <class T, class U>
    static void AppendUnique(std::vector<T>& self, U&& item) {
        for (const T& held : self) {
            if (detail::ValuesEqual<T>(held, item)) return;
        }
        self.push_back(std::forward<U>(item));
    }

    template <class Callback, class T>
    static decltype(auto) Call(Callback& callback, std::int32_t index, const T& item) {
        if constexpr (std::is_invocable_v<Callback&, std::int32_t, const T&>) {
            return callback(index, item);
        } else {
            return callback(item);
        }
    }
};

}  // namespace Pallex
