/*
 * Runs submitted jobs on threads started on demand, all sharing one queue, one mutex and a count
 * of running jobs. Submit queues a job and wakes a worker, which runs it outside the lock and logs
 * what it throws. WaitIdle and Stop rely on the queue and that count being changed together under
 * the mutex.
 */
#include "host/tasks/WorkerPool.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "host/engine/Log.h"

namespace host {

namespace {

struct Pool {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> jobs;
    std::vector<std::thread> threads;
    std::size_t running = 0;
    bool stopping = false;

    void Work() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (jobs.empty()) return;  // stopping, and nothing left to do
            auto job = std::move(jobs.front());
            jobs.pop_front();
            // Counted before the lock is released, so WaitIdle cannot find the queue empty while
            // this job is still in hand.
            ++running;
            lock.unlock();
            try {
                job();
            } catch (const std::exception& e) {
                Log::Error(std::string("Worker job: ") + e.what());
            } catch (...) {
                Log::Error("Worker job: unknown error");
            }
            lock.lock();
            --running;
            if (running == 0 && jobs.empty()) idle.notify_all();
        }
    }

    ~Pool() { Stop(); }

    void Stop() {
        std::vector<std::thread> joining;
        {
            std::unique_lock lock(mutex);
            stopping = true;
            // Taken out under the lock but joined without it, since workers need the mutex to
            // finish.
            joining.swap(threads);
        }
        wake.notify_all();
        for (auto& t : joining) t.join();
        std::lock_guard lock(mutex);
        stopping = false;
    }
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

void WorkerPool::Submit(std::function<void()> job) {
    if (!job) return;
    Pool& p = ThePool();
    {
        std::lock_guard lock(p.mutex);
        p.jobs.push_back(std::move(job));
        // Starts a thread when jobs outnumber threads: with one thread busy and one job queued, 1
        // < 1 + 1 adds a second; were it idle, 1 < 1 + 0 fails.
        if (p.threads.size() < kThreads && p.threads.size() < p.jobs.size() + p.running) {
            p.threads.emplace_back([&p] { p.Work(); });
        }
    }
    p.wake.notify_one();
}

void WorkerPool::WaitIdle() {
    Pool& p = ThePool();
    std::unique_lock lock(p.mutex);
    p.idle.wait(lock, [&p] { return p.jobs.empty() && p.running == 0; });
}

void WorkerPool::Shutdown() { ThePool().Stop(); }

}  // namespace host
