// One-shot timers whose callbacks run on the timer service's worker threads, never on the
// caller's. Due times are kept as 64-bit millisecond counts on a monotonic clock. Tests
// switch the service to a manual clock and move it forward; Advance returns only after
// every callback it made due has finished, so a test never sleeps.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace host {

class TimerService;

class OneShotTimer : public std::enable_shared_from_this<OneShotTimer> {
public:
    using Callback = std::function<void(OneShotTimer& timer)>;

    // Arms the timer to fire once, dueMilliseconds from now (0 fires at once); a negative
    // count disarms it. Arming again replaces the earlier due time.
    void Change(std::int64_t dueMilliseconds);
    // Disarms for good: no callback starts after this returns (one already running may
    // still finish).
    void Dispose();
    bool IsDisposed() const;

    // Only the service makes timers.
    OneShotTimer(TimerService& service, Callback callback);

private:
    friend class TimerService;
    TimerService& service_;
    Callback callback_;
    // Guarded by the service's lock.
    std::uint64_t generation_ = 0;
    bool disposed_ = false;
};

class TimerService {
public:
    static TimerService& Instance();

    explicit TimerService(int workerCount = 2);
    ~TimerService();
    TimerService(const TimerService&) = delete;
    TimerService& operator=(const TimerService&) = delete;

    std::shared_ptr<OneShotTimer> CreateTimer(OneShotTimer::Callback callback);

    // The service's clock, in milliseconds.
    std::int64_t NowMilliseconds() const;

    // Manual time for tests: the clock stands still until Advance moves it.
    void UseManualClock();
    void UseRealClock();
    bool IsManualClock() const;
    // Moves the manual clock and runs every timer that became due, in due order, on the
    // workers; returns once they have all finished.
    void Advance(std::chrono::milliseconds amount);
    // Waits until no callback is queued or running.
    void WaitIdle();
    // Armed timers not yet fired.
    std::size_t ArmedCount() const;
    // Forgets every armed timer, waits for running callbacks and returns to the real clock.
    void ResetForTests();

private:
    friend class OneShotTimer;
    struct Armed {
        std::weak_ptr<OneShotTimer> timer;
        std::uint64_t generation;
    };

    void Arm(OneShotTimer& timer, std::int64_t dueMilliseconds);
    void Disarm(OneShotTimer& timer);
    // Moves due timers to the worker queue; the lock is held.
    void CollectDueLocked(std::int64_t now);
    void SchedulerLoop();
    void WorkerLoop();

    mutable std::mutex mutex_;
    std::condition_variable scheduleChanged_;
    std::condition_variable workAvailable_;
    std::condition_variable idle_;
    std::multimap<std::pair<std::int64_t, std::uint64_t>, Armed> schedule_;
    std::deque<std::shared_ptr<OneShotTimer>> ready_;
    std::uint64_t sequence_ = 0;
    int running_ = 0;
    bool manual_ = false;
    std::int64_t manualNow_ = 0;
    bool stopping_ = false;
    std::thread scheduler_;
    std::vector<std::thread> workers_;
};

}  // namespace host
