#include "framework/core/Case.h"

#include <gtest/gtest.h>

#include <functional>

#include "framework/core/Guid.h"

namespace Pallex {
namespace {

std::string MissingName(const std::function<bool(int)>& predicate, const std::function<void()>& callback) {
    try {
        Case::ValidateWhenArguments(predicate, callback);
        return "";
    } catch (const ArgumentNullException& e) {
        return e.ParamName();
    }
}

TEST(Case, ValidateWhenArgumentsNamesTheMissingOne) {
    const std::function<bool(int)> predicate = [](int) { return true; };
    const std::function<void()> callback = [] {};
    EXPECT_EQ(MissingName(predicate, callback), "");
    EXPECT_EQ(MissingName(nullptr, nullptr), "predicate");
    EXPECT_EQ(MissingName(nullptr, callback), "predicate");
    EXPECT_EQ(MissingName(predicate, nullptr), "callback");
}

TEST(GuidEqualityComparer, ComparesByValue) {
    const Guid a = Guid::NewGuid();
    const Guid copy(a.Bytes());
    const Guid b = Guid::NewGuid();
    const GuidEqualityComparer comparer;
    EXPECT_TRUE(comparer.Equals(a, copy));
    EXPECT_FALSE(comparer.Equals(a, b));
    EXPECT_EQ(comparer.GetHashCode(a), comparer.GetHashCode(copy));
    EXPECT_EQ(a.ToString().size(), 36u);
    EXPECT_EQ(a.ToString()[14], '4');
}

}  // namespace
}  // namespace Pallex
