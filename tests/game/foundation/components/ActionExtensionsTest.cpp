/*
 * Exercises two helpers for std::function values: one runs an action if there is one and reports
 * whether it did, the other puts an extra action ahead of an existing one. The lambdas append to a
 * local vector, so its content shows which callbacks ran, with what arguments and in what order.
 */
#include "game/foundation/components/ActionExtensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Wamelo {
namespace {

using ::testing::ElementsAre;

TEST(ActionExtensionsTest, NullSafeInvokeCallsOnlyAPresentActionAndPassesItsArguments) {
    std::vector<std::string> calls;
    EXPECT_FALSE(ActionExtensions::NullSafeInvoke(std::function<void()>()));
    EXPECT_FALSE(ActionExtensions::NullSafeInvoke(std::function<void(int)>(), 1));
    EXPECT_FALSE(ActionExtensions::NullSafeInvoke(std::function<void(int, std::string)>(), 1, "x"));
    EXPECT_FALSE(ActionExtensions::NullSafeInvoke(std::function<void(int, int, int)>(), 1, 2, 3));
    EXPECT_TRUE(calls.empty());

    EXPECT_TRUE(ActionExtensions::NullSafeInvoke(std::function<void()>([&] { calls.push_back("none"); })));
    EXPECT_TRUE(ActionExtensions::NullSafeInvoke(
        std::function<void(int)>([&](int a) { calls.push_back(std::to_string(a)); }), 7));
    EXPECT_TRUE(ActionExtensions::NullSafeInvoke(
        std::function<void(int, const std::string&)>(
            [&](int a, const std::string& b) { calls.push_back(std::to_string(a) + b); }),
        8, "b"));
    // The three arguments are added up, so a call with 1, 2 and 3 leaves "6" as the last entry.
    EXPECT_TRUE(ActionExtensions::NullSafeInvoke(std::function<void(int, int, int)>([&](int a, int b, int c) {
                                                     calls.push_back(std::to_string(a + b + c));
                                                 }),
                                                 1, 2, 3));
    EXPECT_THAT(calls, ElementsAre("none", "7", "8b", "6"));
}

TEST(ActionExtensionsTest, CombineFirstRunsTheAdditionalActionBeforeEveryCallbackOfSelf) {
    std::vector<char> calls;
    std::function<void()> a = [&] { calls.push_back('A'); };
    std::function<void()> b = [&] { calls.push_back('B'); };
    // One std::function holds a single callable, so this lambda copies a and b to play a list of
    // two callbacks.
    std::function<void()> self = [a, b] {
        a();
        b();
    };
    ActionExtensions::CombineFirst(self, [&] { calls.push_back('C'); })();
    EXPECT_THAT(calls, ElementsAre('C', 'A', 'B'));

    calls.clear();
    ActionExtensions::CombineFirst(self, nullptr)();
    EXPECT_THAT(calls, ElementsAre('A', 'B'));
    // The combined function is not called here, so the exception has to come from the combining
    // itself.
    EXPECT_THROW(ActionExtensions::CombineFirst(nullptr, a), Pallex::ArgumentNullException);
}

}  // namespace
}  // namespace Wamelo
