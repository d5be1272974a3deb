// Lookups over read-only indexed lists (arrays, vectors, spans) used by the game's screens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ranges>

namespace Wamelo {

class ReadOnlyListExtensions {
public:
    ReadOnlyListExtensions() = delete;

    // Position of the first item for which `predicate` holds, or -1.
    template <class List, class Predicate>
    requires std::ranges::random_access_range<const List&> && std::ranges::sized_range<const List&>
    static std::int32_t FindIndex(const List& self, Predicate&& predicate) {
        for (std::size_t i = 0; i < std::ranges::size(self); ++i) {
            if (predicate(std::ranges::begin(self)[static_cast<std::ptrdiff_t>(i)])) {
                return static_cast<std::int32_t>(i);
            }
        }
        return -1;
    }

    // The very same list seen read-only: no copy, later changes to it show through.
    template <class List>
    requires std::ranges::random_access_range<const List&>
    static const List& ToReadOnlyList(const List& self) { return self; }
};

}  // namespace Wamelo
