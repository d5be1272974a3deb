// A call stack captured cheaply as raw return addresses; turned into text only when asked,
// which is when an error that carries it is reported.
#pragma once

#include <array>
#include <string>

namespace Pallex {

class CallStack {
public:
    static constexpr int kMaxFrames = 32;

    // The stack of the calling code; `skipFrames` leaves out the innermost frames (the
    // capturing function itself is always left out).
    static CallStack Capture(int skipFrames = 0) noexcept;

    CallStack() = default;
    int FrameCount() const noexcept { return count_; }
    // One line per frame, innermost first: "   at <symbol>".
    std::string ToString() const;

private:
    std::array<void*, kMaxFrames> frames_{};
    int count_ = 0;
};

}  // namespace Pallex
