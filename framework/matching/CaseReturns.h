// Where every result matcher chain starts: each When makes an empty matcher of the given
// input types and answers its When of the same form.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "framework/matching/CaseOf.h"

namespace Pallex {

// Fixes the result type first, as the class argument, so that each When only has to settle the
// input types. Each When builds a matcher with no cases, passes its arguments to the overload of
// the same form there, and answers the new matcher holding that one case; nothing is shared
// between chains. Later When and Default calls go through the answered pointer, and its Apply
// tries the case made here before those added after it. For example, CaseReturns<int>::When(3, 10)
// answers 10 for Apply(3) and, with no default added, 0 for Apply(4).
template <class TResult>
class CaseReturns {
    template <class... T>
    using Matcher = std::shared_ptr<const typename Case<T...>::template IResultMatcher<TResult>>;
    // The identity wrapper keeps this parameter out of template deduction, so a lambda can convert
    // to std::function. The price is that a predicate form cannot find its input types from the
    // lambda: the caller names them, as in When<int>(test, 10). Without the name, the lambda
    // itself would be taken as the value to compare.
    template <class... T>
    using Predicate = std::type_identity_t<std::function<bool(const T&...)>>;
    // Not deduced either: in the value forms the input types come from the values alone, and the
    // lambda is then converted to fit them.
    template <class... T>
    using Callback = std::type_identity_t<std::function<TResult(const T&...)>>;
    using Function = std::function<TResult()>;
    using Result = std::type_identity_t<TResult>;

    // The matcher is a temporary that dies at the end of the calling statement. That is harmless,
    // because its When copies the case list into a new matcher that the answered pointer owns.
    template <class... T>
    static typename Case<T...>::template ResultMatcher<TResult> Empty() {
        return typename Case<T...>::template ResultMatcher<TResult>(matching_detail::InternalKey());
    }

public:
    CaseReturns() = delete;

    // One input.
    template <class T1>
    static Matcher<T1> When(const T1& value1, const Result& result) {
        // Value and result are both copied into the case, so the caller's objects need not outlive
        // this call. A string literal deduces T1 as a char array; name the type instead, as in
        // When<std::string>("a", 1).
        return Empty<T1>().When(value1, result);
    }
    template <class T1>
    static Matcher<T1> When(const T1& value1, Function callback) {
        // The function runs anew on each Apply that reaches this case, whereas a plain result is
        // computed once, before the chain is built.
        return Empty<T1>().When(value1, std::move(callback));
    }
    template <class T1>
    static Matcher<T1> When(const T1& value1, Callback<T1> callback) {
        return Empty<T1>().When(value1, std::move(callback));
    }
    template <class T1>
    static Matcher<T1> When(Predicate<T1> predicate, const Result& result) {
        return Empty<T1>().When(std::move(predicate), result);
    }
    template <class T1>
    static Matcher<T1> When(Predicate<T1> predicate, Function callback) {
        return Empty<T1>().When(std::move(predicate), std::move(callback));
    }
    template <class T1>
    static Matcher<T1> When(Predicate<T1> predicate, Callback<T1> callback) {
        return Empty<T1>().When(std::move(predicate), std::move(callback));
    }

    // Two inputs.
    template <class T1, class T2>
    static Matcher<T1, T2> When(const T1& value1, const T2& value2, const Result& result) {
        // A value form takes one argument more than it has inputs, so three arguments mean two
        // inputs. Both values must match: a case for (1, 2) rejects (1, 3).
        return Empty<T1, T2>().When(value1, value2, result);
    }
    template <class T1, class T2>
    static Matcher<T1, T2> When(const T1& value1, const T2& value2, Function callback) {
        return Empty<T1, T2>().When(value1, value2, std::move(callback));
    }
    template <class T1, class T2>
    static Matcher<T1, T2> When(const T1& value1, const T2& value2, Callback<T1, T2> callback) {
        // The callback receives the candidates given to Apply, not the stored values; the two can
        // be distinct objects when pointers match by content.
        return Empty<T1, T2>().When(value1, value2, std::move(callback));
    }
    template <class T1, class T2>
    static Matcher<T1, T2> When(Predicate<T1, T2> predicate, const Result& result) {
        // Predicate forms take two arguments whatever the input count, so the number of types
        // named picks the overload: When<int, int> leads here, When<int> to the one-input form.
        return Empty<T1, T2>().When(std::move(predicate), result);
    }
    template <class T1, class T2>
    static Matcher<T1, T2> When(Predicate<T1, T2> predicate, Function callback) {
        return Empty<T1, T2>().When(std::move(predicate), std::move(callback));
    }
    template <class T1, class T2>
    static Matcher<T1, T2> When(Predicate<T1, T2> predicate, Callback<T1, T2> callback) {
        return Empty<T1, T2>().When(std::move(predicate), std::move(callback));
    }

    // Three inputs.
    template <class T1, class T2, class T3>
    static Matcher<T1, T2, T3> When(const T1& value1, const T2& value2, const T3& value3,
                                    const Result& result) {
        return Empty<T1, T2, T3>().When(value1, value2, value3, result);
    }
    template <class T1, class T2, class T3>
    static Matcher<T1, T2, T3> When(const T1& value1, const T2& value2, const T3& value3, Function callback) {
        return Empty<T1, T2, T3>().When(value1, value2, value3, std::move(callback));
    }
    template <class T1, class T2, class T3>
    static Matcher<T1, T2, T3> When(const T1& value1, const T2& value2, const T3& value3,
                                    Callback<T1, T2, T3> callback) {
        return Empty<T1, T2, T3>().When(value1, value2, value3, std::move(callback));
    }
    template <class T1, class T2, class T3>
    static Matcher<T1, T2, T3> When(Predicate<T1, T2, T3> predicate, const Result& result) {
        return Empty<T1, T2, T3>().When(std::move(predicate), result);
    }
    template <class T1, class T2, class T3>
    static Matcher<T1, T2, T3> When(Predicate<T1, T2, T3> predicate, Function callback) {
        return Empty<T1, T2, T3>().When(std::move(predicate), std::move(callback));
    }
    template <class T1, class T2, class T3>
    static Matcher<T1, T2, T3> When(Predicate<T1, T2, T3> predicate, Callback<T1, T2, T3> callback) {
        return Empty<T1, T2, T3>().When(std::move(predicate), std::move(callback));
    }

    // Four inputs.
    template <class T1, class T2, class T3, class T4>
    static Matcher<T1, T2, T3, T4> When(const T1& value1, const T2& value2, const T3& value3,
                                        const T4& value4, const Result& result) {
        return Empty<T1, T2, T3, T4>().When(value1, value2, value3, value4, result);
    }
    template <class T1, class T2, class T3, class T4>
    static Matcher<T1, T2, T3, T4> When(const T1& value1, const T2& value2, const T3& value3,
                                        const T4& value4, Function callback) {
        return Empty<T1, T2, T3, T4>().When(value1, value2, value3, value4, std::move(callback));
    }
    template <class T1, class T2, class T3, class T4>
    static Matcher<T1, T2, T3, T4> When(const T1& value1, const T2& value2, const T3& value3,
                                        const T4& value4, Callback<T1, T2, T3, T4> callback) {
        return Empty<T1, T2, T3, T4>().When(value1, value2, value3, value4, std::move(callback));
    }
    template <class T1, class T2, class T3, class T4>
    static Matcher<T1, T2, T3, T4> When(Predicate<T1, T2, T3, T4> predicate, const Result& result) {
        return Empty<T1, T2, T3, T4>().When(std::move(predicate), result);
    }
    template <class T1, class T2, class T3, class T4>
    static Matcher<T1, T2, T3, T4> When(Predicate<T1, T2, T3, T4> predicate, Function callback) {
        return Empty<T1, T2, T3, T4>().When(std::move(predicate), std::move(callback));
    }
    template <class T1, class T2, class T3, class T4>
    static Matcher<T1, T2, T3, T4> When(Predicate<T1, T2, T3, T4> predicate,
                                        Callback<T1, T2, T3, T4> callback) {
        // Four is the upper limit, which the matcher classes also assert; a fifth input would need
        // both changed.
        return Empty<T1, T2, T3, T4>().When(std::move(predicate), std::move(callback));
    }
};

}  // namespace Pallex
