/*
 * Exercises matchers that run an action for the first case that holds, built with
 * CaseAction::When, extended with When and Default, and run with Apply. The typed tests repeat
 * each body for one to four Probe inputs, with Chain turning two ints into the right number of
 * arguments. Actions and predicates record into locals captured by reference, which the test
 * checks after Apply. Probe::comparisons is one static counter shared by the tests, so a test that
 * reads it sets it to zero just before the Apply it measures. The plain tests at the end cover
 * equality for different input types and the helpers of Case<>.
 */
#include "framework/matching/CaseAction.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/framework/matching/MatchingFixture.h"

namespace Pallex {
namespace {

using testing::Probe;
using testing::Probes;

// Packs a list of input types into one type, because a typed test receives a single type
// parameter. Matcher points to a const object, so a chain step is used through the matcher it
// returns.
template <class... T>
struct Inputs {
    using Matcher = std::shared_ptr<const typename Case<T...>::IMatcher>;
    using Predicate = std::function<bool(const T&...)>;
    using Callback = std::function<void(const T&...)>;
    static constexpr std::size_t Count = sizeof...(T);
};

template <class Shape>
class ActionMatcherByInputCount : public ::testing::Test {};

using Shapes = ::testing::Types<Inputs<Probe>, Inputs<Probe, Probe>, Inputs<Probe, Probe, Probe>,
                                Inputs<Probe, Probe, Probe, Probe>>;
TYPED_TEST_SUITE(ActionMatcherByInputCount, Shapes);

// Since the argument count depends on N, these helpers build a tuple of N probes and let
// std::apply spread it into the call.
template <class Shape>
struct Chain {
    static constexpr std::size_t N = Shape::Count;
    using Matcher = typename Shape::Matcher;
    using Predicate = typename Shape::Predicate;
    using Callback = typename Shape::Callback;

    // For N = 3, Start(1, 2, a) becomes CaseAction::When(Probe{1}, Probe{2}, Probe{2}, a). Moving
    // the action inside the lambda is fine because std::apply calls the lambda once.
    static Matcher Start(int first, int rest, std::function<void()> action) {
        return std::apply([&](const auto&... v) { return CaseAction::When(v..., std::move(action)); },
                          Probes<N>(first, rest));
    }
    // The probes serve only for their types here: decltype(v) is a const reference, and
    // std::decay_t reduces it to the plain input type that When takes as a template argument.
    static Matcher Start(Predicate predicate, std::function<void()> action) {
        return std::apply(
            [&](const auto&... v) {
                return CaseAction::When<std::decay_t<decltype(v)>...>(std::move(predicate),
                                                                      std::move(action));
            },
            Probes<N>(0, 0));
    }
    // The own name matters for generic lambdas: one taking const auto&... converts to both
    // callback types, so an overload of Start would be ambiguous for it.
    static Matcher StartOverInputs(Predicate predicate, Callback action) {
        return std::apply(
            [&](const auto&... v) {
                return CaseAction::When<std::decay_t<decltype(v)>...>(std::move(predicate),
                                                                      std::move(action));
            },
            Probes<N>(0, 0));
    }
    static Matcher When(const Matcher& m, int first, int rest, std::function<void()> action) {
        return std::apply([&](const auto&... v) { return m->When(v..., std::move(action)); },
                          Probes<N>(first, rest));
    }
    static Matcher WhenOverInputs(const Matcher& m, int first, int rest, Callback action) {
        return std::apply([&](const auto&... v) { return m->When(v..., std::move(action)); },
                          Probes<N>(first, rest));
    }
    static void Apply(const Matcher& m, int first, int rest) {
        std::apply([&](const auto&... c) { m->Apply(c...); }, Probes<N>(first, rest));
    }
    // The pointer is copied into the predicate, so the counter it points to must outlive each
    // matcher holding that predicate. Without a counter the calls go uncounted.
    static Predicate Always(bool answer, int* calls = nullptr) {
        return [answer, calls](const auto&...) {
            if (calls) ++*calls;
            return answer;
        };
    }
};

TYPED_TEST(ActionMatcherByInputCount, FirstHoldingCaseRunsAloneAndLaterTestsAreNotCalled) {
    using C = Chain<TypeParam>;
    std::vector<std::string> ran;
    int laterCalls = 0;
    auto m = C::Start(C::Always(false), [&] { ran.push_back("never"); });
    m = m->When(C::Always(true), std::function<void()>([&] { ran.push_back("first"); }));
    // This test would hold too, so only the order of the cases keeps "second" out of the result,
    // and a nonzero laterCalls would show that it had been evaluated.
    m = m->When(C::Always(true, &laterCalls), std::function<void()>([&] { ran.push_back("second"); }));
    m = m->Default(std::function<void()>([&] { ran.push_back("default"); }));
    C::Apply(m, 1, 1);
    C::Apply(m, 2, 2);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "first"}));
    EXPECT_EQ(laterCalls, 0);
}

TYPED_TEST(ActionMatcherByInputCount, ValueCaseComparesInInputOrderUpToTheFirstDifference) {
    using C = Chain<TypeParam>;
    std::vector<std::string> ran;
    auto m = C::Start(1, 2, [&] {
                 ran.push_back("case");
             })->Default(std::function<void()>([&] { ran.push_back("default"); }));

    Probe::comparisons = 0;
    // Each input equals its counterpart, so the case can hold only after all N comparisons.
    C::Apply(m, 1, 2);
    EXPECT_EQ(Probe::comparisons, static_cast<int>(C::N));

    Probe::comparisons = 0;
    C::Apply(m, 5, 2);  // the first input differs: nothing after it is compared
    EXPECT_EQ(Probe::comparisons, 1);

    // Candidates (1, 3) agree on the first input and differ on the second, giving 2 comparisons
    // even for N = 4, where two inputs stay uncompared. With N = 1 the 3 is never used and the
    // case would match, so the step is left out.
    if constexpr (C::N > 1) {
        Probe::comparisons = 0;
        C::Apply(m, 1, 3);
        EXPECT_EQ(Probe::comparisons, 2);
        EXPECT_EQ(ran, (std::vector<std::string>{"case", "default", "default"}));
    } else {
        EXPECT_EQ(ran, (std::vector<std::string>{"case", "default"}));
    }
}

TYPED_TEST(ActionMatcherByInputCount, ActionsOverInputsReceiveTheCandidates) {
    using C = Chain<TypeParam>;
    std::vector<int> seen;
    // The comma fold appends the values from left to right, so seen keeps the input order.
    const typename C::Callback record = [&](const auto&... c) { (seen.push_back(c.value), ...); };
    // One recorder serves all three places: a predicate that fails, a value case on (7, 8) and the
    // default. Candidates (7, 8) reach the value case, while (4, 5) fall through to the default.
    auto m = C::WhenOverInputs(C::StartOverInputs(C::Always(false), record), 7, 8, record)->Default(record);
    C::Apply(m, 7, 8);
    C::Apply(m, 4, 5);
    std::vector<int> expected;
    // In both calls the remaining inputs are one above the first, so for N = 3 the expected list
    // is 7, 8, 8, 4, 5, 5.
    for (int first : {7, 4}) {
        expected.push_back(first);
        for (std::size_t i = 1; i < C::N; ++i) expected.push_back(first + 1);
    }
    EXPECT_EQ(seen, expected);
}

TYPED_TEST(ActionMatcherByInputCount, BranchesFromOneMatcherStayIndependent) {
    using C = Chain<TypeParam>;
    std::string ran;
    // Both m2 and m3 are extended from m, so a case stored in shared state would show up in the
    // sibling or in m itself.
    const auto m = C::Start(1, 0, [&] { ran += "x"; });
    const auto m2 = C::When(m, 2, 0, [&] { ran += "y"; });
    const auto m3 = C::When(m, 3, 0, [&] { ran += "z"; });
    // Each string holds one mark for each of the candidates 1, 2 and 3, with "-" where no action
    // ran. For m2, 1 gives x, 2 gives y and 3 gives "-".
    for (const auto& [matcher, expected] :
         {std::pair{m2, "xy-"}, std::pair{m3, "x-z"}, std::pair{m, "x--"}}) {
        ran.clear();
        for (int first : {1, 2, 3}) {
            // The actions append to the same string, so an unchanged length is how a call without
            // an action is recognised.
            const std::size_t before = ran.size();
            C::Apply(matcher, first, 0);
            if (ran.size() == before) ran += "-";
        }
        EXPECT_EQ(ran, expected);
    }
}

TYPED_TEST(ActionMatcherByInputCount, LastDefaultWinsAndAnEmptyOneMeansNone) {
    using C = Chain<TypeParam>;
    std::string ran;
    const auto withA =
        C::Start(1, 0, [&] { ran += "case"; })->Default(std::function<void()>([&] { ran += "a"; }));
    const auto withB = withA->Default(typename C::Callback([&](const auto&...) { ran += "b"; }));
    // The case is added after the default, yet the default must still answer for candidates that
    // match neither case.
    const auto laterCase = C::When(withB, 2, 0, [&] { ran += "two"; });
    // An empty function of either callback type is accepted by Default, unlike by When, and
    // removes the default "b" without bringing "a" back.
    const auto noneAction = withB->Default(std::function<void()>());
    const auto noneInputs = withB->Default(typename C::Callback());

    const std::pair<typename C::Matcher, std::string> table[] = {
        {withA, "a"}, {withB, "b"}, {laterCase, "b"}, {noneAction, ""}, {noneInputs, ""}};
    for (const auto& [matcher, expected] : table) {
        ran.clear();
        // 9 equals neither 1 nor 2, so only the default can write to ran.
        C::Apply(matcher, 9, 0);
        EXPECT_EQ(ran, expected);
        ran.clear();
        C::Apply(matcher, 1, 0);
        EXPECT_EQ(ran, "case");  // every default keeps the cases before it
    }
}

TYPED_TEST(ActionMatcherByInputCount, WhenChecksThePredicateBeforeTheCallback) {
    using C = Chain<TypeParam>;
    // Returns the parameter named by the exception, or "none" if the call succeeds. Any other
    // exception type escapes and fails the test.
    const auto name = [](const std::function<void()>& call) -> std::string {
        try {
            call();
        } catch (const ArgumentNullException& e) {
            return e.ParamName();
        }
        return "none";
    };
    const typename C::Predicate noPredicate;
    const typename C::Callback noCallback;
    const std::function<void()> noAction;
    const std::function<void()> action = [] {};
    auto m = C::Start(1, 0, action);
    // Both arguments are empty, so the name reported reveals which check comes first.
    EXPECT_EQ(name([&] { C::Start(noPredicate, noAction); }), "predicate");
    EXPECT_EQ(name([&] { C::StartOverInputs(noPredicate, noCallback); }), "predicate");
    EXPECT_EQ(name([&] { C::Start(C::Always(true), noAction); }), "callback");
    EXPECT_EQ(name([&] { C::StartOverInputs(C::Always(true), noCallback); }), "callback");
    // A value case takes no predicate from the caller, which leaves the callback as the only
    // argument that can be missing.
    EXPECT_EQ(name([&] { C::Start(1, 0, noAction); }), "callback");
    EXPECT_EQ(name([&] { m->When(noPredicate, noAction); }), "predicate");
    EXPECT_EQ(name([&] { m->When(C::Always(true), noAction); }), "callback");
    EXPECT_EQ(name([&] { C::When(m, 2, 0, noAction); }), "callback");
    EXPECT_EQ(name([&] { C::WhenOverInputs(m, 2, 0, noCallback); }), "callback");

    // The matcher a failed When was called on is unchanged and usable.
    int ran = 0;
    m = m->Default(std::function<void()>([&] { ran += 10; }));
    EXPECT_EQ(name([&] { m->When(noPredicate, noCallback); }), "predicate");
    // The only case is on 1, so candidate 2 reaches the default. A total of exactly 10 means it
    // ran once and the failed When calls added nothing.
    C::Apply(m, 2, 0);
    EXPECT_EQ(ran, 10);
}

TYPED_TEST(ActionMatcherByInputCount, ErrorsOfTestsAndActionsPassThroughAndTheMatcherStaysUsable) {
    using C = Chain<TypeParam>;
    bool fail = true;
    int defaults = 0;
    int laterTests = 0;
    // The flag is captured by reference, so the same matcher can first throw and later report no
    // match without being rebuilt.
    const typename C::Predicate raising = [&](const auto&...) {
        if (fail) throw std::runtime_error("test failed");
        return false;
    };
    auto m = C::Start(raising, [] {})
                 ->When(C::Always(true, &laterTests),
                        std::function<void()>([] { throw std::logic_error("action"); }))
                 ->Default(std::function<void()>([&] { ++defaults; }));
    // The exception leaves Apply at the first test, so neither the second test nor the default is
    // reached.
    EXPECT_THROW(C::Apply(m, 1, 1), std::runtime_error);
    EXPECT_EQ(laterTests, 0);
    EXPECT_EQ(defaults, 0);
    fail = false;
    // Now the first test answers false and the second holds, but its action throws. The default
    // stays at 0 because it is no fallback for a failing action.
    EXPECT_THROW(C::Apply(m, 1, 1), std::logic_error);
    EXPECT_EQ(laterTests, 1);
    EXPECT_EQ(defaults, 0);
}

TYPED_TEST(ActionMatcherByInputCount, AMatcherWithoutCasesRunsItsDefaultOrNothing) {
    using C = Chain<TypeParam>;
    using Empty = typename std::remove_cv_t<typename C::Matcher::element_type>;
    // The interface cannot be instantiated, which is why the concrete ActionMatcher is created
    // below. The const of element_type is removed to name the plain class.
    static_assert(std::is_abstract_v<Empty>);
    // The empty chain is what CaseAction starts from; tests reach it the framework's way.
    const auto empty = std::apply(
        [](const auto&... v) {
            return std::make_shared<const typename Case<std::decay_t<decltype(v)>...>::ActionMatcher>(
                matching_detail::InternalKey());
        },
        Probes<C::N>(0, 0));
    // With neither a case nor a default, Apply has nothing to run and must return quietly.
    EXPECT_NO_THROW(C::Apply(empty, 1, 1));
    int ran = 0;
    C::Apply(empty->Default(std::function<void()>([&] { ++ran; })), 1, 1);
    EXPECT_EQ(ran, 1);
}

TEST(ValueCase, ComparesByTheInputTypesEquality) {
    // Has no operator==, so pointers to it can be compared only by address, whereas WithEquality
    // lets the objects pointed to be compared.
    struct NoEquality {
        int value;
    };
    struct WithEquality {
        int value;
        bool operator==(const WithEquality&) const = default;
    };
    // Builds a matcher with a single value case and no default, so ran becomes true only if the
    // candidate equals the value.
    const auto matches = [](auto value, auto candidate) {
        bool ran = false;
        CaseAction::When(value, [&] { ran = true; })->Apply(candidate);
        return ran;
    };
    const std::string abc = "abc";
    EXPECT_TRUE(matches(std::string("abc"), std::string(abc)));
    EXPECT_FALSE(matches(std::string("abc"), std::string("ABC")));
    // The literal and abc.c_str() are different addresses with the same text, so the match shows
    // that C strings are compared by content. Null equals only null.
    EXPECT_TRUE(matches(static_cast<const char*>("abc"), abc.c_str()));
    EXPECT_FALSE(matches(static_cast<const char*>("abc"), static_cast<const char*>(nullptr)));
    EXPECT_TRUE(matches(static_cast<const char*>(nullptr), static_cast<const char*>(nullptr)));
    EXPECT_TRUE(matches(std::optional<int>(), std::optional<int>()));
    // An empty optional and one holding 0 must stay distinct, in both directions.
    EXPECT_FALSE(matches(std::optional<int>(), std::optional<int>(0)));
    EXPECT_FALSE(matches(std::optional<int>(0), std::optional<int>()));
    EXPECT_TRUE(matches(std::optional<int>(4), std::optional<int>(4)));
    // The built-in == is false for two NaN values, so this case depends on equality that treats
    // NaN as equal to itself.
    EXPECT_TRUE(matches(std::nan(""), std::nan("")));
    EXPECT_FALSE(matches(0.5, 0.25));

    const auto plainA = std::make_shared<NoEquality>(NoEquality{1});
    const auto plainB = std::make_shared<NoEquality>(NoEquality{1});
    EXPECT_TRUE(matches(plainA, plainA));
    EXPECT_FALSE(matches(plainA, plainB));  // identity only
    EXPECT_FALSE(matches(plainA, std::shared_ptr<NoEquality>()));
    EXPECT_FALSE(matches(std::shared_ptr<NoEquality>(), plainA));
    EXPECT_TRUE(matches(std::shared_ptr<NoEquality>(), std::shared_ptr<NoEquality>()));
    const auto equalA = std::make_shared<WithEquality>(WithEquality{1});
    const auto equalB = std::make_shared<WithEquality>(WithEquality{1});
    // Two separate objects with value 1 match because their type has operator==, in contrast to
    // plainA and plainB.
    EXPECT_TRUE(matches(equalA, equalB));
    EXPECT_FALSE(matches(equalA, std::make_shared<WithEquality>(WithEquality{2})));
    NoEquality raw{3};
    NoEquality other{3};
    EXPECT_TRUE(matches(&raw, &raw));
    // The contents are both 3, but the addresses differ.
    EXPECT_FALSE(matches(&raw, &other));
    EXPECT_FALSE(matches(&raw, static_cast<NoEquality*>(nullptr)));
}

TEST(ValueCase, StoresACopyOfAPlainValueWhenTheCaseIsAdded) {
    std::string value = "before";
    int ran = 0;
    const auto m = CaseAction::When(value, [&] { ++ran; });
    value = "after";
    m->Apply(std::string("before"));
    m->Apply(value);
    EXPECT_EQ(ran, 1);
}

TEST(Case, ValidateWhenArgumentsNamesTheMissingOne) {
    // Gives an empty string when validation passes. A nullptr argument converts to an empty
    // std::function.
    const auto missing = [](const std::function<bool(int)>& predicate,
                            const std::function<void()>& callback) {
        try {
            Case<>::ValidateWhenArguments(predicate, callback);
            return std::string();
        } catch (const ArgumentNullException& e) {
            return e.ParamName();
        }
    };
    const std::function<bool(int)> predicate = [](int) { return true; };
    const std::function<void()> callback = [] {};
    EXPECT_EQ(missing(predicate, callback), "");
    EXPECT_EQ(missing(nullptr, nullptr), "predicate");
    EXPECT_EQ(missing(nullptr, callback), "predicate");
    EXPECT_EQ(missing(predicate, nullptr), "callback");
}

TEST(Case, PairBaseKeepsWhatItWasGivenUnchecked) {
    // The constructor must accept the empty predicate without throwing, since argument checks
    // belong to ValidateWhenArguments and not to the pair.
    const Case<>::PairBase<std::function<bool()>, int> pair(nullptr, 5);
    EXPECT_FALSE(static_cast<bool>(pair.Predicate()));
    EXPECT_EQ(pair.Callback(), 5);
}

}  // namespace
}  // namespace Pallex
