// Calls an action or a function with the items of a tuple (or pair) as separate arguments.
#pragma once

#include <tuple>
#include <utility>

namespace Pallex {

class TupleExtensions {
public:
    TupleExtensions() = delete;

    // Items are passed in order; a nested tuple in the last place is passed whole. The
    // function's result, if any, is answered unchanged.
    template <class Tuple, class Callback>
    static decltype(auto) Unpack(Tuple&& self, Callback&& callback) {
        return std::apply(std::forward<Callback>(callback), std::forward<Tuple>(self));
    }
};

}  // namespace Pallex
