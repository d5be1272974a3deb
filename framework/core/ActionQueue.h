// A thread-safe queue of actions: any thread enqueues without taking a lock (a push onto
// an intake list), and a processing call takes what has come in so far and runs it in
// enqueue order, so enqueuing threads never wait for each other or for running actions.
// Actions enqueued during a batch run in the next batch. Errors of actions go to an
// exception callback and processing continues.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>

#include "framework/core/CallStack.h"

namespace Pallex {

class ActionQueue {
public:
    using Action = std::function<void()>;
    using ExceptionCallback = std::function<void(std::exception_ptr)>;

    ActionQueue() = default;
    ~ActionQueue();
    ActionQueue(const ActionQueue&) = delete;
    ActionQueue& operator=(const ActionQueue&) = delete;

    // Writes the error at Error level with the logger named after ActionQueue.
    static void DefaultExceptionCallback(std::exception_ptr error);

    // Raises ArgumentNullException("action") for an empty action.
    void Enqueue(Action action);
    // With the call stack of the code that handed the action over: an error the action
    // raises reaches the callback as MainThreadDispatcherException carrying that stack.
    void Enqueue(Action action, const PostedStack& postedFrom);
    // Actions enqueued and not yet taken to run.
    int Count() const noexcept { return count_.load(std::memory_order_acquire); }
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
    struct Item {
        Action action;
        PostedStack postedFrom;  // empty for actions enqueued without one
    };
    // The queue's link and the action's storage in one block, recycled (see NodeStore).
    struct Node {
        Item item;
        Node* next = nullptr;
    };
    // Consumer-side list, oldest first.
    struct Chain {
        Node* head = nullptr;
        Node* tail = nullptr;
        int size = 0;
    };

    static void ExecuteExeptionCallback(const ExceptionCallback& callback, std::exception_ptr error);
    static void Run(const Item& item, const ExceptionCallback& callback);
    static Node* NewNode(Item item);
    // Ends the node's life and answers its storage.
    static void* Destroy(Node* node) noexcept;
    void Push(Node* node) noexcept;
    // Moves what has come in so far behind what was taken before. Processing side only.
    void TakeIncoming() noexcept;
    // Process, answering false when the call was refused as re-entrant.
    bool ProcessOne(const ExceptionCallback& exceptionCallback);

    // The intake, newest first, with the count beside it: an enqueuing thread writes both
    // on one cache line of their own.
    alignas(64) std::atomic<Node*> incoming_{nullptr};
    std::atomic<int> count_{0};
    // Only the call that holds the processing flag touches the taken list.
    alignas(64) std::atomic<bool> isDequeing_{false};
    Chain taken_;
};

}  // namespace Pallex
