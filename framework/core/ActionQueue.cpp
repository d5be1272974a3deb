#include "framework/core/ActionQueue.h"

#include <chrono>

#include "framework/core/EngineConsole.h"
#include "framework/core/ErrorText.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Logger.h"
#include "framework/core/MainThreadDispatcherException.h"

namespace Pallex {

namespace {

// Clears the processing flag on every way out of a processing call.
class ProcessingScope {
public:
    ProcessingScope(std::mutex& gate, std::atomic<bool>& flag) : gate_(gate), flag_(flag) {}
    ~ProcessingScope() {
        std::lock_guard guard(gate_);
        flag_.store(false, std::memory_order_release);
    }
    ProcessingScope(const ProcessingScope&) = delete;
    ProcessingScope& operator=(const ProcessingScope&) = delete;

private:
    std::mutex& gate_;
    std::atomic<bool>& flag_;
};

std::string PostedStackText(const PostedStack& stack) {
    const CallStack frames = stack.Read();
    // The posting thread has recorded so many stacks since that this one was overwritten.
    if (frames.FrameCount() == 0) return "   (the call stack of the posting code is no longer available)";
    return frames.ToString();
}

std::exception_ptr AlreadyExecuting() {
    return std::make_exception_ptr(InvalidOperationException("Queue already executing"));
}

}  // namespace

void ActionQueue::DefaultExceptionCallback(std::exception_ptr error) {
    static ILogger& logger = Logger::Get<ActionQueue>();
    logger.Error(TextArg(error), std::span<const TextArg>());
}

void ActionQueue::ExecuteExeptionCallback(const ExceptionCallback& callback, std::exception_ptr error) {
    // A failing callback must not break the drain (the batch would be lost and the queue
    // left marked as executing); its own failure goes to the engine console.
    try {
        if (callback) {
            callback(error);
        } else {
            DefaultExceptionCallback(error);
        }
    } catch (...) {
        EngineConsole::Error(
            "ActionQueue exception callback failed: " + ExceptionToString(std::current_exception()) +
            "\nwhile reporting: " + ExceptionToString(error));
    }
}

void ActionQueue::Run(const Item& item, const ExceptionCallback& callback) {
    try {
        item.action();
    } catch (...) {
        std::exception_ptr error = std::current_exception();
        if (!item.postedFrom.IsEmpty())
            error = std::make_exception_ptr(
                MainThreadDispatcherException(PostedStackText(item.postedFrom), error));
        ExecuteExeptionCallback(callback, error);
    }
}

void ActionQueue::Enqueue(Action action) {
    if (!action) throw ArgumentNullException("action");
    std::lock_guard guard(gate_);
    FrontBuffer().push_back(Item{std::move(action), PostedStack()});
}

void ActionQueue::Enqueue(Action action, const PostedStack& postedFrom) {
    if (!action) throw ArgumentNullException("action");
    std::lock_guard guard(gate_);
    FrontBuffer().push_back(Item{std::move(action), postedFrom});
}

int ActionQueue::Count() {
    std::lock_guard guard(gate_);
    return static_cast<int>(FrontBuffer().size());
}

void ActionQueue::ProcessAll(const ExceptionCallback& exceptionCallback) {
    std::vector<Item>* batch = nullptr;
    {
        std::lock_guard guard(gate_);
        if (isDequeing_.load(std::memory_order_relaxed)) {
            batch = nullptr;
        } else if (FrontBuffer().empty()) {
            return;  // nothing to run: no swap, no second trip through the lock
        } else {
            isDequeing_.store(true, std::memory_order_release);
            batch = &FrontBuffer();
            frontBufferIndex_ = frontBufferIndex_ == 0 ? 1 : 0;
        }
    }
    if (!batch) {
        ExecuteExeptionCallback(exceptionCallback, AlreadyExecuting());
        return;
    }
    ProcessingScope processing(gate_, isDequeing_);
    struct ClearBatch {
        std::vector<Item>& batch;
        ~ClearBatch() { batch.clear(); }  // keeps the storage for the next swap
    } clearBatch{*batch};
    for (std::size_t i = 0; i < batch->size(); ++i) Run((*batch)[i], exceptionCallback);
}

void ActionQueue::Process(const ExceptionCallback& exceptionCallback) { ProcessOne(exceptionCallback); }

bool ActionQueue::ProcessOne(const ExceptionCallback& exceptionCallback) {
    Item item;
    {
        std::lock_guard guard(gate_);
        if (!isDequeing_.load(std::memory_order_relaxed)) {
            std::vector<Item>& front = FrontBuffer();
            if (front.empty()) return true;
            isDequeing_.store(true, std::memory_order_release);
            item = std::move(front.front());
            front.erase(front.begin());
        }
    }
    if (!item.action) {
        ExecuteExeptionCallback(exceptionCallback, AlreadyExecuting());
        return false;
    }
    ProcessingScope processing(gate_, isDequeing_);
    Run(item, exceptionCallback);
    return true;
}

void ActionQueue::ProcessWhile(std::uint32_t milliSeconds, const ExceptionCallback& exceptionCallback) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliSeconds);
    // A refused (re-entrant) call is reported once, not once per turn until the deadline.
    while (Count() > 0 && deadline > std::chrono::steady_clock::now())
        if (!ProcessOne(exceptionCallback)) return;
}

}  // namespace Pallex
