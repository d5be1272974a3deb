/*
 * Runs posted work one piece at a time on a single worker, with the mutex released during each
 * piece so that work may itself call Post.
 */
#include "host/ads/CallbackThread.h"

namespace host::ads {

CallbackThread::CallbackThread() : worker_([this] { Run(); }) {}

CallbackThread::~CallbackThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        held_ = false;
    }
    workSignal_.notify_all();
    // Run leaves its loop only with an empty queue, so work still queued is run before the join
    // returns.
    worker_.join();
}

void CallbackThread::Post(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        work_.push_back(std::move(work));
    }
    workSignal_.notify_one();
}

void CallbackThread::Hold(bool hold) {
    {
        std::lock_guard lock(mutex_);
        held_ = hold;
    }
    workSignal_.notify_all();
}

void CallbackThread::WaitIdle() {
    std::unique_lock lock(mutex_);
    idleSignal_.wait(lock, [this] { return work_.empty(); });
}

void CallbackThread::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        workSignal_.wait(lock, [this] { return stopping_ || (!held_ && !work_.empty()); });
        if (work_.empty()) break;
        // The entry stays queued while it runs, so WaitIdle does not return before the work has
        // finished.
        auto work = std::move(work_.front());
        lock.unlock();
        if (work) work();
        lock.lock();
        work_.pop_front();
        if (work_.empty()) idleSignal_.notify_all();
    }
}

}  // namespace host::ads
