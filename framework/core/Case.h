// The argument check shared by the value matchers' When operations.
#pragma once

#include "framework/core/Exceptions.h"

namespace Pallex {

class Case {
public:
    // Both must be present (a callable or pointer that tests true); otherwise an
    // ArgumentNullException names "predicate" when it is missing (also when both are),
    // else "callback".
    template <class Predicate, class Callback>
    static void ValidateWhenArguments(const Predicate& predicate, const Callback& callback) {
        if (!static_cast<bool>(predicate)) throw ArgumentNullException("predicate");
        if (!static_cast<bool>(callback)) throw ArgumentNullException("callback");
    }
};

}  // namespace Pallex
