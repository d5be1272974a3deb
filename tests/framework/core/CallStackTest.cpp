/*
 * Checks that a captured stack can be turned into text naming its callers, and that a recorded
 * stack can be read from another thread until its slot is used again. Two helpers outside the
 * anonymous namespace give the stacks a known function name to look for.
 */
#include "framework/core/CallStack.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

namespace Pallex {

// Not inlined and not static, so they have a frame and a name of their own.
__attribute__((noinline)) CallStack CaptureFromNamedFunction() {
    // The stack is held in a local and returned after the empty asm statement, so the capture is
    // not a tail call that would remove this function's frame.
    CallStack stack = CallStack::Capture();
    asm volatile("");
    return stack;
}
__attribute__((noinline)) PostedStack RecordFromNamedFunction() {
    PostedStack stack = PostedStack::Record();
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

TEST(CallStack, PostedStackIsReadableElsewhereUntilItsThreadComesRound) {
    PostedStack posted;
    std::thread poster([&] { posted = RecordFromNamedFunction(); });
    poster.join();
    EXPECT_THAT(posted.Read().ToString(), ::testing::HasSubstr("Pallex::RecordFromNamedFunction()"));

    const PostedStack early = RecordFromNamedFunction();
    // The early record plus kRingSlots - 1 more fill the ring exactly. The next record takes the
    // early one's slot, and reading that one then gives no frames instead of a stranger's stack.
    for (std::uint64_t i = 0; i < PostedStack::kRingSlots - 1; ++i) (void)PostedStack::Record();
    EXPECT_GT(early.Read().FrameCount(), 0);  // the ring has not come round yet
    (void)PostedStack::Record();
    EXPECT_EQ(early.Read().FrameCount(), 0);
    EXPECT_EQ(PostedStack().Read().FrameCount(), 0);
}

}  // namespace
}  // namespace Pallex
