#include "framework/core/Guid.h"

#include <gtest/gtest.h>

namespace Pallex {
namespace {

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
