/*
 * Runs asynchronous cache jobs on a manual timer clock and checks what is reported, on which
 * thread, and what stays in the cache. A hit reports straight from the cache; a miss runs the
 * fallback, which answers through a success or a failure callback, at once or later. The fixture
 * supplies an adapter with a 30-second default lifetime and a journal that its callbacks append
 * to. A job does its work on Execute, and OnSuccess returns another job carrying the new callback,
 * so the returned job is the one to run.
 */
#include "framework/core/CacheAdapterAsync.h"

#include <gtest/gtest.h>

#include <thread>

#include "framework/core/CacheAdapter.h"

namespace Pallex {
namespace {

class CacheAdapterAsyncTest : public ::testing::Test {
protected:
    // The timer service is shared by the whole process, so it goes manual before a test stores
    // anything and is reset afterwards. The adapter is a member and therefore already constructed
    // when this runs.
    void SetUp() override { host::TimerService::Instance().UseManualClock(); }
    void TearDown() override { host::TimerService::Instance().ResetForTests(); }

    std::shared_ptr<CacheAdapter> cache = std::make_shared<CacheAdapter>(std::string("async"), 30);
    std::vector<std::string> journal;

    // The returned callback captures the fixture and appends without a lock. Run it on the test's
    // thread, or join the other thread before reading the journal.
    std::function<void(std::string)> Success() {
        return [this](std::string v) { journal.push_back("success:" + v); };
    }
    std::function<void(std::exception_ptr)> Failure() {
        return [this](std::exception_ptr e) { journal.push_back("failure:" + DescribeException(e)); };
    }
};

TEST_F(CacheAdapterAsyncTest, HitReportsAtOnceWithoutTheFallback) {
    cache->Set("k", std::string("cached"));
    bool fallbackCalled = false;
    auto job =
        cache->GetAsync<std::string>("k", [&](auto, auto) { fallbackCalled = true; })->OnSuccess(Success());
    job->Execute();
    EXPECT_FALSE(fallbackCalled);
    EXPECT_EQ(journal, std::vector<std::string>{"success:cached"});
}

TEST_F(CacheAdapterAsyncTest, LateSuccessFromAnotherThreadStoresThenReports) {
    // Keeps the success callback after the fallback has returned, so the test decides when and on
    // which thread the answer arrives.
    std::function<void(std::string)> pending;
    auto job = cache->GetAsync<std::string>("k", 10, [&](auto onSuccess, auto) { pending = onSuccess; });
    std::thread::id reportedOn;
    bool storedBeforeReport = false;
    // The result must be assigned back: the job held before this line does not get the callback.
    job = job->OnSuccess([&](std::string) {
        reportedOn = std::this_thread::get_id();
        storedBeforeReport = cache->ContainsKey("k");
    });
    job->Execute();
    // The fallback has run but not answered, so nothing may be stored yet.
    EXPECT_FALSE(cache->ContainsKey("k"));
    std::thread worker([&] { pending("late"); });
    // Read before join, because a joined thread only gives the default id.
    const std::thread::id workerId = worker.get_id();
    worker.join();
    EXPECT_TRUE(storedBeforeReport);
    EXPECT_EQ(reportedOn, workerId);
    // The 10 seconds passed to GetAsync must win over the adapter's 30; with the default, the key
    // would still be present here.
    host::TimerService::Instance().Advance(std::chrono::seconds(10));
    EXPECT_FALSE(cache->ContainsKey("k"));
}

TEST_F(CacheAdapterAsyncTest, FailuresReachTheCallbackAndDropTheKey) {
    struct Case {
        const char* name;
        AsyncFallbackDelegate<std::string> fallback;
    };
    // A fallback can fail by calling its failure callback or by throwing, and both must end the
    // same way.
    const Case cases[] = {
        {"reported",
         [](auto, auto onFailure) { onFailure(std::make_exception_ptr(TimeoutException("slow"))); }},
        {"raised", [](auto, auto) { throw TimeoutException("slow"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        // Lifetime -1 means the entry never expires, so only the failing job can account for its
        // absence later.
        cache->Set("k", -1, 5);  // another type: a miss, and it must be gone afterwards
        auto job = std::make_shared<CacheAdapterAsync<std::string>>(cache, "k", 30, c.fallback, Success(),
                                                                    Failure());
        job->Execute();
        // One entry means the failure was reported once and the success callback did not run. The
        // assertion is fatal because the next line indexes the journal.
        ASSERT_EQ(journal.size(), 1u);
        EXPECT_NE(journal[0].find("slow"), std::string::npos);
        EXPECT_FALSE(cache->ContainsKey("k"));
    }
}

TEST_F(CacheAdapterAsyncTest, FailingSuccessCallbackRemovesAndIsReportedAsFailure) {
    std::vector<bool> presentInCallback;
    auto job = std::make_shared<CacheAdapterAsync<std::string>>(
        cache, "k", 30, [](auto onSuccess, auto) { onSuccess("v"); },
        [&](std::string) {
            // Records that the value is stored before the callback runs. The throw that follows
            // must then undo the store and go to the failure callback.
            presentInCallback.push_back(cache->ContainsKey("k"));
            throw InvalidOperationException("callback broke");
        },
        Failure());
    job->Execute();
    EXPECT_EQ(presentInCallback, std::vector<bool>{true});
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_NE(journal[0].find("callback broke"), std::string::npos);
    EXPECT_FALSE(cache->ContainsKey("k"));

    // On a hit, the success callback's error reaches the caller of Execute.
    cache->Set("hit", std::string("v"));
    // The fallback here never answers, so the exception can only come from the success callback
    // called on the hit.
    auto moved = std::make_shared<CacheAdapterAsync<std::string>>(
        cache, "hit", 30, [](auto, auto) {}, [](std::string) { throw InvalidOperationException("again"); },
        Failure());
    EXPECT_THROW(moved->Execute(), InvalidOperationException);
    EXPECT_FALSE(cache->ContainsKey("hit"));
    // Still the single entry from the first job: on a hit the failure callback is bypassed,
    // although the key is removed all the same.
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(CacheAdapterAsyncTest, FailingFailureCallbackStillRemovesTheKey) {
    cache->Set("k", 1);
    // The stored int is a miss for a string job, so the fallback runs. It reports a null exception
    // pointer, which is passed on to the failure callback, and the success callback may be null as
    // well.
    auto job = std::make_shared<CacheAdapterAsync<std::string>>(
        cache, "k", 30, [](auto, auto onFailure) { onFailure(nullptr); }, nullptr,
        [](std::exception_ptr) { throw FormatException("failure callback broke"); });
    // The failure callback's own exception leaves through Execute, but the key must be gone by
    // then.
    EXPECT_THROW(job->Execute(), FormatException);
    EXPECT_FALSE(cache->ContainsKey("k"));
}

TEST_F(CacheAdapterAsyncTest, ZeroLifetimeReportsWithoutStoring) {
    auto job = cache->GetAsync<std::string>("k", 0, [](auto onSuccess, auto) { onSuccess("v"); })
                   ->OnSuccess(Success());
    job->Execute();
    EXPECT_EQ(journal, std::vector<std::string>{"success:v"});
    EXPECT_FALSE(cache->ContainsKey("k"));

    // Without callbacks the value is still stored.
    cache->GetAsync<std::string>("stored", [](auto onSuccess, auto) { onSuccess("v"); })->Execute();
    EXPECT_TRUE(cache->ContainsKey("stored"));
}

TEST_F(CacheAdapterAsyncTest, DerivedJobsKeepTheIdAndTheOldJobItsCallbacks) {
    int oldCalls = 0;
    auto first = cache->GetAsync<std::string>("k", [](auto onSuccess, auto) { onSuccess("v"); })
                     ->OnSuccess([&](std::string) { ++oldCalls; });
    // Deriving leaves the first job's callback in place; the two jobs share an id and therefore
    // compare equal.
    auto second = first->OnSuccess(Success());
    EXPECT_EQ(first->Id(), second->Id());
    EXPECT_TRUE(*first == *second);
    first->Execute();
    EXPECT_EQ(oldCalls, 1);
    EXPECT_TRUE(journal.empty());
    // The first job has already stored "v" and the clock has not moved, so this one reports from
    // the cache. The old callback's count was checked before this call.
    second->Execute();
    EXPECT_EQ(journal, std::vector<std::string>{"success:v"});
}

TEST_F(CacheAdapterAsyncTest, ConstructorChecks) {
    const AsyncFallbackDelegate<int> fallback = [](auto, auto) {};
    // Turns the outcome of a constructor call into a word. Catch clauses are tried in order, so a
    // null argument yields its parameter name and any other ArgumentException yields "lifetime".
    const auto nameOf = [](const std::function<void()>& make) {
        try {
            make();
        } catch (const ArgumentNullException& e) {
            return e.ParamName();
        } catch (const ArgumentException& e) {
            // Wrapped in std::string because all return statements of the lambda must deduce the
            // same type.
            return std::string("lifetime");
        }
        return std::string("none");
    };
    // Each call repairs one more argument, which pins the order of the checks: cache, then key,
    // then fallback.
    EXPECT_EQ(nameOf([&] { CacheAdapterAsync<int>(nullptr, "", -5, nullptr); }), "cache");
    EXPECT_EQ(nameOf([&] { CacheAdapterAsync<int>(cache, "", -5, nullptr); }), "key");
    EXPECT_EQ(nameOf([&] { CacheAdapterAsync<int>(cache, "k", -5, nullptr); }), "fallback");
    EXPECT_EQ(nameOf([&] { CacheAdapterAsync<int>(cache, "k", -5, fallback); }), "none");
    // The constructor with the leading number does check the lifetime, and does so before it looks
    // at the null fallback.
    EXPECT_EQ(nameOf([&] { CacheAdapterAsync<int>(1, cache, "k", -5, nullptr, nullptr, nullptr); }),
              "lifetime");

    // A job made with a bad lifetime is accepted, but deriving from it is not.
    auto job = cache->GetAsync<int>("k", -5, fallback);
    EXPECT_THROW(job->OnSuccess([](int) {}), ArgumentException);
    // The two ids are neighbours only while no other job is created between these lines.
    const CacheAdapterAsync<int> a(cache, "k", 1, fallback);
    const CacheAdapterAsync<int> b(cache, "k", 1, fallback);
    EXPECT_EQ(b.Id(), a.Id() + 1);

    // This adapter lives on the stack with no shared_ptr owning it, and GetAsync refuses such an
    // adapter.
    CacheAdapter unshared(std::string("unshared"), 1);
    EXPECT_THROW(unshared.GetAsync<int>("k", fallback), InvalidOperationException);
}

}  // namespace
}  // namespace Pallex
