// The holders of the value matchers. Case<> carries what every matcher shares: the
// argument check of the When operations and the base of every case record. Case<T1..T4>
// hold the matchers of one to four inputs (framework/matching).
#pragma once

#include <utility>

#include "framework/core/Exceptions.h"

namespace Pallex {

template <class... T>
class Case;

template <>
class Case<> {
public:
    // Both must be present (a callable or pointer that tests true); otherwise an
    // ArgumentNullException names "predicate" when it is missing (also when both are),
    // else "callback".
    template <class Predicate, class Callback>
    static void ValidateWhenArguments(const Predicate& predicate, const Callback& callback) {
        if (!static_cast<bool>(predicate)) throw ArgumentNullException("predicate");
        if (!static_cast<bool>(callback)) throw ArgumentNullException("callback");
    }

    // One case of a matcher: the test and what runs when it holds. Neither is checked
    // here, and neither changes after construction.
    template <class TPredicate, class TCallback>
    class PairBase {
    public:
        PairBase(TPredicate predicate, TCallback callback)
            : predicate_(std::move(predicate)), callback_(std::move(callback)) {}

        const TPredicate& Predicate() const noexcept { return predicate_; }
        const TCallback& Callback() const noexcept { return callback_; }

    private:
        TPredicate predicate_;
        TCallback callback_;
    };
};

}  // namespace Pallex
