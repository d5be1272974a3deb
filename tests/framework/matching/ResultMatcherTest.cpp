/*
 * Exercises matchers that answer with a value: the first case that holds supplies the result, then
 * the last default, then a value-initialised result. The typed tests run for one to four Probe
 * inputs, unpacking a tuple of probes with std::apply inside generic lambdas. The plain tests use
 * a single input and look at the answers themselves: unmatched results, shared objects, null
 * constants and exceptions. Probe::comparisons is static, so it is reset before an Apply whose
 * comparisons are counted.
 */
#include "framework/matching/CaseReturns.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

#include "tests/framework/matching/MatchingFixture.h"

namespace Pallex {
namespace {

using testing::Probe;
using testing::Probes;

// Wraps the input count in a type, because typed tests are parameterised by types and not by
// numbers.
template <std::size_t N>
struct Count {
    static constexpr std::size_t value = N;
};

template <class Shape>
class ResultMatcherByInputCount : public ::testing::Test {};
using Counts = ::testing::Types<Count<1>, Count<2>, Count<3>, Count<4>>;
TYPED_TEST_SUITE(ResultMatcherByInputCount, Counts);

TYPED_TEST(ResultMatcherByInputCount, FirstHoldingCaseAnswersAndDefaultsFollow) {
    constexpr std::size_t N = TypeParam::value;
    int laterTests = 0;
    int calls = 0;
    // The chain is built inside the lambda because the predicate types depend on the types of v.
    // It has a value case, a function behind a test that holds for any input, and a counted test
    // that must never be reached.
    const auto m = std::apply(
        [&](const auto&... v) {
            return CaseReturns<std::string>::When(v..., std::string("value"))
                ->When(std::function<bool(const std::decay_t<decltype(v)>&...)>(
                           [](const auto&...) { return true; }),
                       std::function<std::string()>([&] { return "function " + std::to_string(++calls); }))
                ->When(std::function<bool(const std::decay_t<decltype(v)>&...)>([&](const auto&...) {
                           ++laterTests;
                           return true;
                       }),
                       std::string("never"));
        },
        Probes<N>(1, 2));
    // The matcher parameter is generic because the same helper also serves the matchers built from
    // the empty chain below.
    const auto apply = [](const auto& matcher, int first, int rest) {
        return std::apply([&](const auto&... c) { return matcher->Apply(c...); }, Probes<N>(first, rest));
    };
    Probe::comparisons = 0;
    EXPECT_EQ(apply(m, 1, 2), "value");
    EXPECT_EQ(Probe::comparisons, static_cast<int>(N));
    Probe::comparisons = 0;
    EXPECT_EQ(apply(m, 5, 2), "function 1");  // only the first input was compared
    EXPECT_EQ(Probe::comparisons, 1);
    EXPECT_EQ(apply(m, 5, 2), "function 2");  // called again, not remembered
    EXPECT_EQ(laterTests, 0);

    // Without cases: the last default, else the value-initialised result.
    const auto empty = std::apply(
        [](const auto&... v) {
            return std::make_shared<
                const typename Case<std::decay_t<decltype(v)>...>::template ResultMatcher<std::string>>(
                matching_detail::InternalKey());
        },
        Probes<N>(0, 0));
    // No case and no default leaves the value-initialised std::string, which is "".
    EXPECT_EQ(apply(empty, 1, 2), "");
    const auto constant = empty->Default(std::string("a"));
    const auto function = constant->Default(std::function<std::string()>([] { return std::string("b"); }));
    EXPECT_EQ(apply(constant, 1, 2), "a");
    EXPECT_EQ(apply(function, 1, 2), "b");
    // An empty function clears the default altogether: the answer is "" and not the earlier "a" or
    // "b".
    EXPECT_EQ(apply(function->Default(std::function<std::string()>()), 1, 2), "");
}

TYPED_TEST(ResultMatcherByInputCount, WhenChecksThePredicateBeforeTheCallback) {
    constexpr std::size_t N = TypeParam::value;
    const auto name = [](const std::function<void()>& call) -> std::string {
        try {
            call();
        } catch (const ArgumentNullException& e) {
            return e.ParamName();
        }
        return "none";
    };
    std::apply(
        [&](const auto&... v) {
            using Returns = CaseReturns<int>;
            using Predicate = std::function<bool(const std::decay_t<decltype(v)>&...)>;
            using Callback = std::function<int(const std::decay_t<decltype(v)>&...)>;
            const Predicate none;
            const Predicate always = [](const auto&...) { return true; };
            // A constant result cannot be missing, so the predicate is the only argument left to
            // reject.
            EXPECT_EQ(name([&] { Returns::When<std::decay_t<decltype(v)>...>(none, 1); }), "predicate");
            // Predicate and function are both empty here, so the reported name shows that the
            // predicate is checked first.
            EXPECT_EQ(
                name([&] { Returns::When<std::decay_t<decltype(v)>...>(none, std::function<int()>()); }),
                "predicate");
            EXPECT_EQ(name([&] { Returns::When<std::decay_t<decltype(v)>...>(none, Callback()); }),
                      "predicate");
            EXPECT_EQ(
                name([&] { Returns::When<std::decay_t<decltype(v)>...>(always, std::function<int()>()); }),
                "callback");
            EXPECT_EQ(name([&] { Returns::When(v..., std::function<int()>()); }), "callback");
            EXPECT_EQ(name([&] { Returns::When(v..., Callback()); }), "callback");
            // Serves as the matcher that the failing When below is called on, and it must still
            // answer 7 afterwards.
            const auto m = Returns::When(v..., 7);
            EXPECT_EQ(name([&] { m->When(none, std::function<int()>()); }), "predicate");
            EXPECT_EQ(m->Apply(v...), 7);  // unchanged by the failed call
        },
        Probes<N>(1, 1));
}

TEST(ResultMatcher, UnmatchedAnswersAreValueInitialised) {
    // The lambda is not a std::function from which an input type could be deduced, so the calls
    // below state <int> explicitly.
    const auto never = [](const int&) { return false; };
    // Each case holds a value different from the value-initialised one, such as 5 against 0, so a
    // case that wrongly matched would be noticed.
    EXPECT_EQ(CaseReturns<int>::When<int>(never, 5)->Apply(1), 0);
    EXPECT_EQ(CaseReturns<bool>::When<int>(never, true)->Apply(1), false);
    EXPECT_EQ(CaseReturns<std::string>::When<int>(never, std::string("x"))->Apply(1), "");
    EXPECT_EQ(
        CaseReturns<std::optional<std::string>>::When<int>(never, std::optional<std::string>("x"))->Apply(1),
        std::nullopt);
    EXPECT_EQ(CaseReturns<std::shared_ptr<int>>::When<int>(never, std::make_shared<int>(1))->Apply(1),
              nullptr);
}

TEST(ResultMatcher, ConstantObjectsAreAnsweredAsTheSameObjectAndNullIsAValidConstant) {
    const auto object = std::make_shared<std::string>("held");
    const auto m = CaseReturns<std::shared_ptr<std::string>>::When(1, object)
                       ->When(2, std::shared_ptr<std::string>())
                       ->Default(std::make_shared<std::string>("default"));
    // Comparing shared pointers compares addresses, so equality here means the very same object
    // and not a string with equal text.
    EXPECT_EQ(m->Apply(1), object);
    EXPECT_EQ(m->Apply(1), object);
    // The null constant counts as the answer of case 2 and does not fall through to the default,
    // which is not null.
    EXPECT_EQ(m->Apply(2), nullptr);
    EXPECT_EQ(*m->Apply(3), "default");
    // Both candidates reach the default, and equal pointers show that one object is handed out
    // each time.
    EXPECT_EQ(m->Apply(3), m->Apply(4));

    // A value case on null matches a null candidate only.
    const auto onNull = CaseReturns<int>::When(std::shared_ptr<int>(), 1)->Default(2);
    EXPECT_EQ(onNull->Apply(nullptr), 1);
    // A pointer to 0 is still not null, so the case fails and the default 2 answers.
    EXPECT_EQ(onNull->Apply(std::make_shared<int>(0)), 2);
}

TEST(ResultMatcher, ErrorsPassThroughAndTheMatcherStaysUsable) {
    bool fail = true;
    int defaults = 0;
    // The callback receives the candidate, so with fail cleared candidate 1 gives 1 * 10 = 10.
    const auto m = CaseReturns<int>::When(1, std::function<int(const int&)>([&](const int& c) {
                                              if (fail) throw std::runtime_error("result failed");
                                              return c * 10;
                                          }))
                       ->Default(std::function<int()>([&] { return ++defaults; }));
    EXPECT_THROW(m->Apply(1), std::runtime_error);
    EXPECT_EQ(defaults, 0);
    fail = false;
    EXPECT_EQ(m->Apply(1), 10);
    // This is the first time the default runs, so its counter answers 1. A higher number would
    // mean an earlier Apply had called it.
    EXPECT_EQ(m->Apply(2), 1);
}

}  // namespace
}  // namespace Pallex
