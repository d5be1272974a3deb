// The thread on which one ad service stand-in answers: work handed to it runs there in the
// order given, tests can hold it to choose when answers come, and wait until it is idle.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace host::ads {

class CallbackThread {
public:
    CallbackThread();
    ~CallbackThread();
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    // Any thread.
    void Post(std::function<void()> work);
    // Held work waits until released.
    void Hold(bool hold);
    // Blocks until every piece of work handed out so far has run (never while held).
    void WaitIdle();
    std::thread::id Id() const { return worker_.get_id(); }

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable workSignal_;
    std::condition_variable idleSignal_;
    std::deque<std::function<void()>> work_;
    bool held_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace host::ads
