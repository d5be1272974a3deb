// A small pool of worker threads for work that must not block the main loop. Jobs run in
// the order they were submitted (on up to kThreads threads at once). The threads start on
// first use; Shutdown() lets every submitted job finish and joins them.
#pragma once

#include <cstddef>
#include <functional>

namespace host {

class WorkerPool {
public:
    static constexpr std::size_t kThreads = 4;

    // Any thread. A job's error is written to the engine log.
    static void Submit(std::function<void()> job);
    // Blocks until no job is queued or running (jobs may still submit further jobs).
    static void WaitIdle();
    // Finishes every job and joins the threads; the next Submit starts them again.
    static void Shutdown();
};

}  // namespace host
