/*
 * Pins down the results of the list, index search and tuple helpers on small literal inputs.
 * Several callbacks also count or record their calls, so the tests fix how often, in what order
 * and with which arguments a helper calls back, besides what it returns. The helpers are stateless
 * functions here, so no test depends on another.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/observable/ListExtensions.h"
#include "framework/observable/ReadOnlyListExtensions.h"
#include "framework/observable/TupleExtensions.h"

namespace Pallex {
namespace {

using Ints = std::vector<int>;

// The callbacks share one counter that is checked once at the end, so a single stray call from one
// of the helpers fails the test.
TEST(ListExtensions, EmptyListGivesNeutralResultsWithoutCallingBack) {
    const Ints empty;
    int calls = 0;
    auto pred = [&](int) {
        ++calls;
        return true;
    };
    EXPECT_TRUE(ListExtensions::IsEmpty(empty));
    EXPECT_EQ(ListExtensions::CountBy(empty, pred), 0);
    EXPECT_FALSE(ListExtensions::Contains(empty, pred));
    EXPECT_TRUE(ListExtensions::FindAllIndex(empty, pred).empty());
    auto [indexes, items] = ListExtensions::FindAllIndexAndItem(empty, pred);
    EXPECT_TRUE(indexes.empty());
    EXPECT_TRUE(items.empty());
    EXPECT_TRUE(ListExtensions::Filter(empty, pred).empty());
    EXPECT_TRUE(ListExtensions::Reject(empty, pred).empty());
    EXPECT_TRUE(ListExtensions::RejectNull(empty).empty());
    EXPECT_TRUE(ListExtensions::Map(empty, [&](int x) {
                    ++calls;
                    return x;
                }).empty());
    EXPECT_TRUE(ListExtensions::FlatMap(empty, [&](int x) {
                    ++calls;
                    return Ints{x};
                }).empty());
    EXPECT_EQ(calls, 0);
}

TEST(ListExtensions, QueriesAndTransformsKeepOrder) {
    const Ints values{5, 2, 8, 3, 6};
    auto even = [](int x) { return x % 2 == 0; };
    EXPECT_EQ(ListExtensions::CountBy(values, even), 3);
    // The even values 2, 8 and 6 sit at positions 1, 2 and 4 of the input.
    EXPECT_EQ(ListExtensions::FindAllIndex(values, even), (std::vector<std::int32_t>{1, 2, 4}));
    // The two results run in parallel: indexes[n] is the position of items[n] in the input.
    auto [indexes, items] = ListExtensions::FindAllIndexAndItem(values, even);
    EXPECT_EQ(indexes, (std::vector<std::int32_t>{1, 2, 4}));
    EXPECT_EQ(items, (Ints{2, 8, 6}));
    EXPECT_EQ(ListExtensions::Filter(values, even), (Ints{2, 8, 6}));
    EXPECT_EQ(ListExtensions::Reject(values, even), (Ints{5, 3}));
    EXPECT_EQ(ListExtensions::Map(values, [](int x) { return std::to_string(x); }),
              (std::vector<std::string>{"5", "2", "8", "3", "6"}));
}

TEST(ListExtensions, ContainsStopsAtFirstMatch) {
    const Ints values{1, 2, 3, 4};
    std::vector<int> seen;
    EXPECT_TRUE(ListExtensions::Contains(values, [&](int x) {
        seen.push_back(x);
        return x == 2;
    }));
    // The search ends with the match at 2, so 3 and 4 are never passed to the predicate.
    EXPECT_EQ(seen, (Ints{1, 2}));
    EXPECT_FALSE(ListExtensions::Contains(values, [](int x) { return x > 10; }));
}

TEST(ListExtensions, AddUniqueAppendsEachNewValueOnce) {
    Ints values{1, 2};
    // The 2 is already present, the first 3 is appended, the second 3 then finds it, and 1 is
    // present too. Each argument must be checked against the list as grown by the ones before it,
    // or 3 would appear twice.
    ListExtensions::AddUnique(values, 2, 3, 3, 1);
    EXPECT_EQ(values, (Ints{1, 2, 3}));
    ListExtensions::AddUnique(values, 4);
    ListExtensions::AddUnique(values, 4);
    EXPECT_EQ(values, (Ints{1, 2, 3, 4}));
}

TEST(ListExtensions, IndexedMapAndFlatMapPassIndexFirst) {
    const std::vector<std::string> letters{"A", "B"};
    std::vector<std::pair<int, std::string>> calls;
    // A callback with two parameters gets the zero-based index before the item. One with a single
    // parameter gets the item alone.
    auto mapped = ListExtensions::Map(letters, [&](std::int32_t i, const std::string& s) {
        calls.emplace_back(i, s);
        return s + std::to_string(i);
    });
    EXPECT_EQ(calls, (std::vector<std::pair<int, std::string>>{{0, "A"}, {1, "B"}}));
    EXPECT_EQ(mapped, (std::vector<std::string>{"A0", "B1"}));

    const Ints values{1, 2, 3};
    // An empty result adds nothing: 1 gives 1 and 10, 2 gives nothing, 3 gives 3 and 30.
    auto flat = ListExtensions::FlatMap(values, [](int x) { return x == 2 ? Ints{} : Ints{x, x * 10}; });
    EXPECT_EQ(flat, (Ints{1, 10, 3, 30}));
    // Builds i copies of x: none of 1, one of 2 and two of 3. The parentheses matter, since braces
    // would ask for a list of two elements instead.
    auto indexed = ListExtensions::FlatMap(
        values, [](std::int32_t i, int x) { return Ints(static_cast<size_t>(i), x); });
    EXPECT_EQ(indexed, (Ints{2, 3, 3}));
}

TEST(ListExtensions, RejectNullKeepsPresentItems) {
    auto a = std::make_shared<int>(1);
    auto b = std::make_shared<int>(2);
    const std::vector<std::shared_ptr<int>> items{a, nullptr, b, nullptr};
    EXPECT_EQ(ListExtensions::RejectNull(items), (std::vector<std::shared_ptr<int>>{a, b}));
    // An int cannot be null, so 0 counts as present and the list comes back unchanged.
    const Ints plain{0, 1};
    EXPECT_EQ(ListExtensions::RejectNull(plain), plain);
}

// The size has to be read anew at each step. The walk sees 1 and appends 11, sees 2 and appends
// 12, then visits 11 and 12, which makes four calls and two matches. Since push_back may move the
// storage, the walk cannot rely on iterators taken at its start. The callback takes its item by
// value, so x survives that move.
TEST(ListExtensions, CallbackThatGrowsTheListExtendsTheWalk) {
    Ints values{1, 2};
    int calls = 0;
    const int count = ListExtensions::CountBy(values, [&](int x) {
        ++calls;
        if (values.size() < 4) values.push_back(x + 10);
        return x > 10;
    });
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(count, 2);
}

TEST(ListExtensions, CallbackErrorReachesTheCaller) {
    Ints values{1, 2, 3};
    // The error thrown for 2 passes through Map unchanged, and no partial result is returned.
    EXPECT_THROW(ListExtensions::Map(values,
                                     [](int x) {
                                         if (x == 2) throw std::runtime_error("boom");
                                         return x;
                                     }),
                 std::runtime_error);
}

TEST(ReadOnlyListExtensions, FindIndexAnswersFirstMatchOrMinusOne) {
    const std::array<int, 4> values{4, 7, 9, 7};
    // 7 occurs at positions 1 and 3, and the lower one is the answer.
    EXPECT_EQ(Wamelo::ReadOnlyListExtensions::FindIndex(values, [](int x) { return x == 7; }), 1);
    EXPECT_EQ(Wamelo::ReadOnlyListExtensions::FindIndex(values, [](int x) { return x == 1; }), -1);
    const std::vector<int> empty;
    EXPECT_EQ(Wamelo::ReadOnlyListExtensions::FindIndex(empty, [](int) { return true; }), -1);
}

// Returns a reference rather than a copy, so later changes to flags show through view. It follows
// that view must not be used after flags is gone.
TEST(ReadOnlyListExtensions, ToReadOnlyListIsTheSameObject) {
    std::vector<bool> flags{true, false};
    const auto& view = Wamelo::ReadOnlyListExtensions::ToReadOnlyList(flags);
    EXPECT_EQ(&view, &flags);
    flags[1] = true;
    flags.push_back(false);
    EXPECT_EQ(view.size(), 3u);
    EXPECT_TRUE(view[1]);
}

TEST(TupleExtensions, UnpackPassesItemsInOrderAndAnswersTheResult) {
    const std::pair<bool, std::string> supported{true, "ok"};
    EXPECT_EQ(TupleExtensions::Unpack(
                  supported, [](bool flag, const std::string& message) { return flag && message == "ok"; }),
              true);

    std::string order;
    // The callback returns nothing here, so Unpack has to accept a void result as well as a value.
    TupleExtensions::Unpack(std::make_tuple(1, 'b', std::string("c")),
                            [&](int a, char b, const std::string& c) { order = std::to_string(a) + b + c; });
    EXPECT_EQ(order, "1bc");

    // The last item of a long tuple is passed whole when it is a tuple itself.
    auto eight = std::make_tuple(1, 2, 3, 4, 5, 6, 7, std::make_tuple(8, 9));
    // The first seven items add up to 28. The weights of 100 and 1000 tell the nested 8 and 9
    // apart, so swapping them would change the sum of 9828.
    const int sum = TupleExtensions::Unpack(
        eight, [](int a, int b, int c, int d, int e, int f, int g, const std::tuple<int, int>& rest) {
            return a + b + c + d + e + f + g + std::get<0>(rest) * 100 + std::get<1>(rest) * 1000;
        });
    EXPECT_EQ(sum, 28 + 800 + 9000);
}

}  // namespace
}  // namespace Pallex
