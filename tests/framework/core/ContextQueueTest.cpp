/*
 * Checks how contexts get their ids and compare, and how the queue hands them to an executor. The
 * queue asks the executor about its head, and if that is accepted it removes the context, logs it
 * and executes it, one context per ProcessQueue call. The test executor has a gate and a failure
 * switch, and a log handler records the lines the queue writes.
 */
#include "framework/core/ContextQueue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "framework/core/BuildFlavor.h"

namespace Pallex {
namespace {

class Job : public Context {
public:
    using Context::Context;
    void Execute() override { ++runs; }
    int runs = 0;
};
// A second kind of context, needed to show that equality ignores the type.
class OtherJob : public Context {
public:
    using Context::Context;
    void Execute() override {}
};

class Recorder : public ILoggerHandler {
public:
    void HandleLog(const LoggerReport& r) override { lines.push_back(r.CallerName() + " " + r.Message()); }
    std::vector<std::string> lines;
};

class GateExecutor : public IContextExecutor<Job> {
public:
    bool CanExecute(const std::shared_ptr<Job>&) override { return open; }
    void Execute(const std::shared_ptr<Job>& job) override {
        // The id is noted before the possible throw, so a failed start is recorded too.
        started.push_back(job->Id());
        if (failing) throw InvalidOperationException("executor failed");
        job->Execute();
    }
    bool open = false;
    bool failing = false;
    std::vector<int> started;
};

class ContextQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Build flavour and logger are global state. The logger is reset before the handler is
        // added, since a reset afterwards would lose it, and TearDown restores both.
        SetDebugBuildForTests(false);
        Logger::ResetForTests();
        Logger::AddHandler(recorder);
        Logger::SetLogLevel(LogLevel::All);
    }
    void TearDown() override {
        Logger::ResetForTests();
        SetDebugBuildForTests(std::nullopt);
    }
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(ContextQueueTest, IdentifiersFollowOneSerial) {
    Job a;
    Job b;
    EXPECT_EQ(b.Id(), a.Id() + 1);
    // An id given by hand does not use up a serial number: if a gets n, then b gets n + 1 and c
    // gets n + 2.
    Job given(7);
    EXPECT_EQ(given.Id(), 7);
    Job c;
    EXPECT_EQ(c.Id(), b.Id() + 1);

    std::vector<std::thread> threads;
    std::vector<std::vector<int>> ids(4);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            // Each thread writes to its own list, so only the id counter is shared. Four threads
            // making 250 jobs each must give 1000 different ids.
            for (int i = 0; i < 250; ++i) ids[t].push_back(Job().Id());
        });
    for (auto& t : threads) t.join();
    std::set<int> unique;
    for (const auto& list : ids) unique.insert(list.begin(), list.end());
    EXPECT_EQ(unique.size(), 1000u);
}

TEST_F(ContextQueueTest, EqualityIsByIdentifierAcrossKinds) {
    Job job(12);
    OtherJob other(12);
    OtherJob different(13);
    EXPECT_TRUE(job.Equals(&other));
    EXPECT_TRUE(job == other);
    EXPECT_FALSE(job == different);
    EXPECT_FALSE(job.Equals(nullptr));
    EXPECT_EQ(job.GetHashCode(), 12);
    EXPECT_EQ(std::hash<Context>()(other), 12u);
}

TEST_F(ContextQueueTest, RefusedHeadBlocksTheQueueThenOneStartsPerCall) {
    GateExecutor executor;
    ContextQueue<Job> queue(executor);
    auto first = std::make_shared<Job>(1);
    auto second = std::make_shared<Job>(2);
    auto third = std::make_shared<Job>(3);
    queue.Enqueue(first);
    queue.Enqueue(second);
    queue.Enqueue(third);

    // A refused head stays where it is, and nothing behind it is tried, however often the queue is
    // processed.
    for (int i = 0; i < 3; ++i) queue.ProcessQueue();
    EXPECT_TRUE(executor.started.empty());
    EXPECT_EQ(queue.Count(), 3u);

    executor.open = true;
    queue.ProcessQueue();
    EXPECT_THAT(executor.started, ::testing::ElementsAre(1));
    queue.ProcessQueue();
    queue.ProcessQueue();
    // The fourth call after the gate opens finds the queue empty and does nothing.
    queue.ProcessQueue();
    EXPECT_THAT(executor.started, ::testing::ElementsAre(1, 2, 3));
    EXPECT_EQ(first->runs + second->runs + third->runs, 3);
    EXPECT_THAT(recorder->lines, ::testing::ElementsAre("Pallex.ContextQueue Execute context: 1",
                                                        "Pallex.ContextQueue Execute context: 2",
                                                        "Pallex.ContextQueue Execute context: 3"));
}

TEST_F(ContextQueueTest, EmptyQueueDoesNothingAndFailedJobHasLeft) {
    GateExecutor executor;
    executor.open = true;
    ContextQueue<Job> queue(executor);
    queue.ProcessQueue();
    EXPECT_TRUE(recorder->lines.empty());

    executor.failing = true;
    queue.Enqueue(std::make_shared<Job>(5));
    // The job is taken off the queue before it executes, so the exception reaches the caller and
    // the job is not tried again.
    EXPECT_THROW(queue.ProcessQueue(), InvalidOperationException);
    EXPECT_EQ(queue.Count(), 0u);
    EXPECT_THROW(queue.Enqueue(nullptr), ArgumentNullException);
}

}  // namespace
}  // namespace Pallex
