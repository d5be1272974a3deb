// The holders Case<T1> to Case<T1,T2,T3,T4>: each names the matcher types of one input
// count, acting or answering. The holder without inputs, Case<>, lives in framework/core.
#pragma once

#include "framework/core/Case.h"
#include "framework/matching/ActionMatcher.h"
#include "framework/matching/ResultMatcher.h"

namespace Pallex {

template <class... T>
class Case {
    static_assert(sizeof...(T) >= 1 && sizeof...(T) <= 4, "matchers take one to four inputs");

public:
    using IApplyer = matching_detail::IActionApplyer<T...>;
    using IMatcher = matching_detail::IActionMatcher<T...>;
    using ActionMatcher = matching_detail::ActionMatcher<T...>;
    // The applying side of a result matcher; one name cannot serve both kinds here.
    template <class TResult>
    using IResultApplyer = matching_detail::IResultApplyer<TResult, T...>;
    template <class TResult>
    using IResultMatcher = matching_detail::IResultMatcher<TResult, T...>;
    template <class TResult>
    using ResultMatcher = matching_detail::ResultMatcher<TResult, T...>;
};

}  // namespace Pallex
