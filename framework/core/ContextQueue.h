// Jobs of one kind waiting in arrival order for an executor that decides when the next
// may start. The owner calls ProcessQueue repeatedly (typically once per frame); each call
// starts at most one job. Main thread only.
#pragma once

#include <deque>
#include <memory>
#include <type_traits>
#include <utility>

#include "framework/core/Context.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Logger.h"

namespace Pallex {

template <class T>
class IContextExecutor {
public:
    virtual ~IContextExecutor() = default;
    virtual bool CanExecute(const std::shared_ptr<T>& context) = 0;
    virtual void Execute(const std::shared_ptr<T>& context) = 0;
};

inline ILogger& ContextQueueLogger() {
    static ILogger& logger = Logger::Get("Pallex.ContextQueue");
    return logger;
}

template <class T>
class ContextQueue {
    static_assert(std::is_base_of_v<Context, T>, "a queue holds jobs");

public:
    explicit ContextQueue(IContextExecutor<T>& executor) : executor_(executor) {}

    // Raises ArgumentNullException("context") for a missing job.
    void Enqueue(std::shared_ptr<T> context) {
        if (!context) throw ArgumentNullException("context");
        queue_.push_back(std::move(context));
    }

    // Starts the head job if the executor accepts it now; a refused head keeps its place
    // and holds back the jobs behind it. Errors of the executor reach the caller; a job
    // whose Execute failed has already left the queue.
    void ProcessQueue() {
        if (queue_.empty()) return;
        if (!executor_.CanExecute(queue_.front())) return;
        std::shared_ptr<T> head = std::move(queue_.front());
        queue_.pop_front();
        ContextQueueLogger().Debug("Execute context: {0}", head->Id());
        executor_.Execute(head);
    }

    std::size_t Count() const noexcept { return queue_.size(); }

    // Removes every waiting job and answers them in arrival order.
    std::deque<std::shared_ptr<T>> TakeAll() noexcept { return std::exchange(queue_, {}); }

private:
    IContextExecutor<T>& executor_;
    std::deque<std::shared_ptr<T>> queue_;
};

}  // namespace Pallex
