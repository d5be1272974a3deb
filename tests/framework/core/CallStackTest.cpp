#include "framework/core/CallStack.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Pallex {

// Not inlined and not static, so it has a frame and a name of its own.
__attribute__((noinline)) CallStack CaptureFromNamedFunction() {
    CallStack stack = CallStack::Capture();
    asm volatile("");
    return stack;
}

namespace {

TEST(CallStack, CapturesAddressesAndNamesThemWhenAsked) {
    const CallStack stack = CaptureFromNamedFunction();
    ASSERT_GT(stack.FrameCount(), 1);
    const std::string text = stack.ToString();
    EXPECT_THAT(text, ::testing::StartsWith("   at "));
    EXPECT_THAT(text, ::testing::HasSubstr("Pallex::CaptureFromNamedFunction()"));
    EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("CallStack::Capture")));
    EXPECT_EQ(CallStack().ToString(), "");
}

}  // namespace
}  // namespace Pallex
