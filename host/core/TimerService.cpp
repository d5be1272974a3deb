/*
 * Runs callbacks after a delay, with one scheduler thread that watches due times and a pool of
 * workers that make the calls. Arm puts an entry in schedule_, CollectDueLocked moves its timer to
 * ready_ once the time has come, and WorkerLoop takes it from there. One mutex guards the queues,
 * the clock mode and the timers' own state. Disarming or arming again leaves old entries in
 * schedule_: a changed generation number marks them stale, and they are dropped when collected.
 */
#include "host/core/TimerService.h"

#include <exception>
#include <iostream>

namespace host {

OneShotTimer::OneShotTimer(TimerService& service, Callback callback)
    : service_(service), callback_(std::move(callback)) {}

void OneShotTimer::Change(std::int64_t dueMilliseconds) {
    if (dueMilliseconds < 0) {
        service_.Disarm(*this);
    } else {
        service_.Arm(*this, dueMilliseconds);
    }
}

// An entry left in schedule_ or ready_ is dropped later, as CollectDueLocked and WorkerLoop both
// test disposed_. Nothing clears the flag, so Change cannot arm the timer again.
void OneShotTimer::Dispose() {
    std::lock_guard guard(service_.mutex_);
    disposed_ = true;
    ++generation_;
}

bool OneShotTimer::IsDisposed() const {
    std::lock_guard guard(service_.mutex_);
    return disposed_;
}

TimerService& TimerService::Instance() {
    static TimerService service;
    return service;
}

// The threads start in the body, when the members they use are already initialised. A count of 0
// or -3 still gives one worker.
TimerService::TimerService(int workerCount) {
    scheduler_ = std::thread([this] { SchedulerLoop(); });
    for (int i = 0; i < (workerCount < 1 ? 1 : workerCount); ++i)
        workers_.emplace_back([this] { WorkerLoop(); });
}

TimerService::~TimerService() {
    {
        std::lock_guard guard(mutex_);
        stopping_ = true;
        schedule_.clear();
        ready_.clear();
    }
    scheduleChanged_.notify_all();
    workAvailable_.notify_all();
    scheduler_.join();
    for (std::thread& worker : workers_) worker.join();
}

// Arm stores weak_from_this, which is empty unless a shared_ptr owns the timer, so timers have to
// be made this way. The schedule does not keep a timer alive: one whose last owner lets go before
// it is due does not fire.
std::shared_ptr<OneShotTimer> TimerService::CreateTimer(OneShotTimer::Callback callback) {
    return std::make_shared<OneShotTimer>(*this, std::move(callback));
}

std::int64_t TimerService::NowMilliseconds() const {
    std::lock_guard guard(mutex_);
    if (manual_) return manualNow_;
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void TimerService::Arm(OneShotTimer& timer, std::int64_t dueMilliseconds) {
    {
        std::lock_guard guard(mutex_);
        if (timer.disposed_ || stopping_) return;
        const std::int64_t now = manual_ ? manualNow_
                                         : std::chrono::duration_cast<std::chrono::milliseconds>(
                                               std::chrono::steady_clock::now().time_since_epoch())
                                               .count();
        // Saturate instead of wrapping for lifetimes near the 64-bit limit.
        const std::int64_t due = dueMilliseconds > INT64_MAX - now ? INT64_MAX : now + dueMilliseconds;
        const std::uint64_t generation = ++timer.generation_;
        // The sequence number puts timers due in the same millisecond in the order they were
        // armed.
        schedule_.emplace(std::make_pair(due, ++sequence_), Armed{timer.weak_from_this(), generation});
        // The scheduler sleeps while the clock is manual, so a delay of 0 is queued here instead
        // of waiting for the next Advance.
        if (manual_ && dueMilliseconds == 0) CollectDueLocked(manualNow_);
    }
    scheduleChanged_.notify_all();
    workAvailable_.notify_all();
}

void TimerService::Disarm(OneShotTimer& timer) {
    std::lock_guard guard(mutex_);
    ++timer.generation_;
}

void TimerService::CollectDueLocked(std::int64_t now) {
    while (!schedule_.empty() && schedule_.begin()->first.first <= now) {
        const Armed armed = schedule_.begin()->second;
        schedule_.erase(schedule_.begin());
        std::shared_ptr<OneShotTimer> timer = armed.timer.lock();
        // A new timer armed twice has entries with generations 1 and 2 while its own count is 2:
        // the first entry fails this test and only the second fires.
        if (!timer || timer->disposed_ || timer->generation_ != armed.generation) continue;
        ++timer->generation_;  // fired: a one-shot timer fires once per arming
        ready_.push_back(std::move(timer));
    }
}

void TimerService::SchedulerLoop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (manual_ || schedule_.empty()) {
            scheduleChanged_.wait(lock);
            continue;
        }
        const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count();
        const std::int64_t due = schedule_.begin()->first.first;
        if (due > now) {
            const auto wait = std::chrono::milliseconds(due - now);
            // Sleep in bounded steps so far-off due times cannot overflow the wait.
            scheduleChanged_.wait_for(lock, wait < std::chrono::hours(1) ? wait : std::chrono::hours(1));
            continue;
        }
        CollectDueLocked(now);
        workAvailable_.notify_all();
    }
}

void TimerService::WorkerLoop() {
    std::unique_lock lock(mutex_);
    while (true) {
        workAvailable_.wait(lock, [this] { return stopping_ || !ready_.empty(); });
        if (stopping_ && ready_.empty()) return;
        std::shared_ptr<OneShotTimer> timer = std::move(ready_.front());
        ready_.pop_front();
        if (timer->disposed_) {
            if (ready_.empty() && running_ == 0) idle_.notify_all();
            continue;
        }
        // Counted before the lock is released, so WaitIdle cannot find an empty queue and nothing
        // running while this callback is about to start.
        ++running_;
        lock.unlock();
        try {
            timer->callback_(*timer);
        } catch (const std::exception& e) {
            std::cerr << "timer callback failed: " << e.what() << '\n';
        } catch (...) {
            std::cerr << "timer callback failed\n";
        }
        // This may be the last reference, and destroying the callback can run code that needs
        // mutex_, so it goes before the lock is taken again.
        timer.reset();
        lock.lock();
        --running_;
        if (ready_.empty() && running_ == 0) idle_.notify_all();
    }
}

void TimerService::UseManualClock() {
    std::lock_guard guard(mutex_);
    manual_ = true;
    manualNow_ = 0;
    schedule_.clear();
    scheduleChanged_.notify_all();
}

void TimerService::UseRealClock() {
    std::lock_guard guard(mutex_);
    manual_ = false;
    schedule_.clear();
    scheduleChanged_.notify_all();
}

bool TimerService::IsManualClock() const {
    std::lock_guard guard(mutex_);
    return manual_;
}

void TimerService::Advance(std::chrono::milliseconds amount) {
    {
        std::lock_guard guard(mutex_);
        if (!manual_) return;
        // The clock jumps in one step. From 0, Advance(500) runs a timer due at 100 with the clock
        // at 500; if its callback arms it for another 100, it is due at 600 and waits for a later
        // Advance.
        manualNow_ += amount.count();
        CollectDueLocked(manualNow_);
    }
    workAvailable_.notify_all();
    WaitIdle();
}

// Not to be called from a callback: running_ counts that callback too, so the wait would not end.
void TimerService::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return ready_.empty() && running_ == 0; });
}

std::size_t TimerService::ArmedCount() const {
    std::lock_guard guard(mutex_);
    std::size_t count = 0;
    for (const auto& [due, armed] : schedule_) {
        const auto timer = armed.timer.lock();
        if (timer && !timer->disposed_ && timer->generation_ == armed.generation) ++count;
    }
    return count;
}

void TimerService::ResetForTests() {
    {
        std::lock_guard guard(mutex_);
        schedule_.clear();
        ready_.clear();
    }
    WaitIdle();
    // This clears schedule_ a second time, which drops timers armed by callbacks that were still
    // running during the wait.
    UseRealClock();
}

}  // namespace host
