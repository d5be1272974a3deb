/*
 * Runs coroutine tasks against an engine whose frames the tests step by hand. A task runs at once
 * up to its first unfinished wait, and a later frame resumes it on the main loop, even when the
 * result came from another thread. Errors and cancellation are stored in the task and surface at
 * Result or co_await. The engine is a shared instance, so the fixture resets it before and after
 * each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "host/core/Errors.h"
#include "host/engine/Clock.h"
#include "host/engine/Component.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "host/engine/Log.h"
#include "host/tasks/Task.h"
#include "host/tasks/WorkerPool.h"

namespace host::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::ResetForTests(); }
    void TearDown() override { Engine::ResetForTests(); }
    Engine& engine() { return Engine::Instance(); }
};

// The coroutine keeps a reference to the journal, not a copy, so the journal has to outlive the
// task.
Task<int> AddLater(std::vector<std::string>& journal, int a, int b) {
    journal.push_back("before wait");
    co_await NextFrameAsync();
    journal.push_back("after wait");
    co_return a + b;
}

TEST_F(TaskTest, StartsEagerlyAndDeliversItsResultOnALaterFrame) {
    std::vector<std::string> journal;
    auto task = AddLater(journal, 2, 3);
    EXPECT_THAT(journal, ElementsAre("before wait"));
    EXPECT_FALSE(task.IsCompleted());
    // Asking for the result too early throws instead of blocking; blocking here would stop the
    // very thread that runs the frames.
    EXPECT_THROW((void)task.Result(), std::logic_error);
    engine().RunFrame();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), 5);
}

Task<int> FailsAtOnce() {
    throw std::runtime_error("bad input");
    // Never reached, but its co_return makes this function a coroutine. Without it, the exception
    // would leave the call itself instead of being stored in the task.
    co_return 0;
}

Task<std::string> Caller(bool& reachedCatch) {
    try {
        co_return std::to_string(co_await FailsAtOnce());
    } catch (const std::runtime_error& e) {
        reachedCatch = true;
        co_return std::string("caught: ") + e.what();
    }
}

TEST_F(TaskTest, AnErrorBeforeTheFirstWaitReachesTheAwaitingCaller) {
    auto failed = FailsAtOnce();
    EXPECT_TRUE(failed.IsCompleted());
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_FALSE(failed.IsCanceled());
    EXPECT_THROW((void)failed.Result(), std::runtime_error);

    bool reachedCatch = false;
    // No frame is run here: awaiting a task that has already failed rethrows at once, so the
    // caller has finished when this line returns.
    auto caller = Caller(reachedCatch);
    EXPECT_TRUE(reachedCatch);
    EXPECT_EQ(caller.Result(), "caught: bad input");
}

Task<std::unique_ptr<int>> MakeBox(int v) {
    co_await NextFrameAsync();
    co_return std::make_unique<int>(v);
}

Task<int> Unbox() {
    auto box = co_await MakeBox(41);
    co_return *box + 1;
}

TEST_F(TaskTest, NestedAwaitsPassMoveOnlyResultsUp) {
    auto task = Unbox();
    // One frame is enough for both levels. MakeBox finishes and its waiter Unbox continues within
    // the same frame, turning 41 into 42.
    engine().RunFrame();
    EXPECT_EQ(task.Result(), 42);
}

Task<void> DelayThenMark(int ms, std::int64_t& frame) {
    co_await Delay(ms);
    frame = Clock::FrameCount();
}

// A delay ends on the first frame where enough scaled time has passed. At scale 2 a frame counts
// as 0.5 s, so 1000 ms takes 2 frames; at scale 0.5 it counts as 0.125 s, so 500 ms takes 4. A 1
// ms delay still takes a whole frame.
TEST_F(TaskTest, DelayRunsOnScaledGameTime) {
    struct Case {
        double scale;
        int ms;
        std::int64_t expectedFrame;
    };
    // Frames of 0.25 s of real time.
    for (const Case& c : {Case{1, 1000, 4}, Case{2, 1000, 2}, Case{0.5, 500, 4}, Case{1, 1, 1}}) {
        // The expected values are absolute frame numbers, so the count has to start afresh for
        // each case.
        Engine::ResetForTests();
        Clock::SetFrameDelta(0.25);
        Clock::SetTimeScale(c.scale);
        std::int64_t frame = -1;
        auto task = DelayThenMark(c.ms, frame);
        engine().Run(8);
        EXPECT_EQ(frame, c.expectedFrame) << "scale " << c.scale << ", " << c.ms << " ms";
    }
}

TEST_F(TaskTest, DelayHoldsWhileTimeIsStoppedAndZeroCompletesAtOnce) {
    // At scale 0 frames still run but add no game time, so 30 of them do not bring a 10 ms delay
    // any closer to its end.
    Clock::SetTimeScale(0);
    std::int64_t frame = -1;
    auto stopped = DelayThenMark(10, frame);
    engine().Run(30);
    EXPECT_FALSE(stopped.IsCompleted());
    Clock::SetTimeScale(1);
    engine().Run(1);
    EXPECT_TRUE(stopped.IsCompleted());

    EXPECT_TRUE(Delay(0).IsCompletedSuccessfully());
    // A bad argument does not throw at the call; the error sits in the returned task until Result
    // is read.
    auto negative = Delay(-1);
    EXPECT_TRUE(negative.IsFaulted());
    EXPECT_THROW((void)negative.Result(), std::invalid_argument);
}

TEST_F(TaskTest, WaitUntilChecksOncePerFrameAndCarriesConditionErrors) {
    int checks = 0;
    bool flag = false;
    auto waiting = WaitUntilAsync([&] {
        ++checks;
        return flag;
    });
    engine().Run(3);
    // The condition is checked once when the wait starts and once in each of the three frames,
    // which makes 4.
    EXPECT_EQ(checks, 4);
    flag = true;
    engine().RunFrame();
    EXPECT_TRUE(waiting.IsCompletedSuccessfully());
    EXPECT_TRUE(WaitUntilAsync([] { return true; }).IsCompleted());

    int calls = 0;
    auto broken = WaitUntilAsync([&]() -> bool {
        // The first check runs during the call and must pass quietly. The second runs inside the
        // frame, where the error has to end up in the task and not escape from RunFrame.
        if (++calls > 1) throw std::runtime_error("condition broke");
        return false;
    });
    engine().RunFrame();
    EXPECT_TRUE(broken.IsFaulted());
}

Task<int> OnWorkerThenMain(std::thread::id& workerThread, bool& continuedOnMain) {
    const int value = co_await RunOnWorker([&] {
        workerThread = std::this_thread::get_id();
        return 7;
    });
    continuedOnMain = Engine::Instance().IsMainThread();
    co_return value * 2;
}

TEST_F(TaskTest, WorkOnAWorkerThreadContinuesOnTheMainLoopNextFrame) {
    std::thread::id workerThread;
    bool continuedOnMain = false;
    auto task = OnWorkerThenMain(workerThread, continuedOnMain);
    // This lets the worker finish without running a frame. The task is still incomplete afterwards
    // because its continuation waits for the main loop.
    WorkerPool::WaitIdle();
    EXPECT_NE(workerThread, std::this_thread::get_id());
    EXPECT_FALSE(task.IsCompleted());
    engine().RunFrame();
    EXPECT_TRUE(continuedOnMain);
    EXPECT_EQ(task.Result(), 14);

    auto failing = RunOnWorker([]() -> int { throw std::runtime_error("worker failed"); });
    WorkerPool::WaitIdle();
    engine().RunFrame();
    EXPECT_TRUE(failing.IsFaulted());
}

TEST_F(TaskTest, CancellingATokenEndsItsWaitsAtTheNextCheck) {
    CancellationTokenSource source;
    std::int64_t frame = -1;
    // Capturing lambdas used as coroutines must outlive their tasks, so they are named.
    auto delayedBody = [&]() -> Task<void> {
        co_await Delay(10000, source.Token());
        frame = Clock::FrameCount();
    };
    auto delayed = delayedBody();
    auto next = NextFrameAsync(source.Token());
    auto until = WaitUntilAsync([] { return false; }, source.Token());
    engine().RunFrame();
    EXPECT_TRUE(next.IsCompletedSuccessfully());
    source.Cancel();
    // Cancel only marks the token. The waits notice it when the next frame checks them.
    EXPECT_FALSE(delayed.IsCompleted());
    engine().RunFrame();
    EXPECT_TRUE(delayed.IsCanceled());
    EXPECT_TRUE(until.IsCanceled());
    EXPECT_FALSE(delayed.IsFaulted());
    // The line after the cancelled delay never ran, so the marker keeps its starting value.
    EXPECT_EQ(frame, -1);
    EXPECT_THROW((void)delayed.Result(), OperationCanceledException);

    // An already cancelled token ends a new wait at once.
    EXPECT_TRUE(Delay(100, source.Token()).IsCanceled());
    EXPECT_TRUE(NextFrameAsync(source.Token()).IsCanceled());
}

TEST_F(TaskTest, TokenCallbacksRunOnceAndCanBeUnregistered) {
    EXPECT_FALSE(CancellationToken::None().CanBeCanceled());
    EXPECT_FALSE(CancellationToken::None().IsCancellationRequested());
    EXPECT_NO_THROW(CancellationToken::None().ThrowIfCancellationRequested());

    CancellationTokenSource source;
    int kept = 0;
    int removed = 0;
    // Discarding the registration does not unregister the callback: this one still runs, as the
    // count of 1 shows.
    source.Token().Register([&] { ++kept; });
    auto registration = source.Token().Register([&] { ++removed; });
    // The error is logged and does not leave Cancel. If it did, it would escape the thread below
    // and end the process.
    source.Token().Register([] { throw std::runtime_error("callback broke"); });
    registration.Unregister();
    std::thread canceller([&] { source.Cancel(); });
    canceller.join();
    // A second Cancel does not run the callbacks again.
    source.Cancel();
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(removed, 0);
    EXPECT_THAT(Log::Capture(LogLevel::Error), ElementsAre(HasSubstr("callback broke")));
    EXPECT_THROW(source.Token().ThrowIfCancellationRequested(), OperationCanceledException);

    int late = 0;
    // Registering on a token that is already cancelled runs the callback immediately.
    source.Token().Register([&] { ++late; });
    EXPECT_EQ(late, 1);
}

TEST_F(TaskTest, ForgottenTasksRunOnAndReportTheirErrors) {
    bool finished = false;
    auto finishes = [&]() -> Task<void> {
        co_await NextFrameAsync();
        finished = true;
    };
    auto fails = []() -> Task<void> {
        co_await NextFrameAsync();
        throw std::runtime_error("nobody listened");
    };
    Forget(finishes());
    Forget(fails());
    CancellationTokenSource source;
    source.Cancel();
    // A forgotten task that ends by cancellation is not reported, so the log below holds just the
    // one real error.
    Forget(Delay(10, source.Token()));
    engine().RunFrame();
    EXPECT_TRUE(finished);
    EXPECT_THAT(Log::Capture(LogLevel::Error), ElementsAre("Unobserved task error: nobody listened"));
}

TEST_F(TaskTest, ATaskIsAwaitedByOneCallerAtATime) {
    auto shared = NextFrameAsync();
    auto awaitShared = [&]() -> Task<void> { co_await shared; };
    auto first = awaitShared();
    auto second = awaitShared();
    // The refusal falls on the second waiter. The shared task is unharmed and still completes for
    // the first.
    EXPECT_TRUE(second.IsFaulted());
    engine().RunFrame();
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    // Once complete, it can be awaited again.
    auto third = awaitShared();
    EXPECT_TRUE(third.IsCompletedSuccessfully());
}

TEST_F(TaskTest, CompletionSourceFromAWorkerResumesAwaitersOnTheMainLoop) {
    TaskCompletionSource<std::string> source;
    std::vector<std::string> got;
    // The source is taken by value, so each coroutine holds its own handle. Each also calls
    // GetTask for itself, and both can wait on the same source.
    auto awaiter = [](TaskCompletionSource<std::string> s, std::vector<std::string>& out) -> Task<void> {
        out.push_back(co_await s.GetTask() + (Engine::Instance().IsMainThread() ? " on main" : " elsewhere"));
    };
    auto a = awaiter(source, got);
    auto b = awaiter(source, got);
    std::thread worker([&] { source.SetResult("done"); });
    worker.join();
    // SetResult completes the source on the worker, but the awaiting coroutines do not run there;
    // they wait for the next frame.
    EXPECT_THAT(got, IsEmpty());
    EXPECT_TRUE(source.IsCompleted());
    engine().RunFrame();
    EXPECT_THAT(got, ElementsAre("done on main", "done on main"));
    // Once completed, the source keeps its first result: SetResult throws, while TrySetCanceled
    // just returns false.
    EXPECT_THROW(source.SetResult("again"), std::logic_error);
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_EQ(source.GetTask().Result(), "done");
}

TEST_F(TaskTest, CompletionSourceCarriesErrorsAndADroppedSourceCancelsItsWaiters) {
    TaskCompletionSource<void> failing;
    auto failed = failing.GetTask();
    failing.SetException(std::make_exception_ptr(std::runtime_error("remote error")));
    engine().RunFrame();
    EXPECT_TRUE(failed.IsFaulted());

    Task<void> orphan;
    {
        TaskCompletionSource<void> dropped;
        // The source is destroyed at the end of this block without a result. Its task must then
        // end as cancelled, or a waiter would hang forever.
        orphan = dropped.GetTask();
    }
    engine().RunFrame();
    EXPECT_TRUE(orphan.IsCanceled());
}

TEST_F(TaskTest, ResetEndsPendingWaitsWithCancellation) {
    bool sawCancel = false;
    auto body = [&]() -> Task<void> {
        try {
            co_await Delay(60000);
        } catch (const OperationCanceledException&) {
            sawCancel = true;
        }
    };
    auto pending = body();
    auto worker = RunOnWorker([] { return 1; });
    // The reset itself resumes the pending wait with a cancellation, with no frame run by the
    // test. The body catches it and returns normally, so the task counts as successful, not
    // cancelled. The worker's result is delivered too and not lost.
    Engine::ResetForTests();
    EXPECT_TRUE(sawCancel);
    EXPECT_TRUE(pending.IsCompletedSuccessfully());
    EXPECT_EQ(worker.Result(), 1);
}

}  // namespace
}  // namespace host::testing
