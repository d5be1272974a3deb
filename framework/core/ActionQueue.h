// A thread-safe double-buffered queue of actions: any thread enqueues into the front
// buffer; a processing call swaps the buffers and runs the batch it took outside the
// lock, so enqueuing threads never wait while actions run. Actions enqueued during a
// batch run in the next batch. Errors of actions go to an exception callback and
// processing continues.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <vector>

#include "framework/core/CallStack.h"

namespace Pallex {

class ActionQueue {
public:
    using Action = std::function<void()>;
    using ExceptionCallback = std::function<void(std::exception_ptr)>;

    // Writes the error at Error level with the logger named after ActionQueue.
    static void DefaultExceptionCallback(std::exception_ptr error);

    // Raises ArgumentNullException("action") for an empty action.
    void Enqueue(Action action);
    // With the call stack of the code that handed the action over: an error the action
    // raises reaches the callback as MainThreadDispatcherException carrying that stack.
    void Enqueue(Action action, const PostedStack& postedFrom);
    int Count();
    bool IsProcessing() const noexcept { return isDequeing_.load(std::memory_order_acquire); }

    // Runs everything queued so far. A call from inside a running batch is refused with
    // InvalidOperationException("Queue already executing"), handed to the callback.
    void ProcessAll(const ExceptionCallback& exceptionCallback = nullptr);
    // Runs the oldest queued action only.
    void Process(const ExceptionCallback& exceptionCallback = nullptr);
    // Runs single actions while any are queued and the budget lasts (monotonic clock); the
    // check comes before each action, so one that overruns still finishes.
    void ProcessWhile(std::uint32_t milliSeconds, const ExceptionCallback& exceptionCallback = nullptr);

private:
    // Queued in place, so handing an action over costs no allocation of its own.
    struct Item {
        Action action;
        PostedStack postedFrom;  // empty for actions enqueued without one
    };

    static void ExecuteExeptionCallback(const ExceptionCallback& callback, std::exception_ptr error);
    static void Run(const Item& item, const ExceptionCallback& callback);
    // Process, answering false when the call was refused as re-entrant.
    bool ProcessOne(const ExceptionCallback& exceptionCallback);
    std::vector<Item>& FrontBuffer() { return buffers_[frontBufferIndex_]; }

    std::array<std::vector<Item>, 2> buffers_;
    int frontBufferIndex_ = 0;
    std::mutex gate_;
    std::atomic<bool> isDequeing_{false};
};

}  // namespace Pallex
