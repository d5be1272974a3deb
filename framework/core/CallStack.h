// Call stacks captured cheaply as raw return addresses (a walk along the frame records)
// and turned into text only when asked, which is when an error that carries one is
// reported.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Pallex {

class CallStack {
public:
    static constexpr int kMaxFrames = 16;

    // The stack of the calling code; `skipFrames` leaves out the innermost frames (the
    // capturing function itself is always left out).
    static CallStack Capture(int skipFrames = 0) noexcept;

    CallStack() = default;
    int FrameCount() const noexcept { return count_; }
    void* Frame(int index) const noexcept { return frames_[static_cast<std::size_t>(index)]; }
    // One line per frame, innermost first: "   at <symbol>".
    std::string ToString() const;

private:
    friend class PostedStack;
    std::array<void*, kMaxFrames> frames_{};
    int count_ = 0;
};

namespace callstack_detail {
struct StackRing;
}

// A call stack kept in the capturing thread's own ring of recent stacks, so that handing
// it to another thread costs two words instead of the frames. It can be read from any
// thread until that thread has recorded kRingSlots further stacks; after that Read()
// answers an empty stack.
class PostedStack {
public:
    static constexpr std::uint64_t kRingSlots = 256;

    static PostedStack Record(int skipFrames = 0) noexcept;

    PostedStack() = default;
    bool IsEmpty() const noexcept { return ring_ == nullptr; }
    CallStack Read() const noexcept;

private:
    callstack_detail::StackRing* ring_ = nullptr;
    std::uint64_t sequence_ = 0;
};

}  // namespace Pallex
