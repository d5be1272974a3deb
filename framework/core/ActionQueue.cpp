#include "framework/core/ActionQueue.h"

#include <chrono>

#include "framework/core/EngineConsole.h"
#include "framework/core/ErrorText.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Logger.h"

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
        EngineConsole::Error("ActionQueue exception callback failed: " + ExceptionToString(std::current_exception()) +
                             "\nwhile reporting: " + ExceptionToString(error));
    }
}

void ActionQueue::Run(const Action& action, const ExceptionCallback& callback) {
    try {
        action();
    } catch (...) {
        ExecuteExeptionCallback(callback, std::current_exception());
    }
}

void ActionQueue::Enqueue(Action action) {
    if (!action) throw ArgumentNullException("action");
    std::lock_guard guard(gate_);
    FrontBuffer().push_back(std::move(action));
}

int ActionQueue::Count() {
    std::lock_guard guard(gate_);
    return static_cast<int>(FrontBuffer().size());
}

void ActionQueue::ProcessAll(const ExceptionCallback& exceptionCallback) {
    std::vector<Action>* batch = nullptr;
    {
        std::lock_guard guard(gate_);
        if (isDequeing_.load(std::memory_order_relaxed)) {
            batch = nullptr;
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
        std::vector<Action>& batch;
        ~ClearBatch() { batch.clear(); }  // keeps the storage for the next swap
    } clearBatch{*batch};
    for (std::size_t i = 0; i < batch->size(); ++i) Run((*batch)[i], exceptionCallback);
}

void ActionQueue::Process(const ExceptionCallback& exceptionCallback) { ProcessOne(exceptionCallback); }

bool ActionQueue::ProcessOne(const ExceptionCallback& exceptionCallback) {
    Action action;
    {
        std::lock_guard guard(gate_);
        if (!isDequeing_.load(std::memory_order_relaxed)) {
            std::vector<Action>& front = FrontBuffer();
            if (front.empty()) return true;
            isDequeing_.store(true, std::memory_order_release);
            action = std::move(front.front());
            front.erase(front.begin());
        }
    }
    if (!action) {
        ExecuteExeptionCallback(exceptionCallback, AlreadyExecuting());
        return false;
    }
    ProcessingScope processing(gate_, isDequeing_);
    Run(action, exceptionCallback);
    return true;
}

void ActionQueue::ProcessWhile(std::uint32_t milliSeconds, const ExceptionCallback& exceptionCallback) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliSeconds);
    // A refused (re-entrant) call is reported once, not once per turn until the deadline.
    while (Count() > 0 && deadline > std::chrono::steady_clock::now())
        if (!ProcessOne(exceptionCallback)) return;
}

}  // namespace Pallex
