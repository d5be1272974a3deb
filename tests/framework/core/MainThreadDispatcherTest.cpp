#include "framework/core/MainThreadDispatcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <thread>
#include <vector>

#include "framework/core/Exceptions.h"
#include "host/engine/GameObject.h"
#include "host/engine/Routine.h"
#include "tests/framework/core/CoreFixture.h"

namespace Pallex {

// Has a name of its own, so the captured stack can be checked for it.
__attribute__((noinline)) void PostFailingWorkFromNamedFunction() {
    MainThreadDispatcher::Post([] { throw InvalidOperationException("work failed"); });
    asm volatile("");
}

namespace {

using namespace std::chrono_literals;

class DispatcherTest : public testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        MainThreadDispatcher::Initialize();
        MainThreadDispatcher::SetExceptionCallback([this](std::exception_ptr e) {
            std::lock_guard guard(errorsLock);
            errors.push_back(e);
        });
    }
    // Runs frames until the future is ready; false if it is not within the frame budget.
    template <class T>
    bool FramesUntil(std::future<T>& future, int maxFrames = 1000) {
        return host::Engine::Instance().RunUntil(
            [&] { return future.wait_for(1ms) == std::future_status::ready; }, maxFrames);
    }
    std::vector<std::exception_ptr> Errors() {
        std::lock_guard guard(errorsLock);
        return errors;
    }

    std::mutex errorsLock;
    std::vector<std::exception_ptr> errors;
};

TEST_F(DispatcherTest, WorkFromSeveralThreadsRunsOnTheMainThreadInPostingOrder) {
    std::vector<std::pair<int, int>> ran;
    std::atomic<bool> offMain{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < 3; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i)
                MainThreadDispatcher::Post([&, t, i] {
                    if (!host::Engine::Instance().IsMainThread()) offMain = true;
                    ran.emplace_back(t, i);
                });
        });
    for (auto& w : workers) w.join();
    EXPECT_TRUE(ran.empty());
    host::Engine::Instance().RunFrame();
    ASSERT_EQ(ran.size(), 150u);
    std::map<int, int> next;
    for (const auto& [t, i] : ran) EXPECT_EQ(i, next[t]++);
    EXPECT_FALSE(offMain);
}

TEST_F(DispatcherTest, WorkPostedByWorkRunsInTheNextFrame) {
    std::vector<std::string> ran;
    MainThreadDispatcher::Post([&] {
        ran.push_back("A");
        MainThreadDispatcher::Post([&] { ran.push_back("A2"); });
    });
    MainThreadDispatcher::Post([&] { ran.push_back("B"); });
    host::Engine::Instance().RunFrame();
    EXPECT_THAT(ran, ::testing::ElementsAre("A", "B"));
    host::Engine::Instance().RunFrame();
    EXPECT_THAT(ran, ::testing::ElementsAre("A", "B", "A2"));
}

TEST_F(DispatcherTest, FailingWorkIsWrappedWithThePostingStack) {
    bool nextRan = false;
    std::thread worker([&] {
        PostFailingWorkFromNamedFunction();
        MainThreadDispatcher::Post([&] { nextRan = true; });
    });
    worker.join();
    host::Engine::Instance().RunFrame();
    EXPECT_TRUE(nextRan);
    const auto seen = Errors();
    ASSERT_EQ(seen.size(), 1u);
    try {
        std::rethrow_exception(seen[0]);
    } catch (const MainThreadDispatcherException& e) {
        EXPECT_STREQ(e.what(), "work failed");
        EXPECT_THROW(std::rethrow_exception(e.InnerException()), InvalidOperationException);
        EXPECT_THAT(e.StackTrace(), ::testing::HasSubstr("PostFailingWorkFromNamedFunction"));
        // The full text shows where the work was posted.
        EXPECT_THAT(ExceptionToString(e), ::testing::HasSubstr("PostFailingWorkFromNamedFunction"));
        EXPECT_THAT(ExceptionToString(e),
                    ::testing::StartsWith("Pallex.MainThreadDispatcherException: work failed ---> "
                                          "Pallex.InvalidOperationException: work failed"));
    }
}

TEST_F(DispatcherTest, SendOnTheMainThreadRunsAtOnceAndReportsErrorsUnwrapped) {
    bool ran = false;
    MainThreadDispatcher::Send([&] { ran = true; });
    EXPECT_TRUE(ran);
    MainThreadDispatcher::Send([] { throw FormatException("bad"); });
    MainThreadDispatcher::SendAndWait([] { throw KeyNotFoundException("gone"); });
    const auto seen = Errors();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_THROW(std::rethrow_exception(seen[0]), FormatException);
    EXPECT_THROW(std::rethrow_exception(seen[1]), KeyNotFoundException);

    std::thread worker([&] { MainThreadDispatcher::Send([&] { ran = false; }); });
    worker.join();
    EXPECT_TRUE(ran);  // from a worker it is only posted
    host::Engine::Instance().RunFrame();
    EXPECT_FALSE(ran);
}

TEST_F(DispatcherTest, SendAndWaitReturnsAfterTheWorkRanAndAlsoWhenItFails) {
    for (bool failing : {false, true}) {
        std::atomic<bool> ran{false};
        auto done = std::async(std::launch::async, [&] {
            MainThreadDispatcher::SendAndWait([&] {
                ran = true;
                if (failing) throw InvalidOperationException("failed while waited for");
            });
            return ran.load();
        });
        EXPECT_EQ(done.wait_for(50ms), std::future_status::timeout);  // waits for the main thread
        ASSERT_TRUE(FramesUntil(done));
        EXPECT_TRUE(done.get()) << failing;
    }
    const auto seen = Errors();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_THROW(std::rethrow_exception(seen[0]), MainThreadDispatcherException);
}

TEST_F(DispatcherTest, NoCallbackRestoresTheDefaultErrorLine) {
    MainThreadDispatcher::SetExceptionCallback(nullptr);
    MainThreadDispatcher::Send([] { throw InvalidOperationException("lost"); });
    EXPECT_THAT(
        recorder->Lines(),
        ::testing::ElementsAre("Error Pallex.MainThreadDispatcher Pallex.InvalidOperationException: lost"));
}

TEST_F(DispatcherTest, AfterQuitNothingNewIsAccepted) {
    int ran = 0;
    MainThreadDispatcher::Post([&] { ++ran; });
    host::Engine::Instance().Quit();
    EXPECT_TRUE(MainThreadDispatcher::IsQuitting());
    MainThreadDispatcher::Post([&] { ++ran; });
    MainThreadDispatcher::Send([&] { ++ran; });
    MainThreadDispatcher::SendAndWait([&] { ++ran; });
    std::thread worker([&] {
        MainThreadDispatcher::Post([&] { ++ran; });
        MainThreadDispatcher::SendAndWait([&] { ++ran; });  // returns at once
    });
    worker.join();
    MainThreadDispatcher* dispatcher = MainThreadDispatcher::Instance();
    ASSERT_NE(dispatcher, nullptr);
    EXPECT_EQ(dispatcher->Queue().Count(), 1);  // what was queued before stays
    host::Engine::Instance().RunFrame();
    EXPECT_EQ(ran, 1);
}

TEST_F(DispatcherTest, DestroyedDispatcherIsMadeAfreshByTheNextMainThreadUse) {
    bool oldRan = false;
    MainThreadDispatcher::Post([&] { oldRan = true; });
    host::DestroyImmediate(host::GameObject::Find("MainThreadDispatcher"));
    std::thread worker([] {
        EXPECT_THROW(MainThreadDispatcher::Post([] {}), Exception);  // nobody made a new one yet
    });
    worker.join();
    EXPECT_TRUE(MainThreadDispatcher::IsMainThread());
    EXPECT_TRUE(host::GameObject::Find("MainThreadDispatcher"));
    host::Engine::Instance().RunFrame();
    EXPECT_FALSE(oldRan);
}

TEST_F(DispatcherTest, EngineTornDownWithoutDestructionCallsLeavesNoStaleDispatcher) {
    auto store = ApplicationCache::Instance();
    store->Set("k", 1);
    host::Engine::ResetForTests();  // objects forgotten, OnDestroy not called
    bool ran = false;
    MainThreadDispatcher::Post([&] { ran = true; });
    EXPECT_TRUE(host::GameObject::Find("MainThreadDispatcher"));
    host::Engine::Instance().RunFrame();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(ApplicationCache::Instance()->ContainsKey("k"));

    // A quit belongs to the engine it happened in.
    host::Engine::Instance().Quit();
    host::Engine::ResetForTests();
    ran = false;
    MainThreadDispatcher::Post([&] { ran = true; });
    host::Engine::Instance().RunFrame();
    EXPECT_TRUE(ran);
}

TEST_F(DispatcherTest, WaitingWorkersAreReleasedAtShutdownWithoutTheirWork) {
    enum class Shutdown { Destroy, Quit };
    for (Shutdown how : {Shutdown::Destroy, Shutdown::Quit}) {
        SetUp();
        std::atomic<bool> ran{false};
        std::promise<void> posting;
        auto waiting = std::async(std::launch::async, [&] {
            posting.set_value();
            MainThreadDispatcher::SendAndWait([&] { ran = true; });
        });
        posting.get_future().wait();
        // Let the worker reach its wait; it cannot return before the main thread acts.
        EXPECT_EQ(waiting.wait_for(50ms), std::future_status::timeout);
        if (how == Shutdown::Destroy) {
            host::DestroyImmediate(host::GameObject::Find("MainThreadDispatcher"));
        } else {
            host::Engine::Instance().Quit();
        }
        EXPECT_EQ(waiting.wait_for(5s), std::future_status::ready);
        host::Engine::Instance().Run(2);
        EXPECT_FALSE(ran);
        testing::ResetCore(false);
    }
}

TEST_F(DispatcherTest, RoutinesStartOnTheDispatcher) {
    std::vector<std::string> steps;
    auto routine = [&steps](std::string name) -> host::Routine {
        steps.push_back(name + " start");
        co_await host::NextFrame{};
        steps.push_back(name + " resumed");
    };
    const auto handle = MainThreadDispatcher::Send(routine("main"));
    ASSERT_TRUE(handle.has_value());
    EXPECT_THAT(steps, ::testing::ElementsAre("main start"));

    std::optional<host::RoutineHandle> fromWorker = host::RoutineHandle{1};
    std::thread worker([&] { fromWorker = MainThreadDispatcher::Send(routine("worker")); });
    worker.join();
    EXPECT_FALSE(fromWorker.has_value());
    host::Engine::Instance().RunFrame();
    EXPECT_THAT(steps, ::testing::Contains("worker start"));
    host::Engine::Instance().Run(2);
    EXPECT_THAT(steps, ::testing::IsSupersetOf({"main resumed", "worker resumed"}));
}

TEST_F(DispatcherTest, ReentrantDrainIsRefused) {
    std::vector<int> ran;
    MainThreadDispatcher::Post([&] {
        MainThreadDispatcher::Instance()->Queue().ProcessAll(MainThreadDispatcher::ExceptionCallback());
        ran.push_back(1);
    });
    MainThreadDispatcher::Post([&] { ran.push_back(2); });
    host::Engine::Instance().RunFrame();
    EXPECT_THAT(ran, ::testing::ElementsAre(1, 2));
    const auto seen = Errors();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(DescribeException(seen[0]), "Queue already executing");
}

class FirstUseTest : public ::testing::Test {
protected:
    void TearDown() override { testing::ResetCore(std::nullopt); }
};

TEST_F(FirstUseTest, WorkerFirstRaisesAndWritesOneFatalLine) {
    testing::ResetCore(false);
    auto recorder = std::make_shared<testing::RecordingHandler>();
    Logger::AddHandler(recorder);
    Logger::SetLogLevel(LogLevel::All);
    using Use = void (*)();
    const std::pair<const char*, Use> uses[] = {
        {"Post", [] { MainThreadDispatcher::Post([] {}); }},
        {"Send", [] { MainThreadDispatcher::Send([] {}); }},
        {"SendAndWait", [] { MainThreadDispatcher::SendAndWait([] {}); }},
        {"IsMainThread", [] { (void)MainThreadDispatcher::IsMainThread(); }},
        {"Instance", [] { (void)MainThreadDispatcher::Instance(); }},
        {"ExceptionCallback", [] { (void)MainThreadDispatcher::ExceptionCallback(); }},
    };
    for (const auto& [name, use] : uses) {
        std::string message;
        std::thread worker([&, use = use] {
            try {
                use();
            } catch (const Exception& e) {
                message = e.Message();
            }
        });
        worker.join();
        EXPECT_EQ(message, MainThreadDispatcher::kCreateOnMainThreadMessage) << name;
    }
    const auto lines = recorder->Lines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], std::string("Fatal Pallex.MainThreadDispatcher Pallex.Exception: ") +
                            MainThreadDispatcher::kCreateOnMainThreadMessage);
    EXPECT_FALSE(host::GameObject::Find("MainThreadDispatcher"));
    MainThreadDispatcher::Initialize();  // the main thread can still make it
    EXPECT_TRUE(MainThreadDispatcher::IsMainThread());
}

TEST_F(FirstUseTest, WorkerLoggingFirstInADebugBuildNeitherHangsNorRecurses) {
    testing::ResetCore(true);
    auto logged = std::async(std::launch::async, [] { Logger::Get("Worker").Info("hello"); });
    ASSERT_EQ(logged.wait_for(10s), std::future_status::ready) << "the first worker log line hung";
    logged.get();
    const auto console = host::Log::Capture(host::LogLevel::Error);
    // The Fatal line of the failed creation and the worker's own line both end on the console.
    EXPECT_THAT(console, ::testing::Contains(::testing::EndsWith("][Info][Worker]hello")));
    EXPECT_THAT(console, ::testing::Contains(::testing::HasSubstr("][Fatal][Pallex.MainThreadDispatcher]")));
    EXPECT_THAT(console,
                ::testing::Contains(::testing::StartsWith("DebugLogHandler Error: Pallex.Exception: ")));

    // Once the main thread has made the dispatcher, worker lines reach the system log.
    MainThreadDispatcher::Initialize();
    host::android::SystemLog::StartCapture();
    auto second = std::async(std::launch::async, [] { Logger::Get("Worker").Info("again"); });
    ASSERT_TRUE(host::Engine::Instance().RunUntil(
        [&] { return second.wait_for(1ms) == std::future_status::ready; }, 1000));
    const auto lines = host::android::SystemLog::Captured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].tag, "Worker");
    EXPECT_THAT(lines[0].text, ::testing::EndsWith("][Info][Worker]again"));
}

}  // namespace
}  // namespace Pallex
