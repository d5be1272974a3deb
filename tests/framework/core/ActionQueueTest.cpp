#include "framework/core/ActionQueue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/BuildFlavor.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Logger.h"
#include "host/engine/Log.h"

namespace Pallex {
namespace {

struct Errors {
    std::vector<std::string> messages;
    ActionQueue::ExceptionCallback Callback() {
        return [this](std::exception_ptr e) { messages.push_back(DescribeException(e)); };
    }
};

TEST(ActionQueue, ActionsFromSeveralThreadsRunInEnqueueOrder) {
    ActionQueue queue;
    std::vector<std::pair<int, int>> ran;  // (thread, sequence)
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 100; ++i) queue.Enqueue([&ran, t, i] { ran.emplace_back(t, i); });
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(queue.Count(), 400);
    queue.ProcessAll();
    ASSERT_EQ(ran.size(), 400u);
    std::map<int, int> next;
    for (const auto& [t, i] : ran) EXPECT_EQ(i, next[t]++) << "thread " << t;
    EXPECT_EQ(queue.Count(), 0);
}

// Many enqueuing threads race the drain, in waves, so threads end and new ones reuse the
// storage of nodes already run; single takes and whole batches alternate. Every action
// must run exactly once, after every earlier action of its own thread, and its captures
// must be released (a leak or a double release shows under the sanitizers).
TEST(ActionQueue, ManyPostersWhileTheMainThreadDrainsRunEveryActionOnceInOrder) {
    ActionQueue queue;
    constexpr int kWaves = 3;
    constexpr int kThreadsPerWave = 12;
    constexpr int kEach = 2000;
    constexpr int kPosters = kWaves * kThreadsPerWave;
    constexpr int kTotal = kPosters * kEach;
    std::vector<int> runs(kTotal, 0);  // touched by the draining thread only
    std::vector<int> next(kPosters, 0);
    int outOfOrder = 0;
    int ran = 0;
    // Larger than the inline storage of std::function: every action owns heap memory.
    const std::string payload(64, 'x');
    std::thread launcher([&] {
        for (int wave = 0; wave < kWaves; ++wave) {
            std::vector<std::thread> posters;
            for (int k = 0; k < kThreadsPerWave; ++k)
                posters.emplace_back([&, poster = wave * kThreadsPerWave + k] {
                    for (int i = 0; i < kEach; ++i)
                        queue.Enqueue([&, poster, i, copy = payload] {
                            if (copy.size() != 64) return;
                            ++runs[poster * kEach + i];
                            if (next[poster]++ != i) ++outOfOrder;
                            ++ran;
                        });
                });
            for (auto& poster : posters) poster.join();
        }
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int turn = 0; ran < kTotal && std::chrono::steady_clock::now() < deadline; ++turn) {
        if (turn % 3 == 0)
            queue.Process();
        else
            queue.ProcessAll();
    }
    launcher.join();
    queue.ProcessAll();
    EXPECT_EQ(ran, kTotal);
    EXPECT_EQ(outOfOrder, 0);
    int notOnce = 0;
    for (int count : runs) notOnce += count != 1;
    EXPECT_EQ(notOnce, 0);
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_FALSE(queue.IsProcessing());
}

TEST(ActionQueue, DestroyingTheQueueReleasesActionsThatNeverRan) {
    auto captured = std::make_shared<int>(0);
    {
        ActionQueue queue;
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&] {
                for (int i = 0; i < 50; ++i) queue.Enqueue([captured] { ++*captured; });
            });
        for (auto& th : threads) th.join();
        queue.Process();  // one runs, one hundred and ninety-nine stay queued
        EXPECT_EQ(captured.use_count(), 1 + 199);
    }
    EXPECT_EQ(*captured, 1);
    EXPECT_EQ(captured.use_count(), 1);
}

TEST(ActionQueue, ActionEnqueuedDuringABatchRunsInTheNext) {
    ActionQueue queue;
    std::vector<std::string> ran;
    queue.Enqueue([&] {
        ran.push_back("A");
        queue.Enqueue([&] { ran.push_back("later"); });
    });
    queue.Enqueue([&] { ran.push_back("B"); });
    queue.ProcessAll();
    EXPECT_THAT(ran, ::testing::ElementsAre("A", "B"));
    EXPECT_EQ(queue.Count(), 1);
    queue.ProcessAll();
    EXPECT_THAT(ran, ::testing::ElementsAre("A", "B", "later"));
}

TEST(ActionQueue, ReentrantProcessingIsRefusedAndTheBatchGoesOn) {
    using Step = void (*)(ActionQueue&, const ActionQueue::ExceptionCallback&);
    const std::pair<const char*, Step> reentries[] = {
        {"ProcessAll", [](ActionQueue& q, const ActionQueue::ExceptionCallback& cb) { q.ProcessAll(cb); }},
        {"Process", [](ActionQueue& q, const ActionQueue::ExceptionCallback& cb) { q.Process(cb); }},
        {"ProcessWhile",
         [](ActionQueue& q, const ActionQueue::ExceptionCallback& cb) { q.ProcessWhile(1000, cb); }},
    };
    for (const auto& [name, reenter] : reentries) {
        ActionQueue queue;
        Errors errors;
        auto callback = errors.Callback();
        std::vector<int> ran;
        bool processingSeen = false;
        queue.Enqueue([&] {
            processingSeen = queue.IsProcessing();
            queue.Enqueue([&] { ran.push_back(99); });
            reenter(queue, callback);
            ran.push_back(1);
        });
        queue.Enqueue([&] { ran.push_back(2); });
        queue.ProcessAll(callback);
        EXPECT_TRUE(processingSeen) << name;
        EXPECT_FALSE(queue.IsProcessing()) << name;
        EXPECT_THAT(ran, ::testing::ElementsAre(1, 2)) << name;
        EXPECT_THAT(errors.messages, ::testing::ElementsAre("Queue already executing")) << name;
        EXPECT_EQ(queue.Count(), 1) << name;
    }
}

TEST(ActionQueue, FailingActionsGoToTheCallbackAndTheRestRun) {
    ActionQueue queue;
    Errors errors;
    std::vector<int> ran;
    queue.Enqueue([] { throw InvalidOperationException("first failed"); });
    queue.Enqueue([&] { ran.push_back(2); });
    queue.Enqueue([] { throw std::runtime_error("third failed"); });
    queue.Enqueue([&] { ran.push_back(4); });
    queue.ProcessAll(errors.Callback());
    EXPECT_THAT(ran, ::testing::ElementsAre(2, 4));
    EXPECT_THAT(errors.messages, ::testing::ElementsAre("first failed", "third failed"));

    // A callback that fails itself does not stop the drain or leave the queue marked busy.
    queue.Enqueue([] { throw std::runtime_error("x"); });
    queue.Enqueue([&] { ran.push_back(5); });
    host::Log::ClearCapture();
    queue.ProcessAll([](std::exception_ptr) { throw std::logic_error("callback broke"); });
    ASSERT_EQ(host::Log::Capture(host::LogLevel::Error).size(), 1u);
    EXPECT_THAT(host::Log::Capture(host::LogLevel::Error)[0], ::testing::HasSubstr("callback broke"));
    EXPECT_THAT(ran, ::testing::ElementsAre(2, 4, 5));
    EXPECT_FALSE(queue.IsProcessing());
    EXPECT_THROW(queue.Enqueue(nullptr), ArgumentNullException);
}

TEST(ActionQueue, DefaultCallbackWritesAnErrorLine) {
    struct Recorder : ILoggerHandler {
        void HandleLog(const LoggerReport& r) override {
            lines.push_back(ToString(r.LogLevel()) + " " + r.CallerName() + " " + r.Message());
        }
        std::vector<std::string> lines;
    };
    SetDebugBuildForTests(false);
    Logger::ResetForTests();
    auto recorder = std::make_shared<Recorder>();
    Logger::AddHandler(recorder);
    Logger::SetLogLevel(LogLevel::All);
    ActionQueue queue;
    queue.Enqueue([] { throw InvalidOperationException("boom"); });
    queue.ProcessAll();
    EXPECT_THAT(recorder->lines,
                ::testing::ElementsAre("Error Pallex.ActionQueue Pallex.InvalidOperationException: boom"));
    Logger::ResetForTests();
    SetDebugBuildForTests(std::nullopt);
}

TEST(ActionQueue, ProcessTakesOneAndProcessWhileKeepsToItsBudget) {
    ActionQueue queue;
    std::vector<int> ran;
    for (int i = 0; i < 3; ++i) queue.Enqueue([&ran, i] { ran.push_back(i); });
    queue.Process();
    EXPECT_THAT(ran, ::testing::ElementsAre(0));
    queue.ProcessWhile(0);
    EXPECT_THAT(ran, ::testing::ElementsAre(0));
    queue.ProcessWhile(10000);
    EXPECT_THAT(ran, ::testing::ElementsAre(0, 1, 2));
    queue.Process();  // empty: nothing

    queue.Enqueue([&] {
        ran.push_back(3);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    });
    queue.Enqueue([&] { ran.push_back(4); });
    queue.ProcessWhile(20);
    EXPECT_THAT(ran, ::testing::ElementsAre(0, 1, 2, 3));  // the overrun action finished, no further one
    EXPECT_EQ(queue.Count(), 1);
}

}  // namespace
}  // namespace Pallex
