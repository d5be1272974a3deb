// A time limit that runs out only once it has passed on both clocks: the frame loop's real
// time (which tests and the scripted player drive by hand) and the wall clock, on which other
// threads, remote parties and the platform's own services answer. On the program's real
// clock the two agree.
#pragma once

#include <chrono>

#include "host/engine/Clock.h"

namespace host {

class Deadline {
public:
    explicit Deadline(double seconds)
        : frameUntil_(Clock::RealtimeSinceStartup() + seconds),
          wallUntil_(std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(seconds))) {}

    bool Passed() const {
        return Clock::RealtimeSinceStartup() >= frameUntil_ && std::chrono::steady_clock::now() >= wallUntil_;
    }

private:
    double frameUntil_;
    std::chrono::steady_clock::time_point wallUntil_;
};

}  // namespace host
