#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

namespace Pallex {
namespace {

TEST(Exceptions, ArgumentKindsNameTheirParameter) {
    ArgumentNullException nullKey("key");
    EXPECT_EQ(nullKey.ParamName(), "key");
    EXPECT_STREQ(nullKey.what(), "Value cannot be null. (Parameter 'key')");

    ArgumentNullException required("name is a required property for Accessory and cannot be null");
    EXPECT_EQ(required.ParamName(), "name is a required property for Accessory and cannot be null");

    ArgumentOutOfRangeException range("index");
    EXPECT_STREQ(range.what(), "Specified argument was out of the range of valid values. (Parameter 'index')");

    ArgumentException plain("Bad value");
    EXPECT_STREQ(plain.what(), "Bad value");
    EXPECT_EQ(plain.BareMessage(), "Bad value");
}

TEST(Exceptions, KindsAreCaughtAsTheirBases) {
    try {
        throw ArgumentNullException("p");
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "p");
    }
    try {
        throw ObjectDisposedException("Thing");
    } catch (const InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find("Thing"), std::string::npos);
    }
    EXPECT_THROW(throw KeyNotFoundException(), Exception);
    EXPECT_THROW(throw OperationCanceledException(), std::exception);
}

TEST(Exceptions, InnerErrorIsKeptAndDescribed) {
    auto inner = std::make_exception_ptr(FormatException("bad digits"));
    InvalidOperationException outer("wrapper", inner);
    EXPECT_EQ(DescribeException(outer.InnerException()), "bad digits");
    EXPECT_EQ(DescribeException(nullptr), "");
    EXPECT_EQ(DescribeException(std::make_exception_ptr(42)), "Unknown exception");
}

}  // namespace
}  // namespace Pallex
