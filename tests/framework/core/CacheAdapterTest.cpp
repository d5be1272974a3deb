/*
 * Checks the cache adapter's storage, expiry, argument errors and locking, and then the pool of
 * named adapters. The first fixture works on an adapter of its own with a 30-second lifetime and
 * moves time by hand through Pass, so an entry's timer fires only when a test advances the clock.
 * The second fixture adds the engine, dispatcher and application store that Create and Delete
 * depend on. Timers belong to a process-wide service, which both fixtures switch to manual before
 * a test and reset after it.
 */
#include "framework/core/CacheAdapter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "framework/core/ApplicationCache.h"
#include "framework/core/Exceptions.h"
#include "framework/core/MainThreadDispatcher.h"
#include "tests/framework/core/CoreFixture.h"

namespace Pallex {
namespace {

using std::chrono::seconds;

class CacheAdapterTest : public ::testing::Test {
protected:
    void SetUp() override { host::TimerService::Instance().UseManualClock(); }
    void TearDown() override { host::TimerService::Instance().ResetForTests(); }
    static void Pass(seconds s) { host::TimerService::Instance().Advance(s); }

    std::shared_ptr<CacheAdapter> cache = std::make_shared<CacheAdapter>(std::string("test"), 30);
};

TEST_F(CacheAdapterTest, EntriesExpireOnTheirOwnTimer) {
    // Storing again replaces the timer as well as the value. Had the first timer survived, the key
    // would vanish at 5 seconds and the check at 9 would fail.
    cache->Set("k", 5, std::string("v"));
    cache->Set("k", 10, std::string("w"));  // the later store's timer decides
    Pass(seconds(9));
    EXPECT_TRUE(cache->ContainsKey("k"));
    Pass(seconds(1));
    EXPECT_FALSE(cache->ContainsKey("k"));
    // Expiry drops the timer record together with the value, so spent timers do not pile up.
    EXPECT_EQ(cache->TimerCount(), 0u);
}

TEST_F(CacheAdapterTest, LifetimeKinds) {
    cache->Set("forever", 5, 1);
    // Lifetime -1 means no expiry, and it also has to cancel the 5-second timer left by the line
    // above.
    cache->Set("forever", -1, 2);
    cache->Set("kept", 5, 3);
    cache->Set("kept", 0, 4);  // nothing stored: the old value and its timer stay
    int value = 0;
    EXPECT_TRUE(cache->TryGet("kept", value));
    EXPECT_EQ(value, 3);
    // "kept" leaves on the timer of its first store, while "forever" has outlived its own first
    // timer.
    Pass(seconds(5));
    EXPECT_TRUE(cache->TryGet("forever", value));
    EXPECT_EQ(value, 2);
    EXPECT_FALSE(cache->ContainsKey("kept"));
    Pass(seconds(100000));
    EXPECT_TRUE(cache->ContainsKey("forever"));
    // With no earlier value under the key, a zero lifetime leaves the key absent.
    cache->Set("zero", 0, 1);
    EXPECT_FALSE(cache->ContainsKey("zero"));
}

TEST_F(CacheAdapterTest, LifetimesBeyondAThirtyTwoBitMillisecondCountDoNotWrap) {
    // 3,000,000 seconds are 3,000,000,000 milliseconds, above the signed 32-bit maximum of
    // 2,147,483,647. A wrapped count would be negative.
    cache->Set("long", 3'000'000, 1);
    Pass(seconds(2'999'999));
    EXPECT_TRUE(cache->ContainsKey("long"));
    Pass(seconds(1));
    EXPECT_FALSE(cache->ContainsKey("long"));
}

TEST_F(CacheAdapterTest, ArgumentErrors) {
    // The prefix tells the two kinds of error apart: "null:" with the parameter's name, or "arg:"
    // with the bare message, which is compared word for word below.
    const auto paramOf = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const ArgumentNullException& e) {
            return "null:" + e.ParamName();
        } catch (const ArgumentException& e) {
            return "arg:" + e.BareMessage();
        }
        return std::string("none");
    };
    EXPECT_EQ(paramOf([&] { cache->Set("", 1); }), "null:key");
    // A null character pointer is reported exactly like an empty key.
    EXPECT_EQ(paramOf([&] { cache->Set(static_cast<const char*>(nullptr), 1); }), "null:key");
    EXPECT_EQ(
        paramOf([&] { cache->Set("k", -2, 1); }),
        "arg:Expected argument expireSeconds was greater than -1(-1 means Timeout.Infinite), but was -2");
    EXPECT_EQ(paramOf([&] { cache->SetExpireSeconds(-3); }),
              "arg:Expected argument was greater than -1(-1 means Timeout.Infinite), but was -3");
    // A refused lifetime leaves the previous one in force.
    EXPECT_EQ(cache->ExpireSeconds(), 30);
    EXPECT_EQ(paramOf([&] { cache->Get<int>("", [] { return 1; }); }), "null:key");
    EXPECT_EQ(paramOf([&] { cache->Get<int>("k", std::function<int()>()); }), "null:fallback");
    // Both arguments are bad here, which shows that the key is checked before the fallback.
    EXPECT_EQ(paramOf([&] { cache->Get<int>("", std::function<int()>()); }), "null:key");
    int v = 0;
    EXPECT_EQ(paramOf([&] { cache->TryGet("", v); }), "null:key");
    EXPECT_THROW(CacheAdapter(std::nullopt, -2), ArgumentException);
    // -1 is the lowest lifetime accepted, and an adapter may have no id.
    EXPECT_FALSE(CacheAdapter(std::nullopt, -1).Id().has_value());
}

TEST_F(CacheAdapterTest, DefaultLifetimesOfSetGetAndGetAsync) {
    // The adapter's own lifetime reaches GetAsync only: Set and Get without a lifetime still
    // expire after 30 seconds, and the job's entry after 60.
    cache->SetExpireSeconds(60);
    cache->Set("set", 1);
    int calls = 0;
    cache->Get<int>("get", [&] { return ++calls; });
    auto job = cache->GetAsync<int>("async", [](auto onSuccess, auto) { onSuccess(7); });
    EXPECT_EQ(job->ExpireSeconds(), 60);
    job->Execute();
    Pass(seconds(30));
    EXPECT_FALSE(cache->ContainsKey("set"));
    EXPECT_FALSE(cache->ContainsKey("get"));
    EXPECT_TRUE(cache->ContainsKey("async"));
    Pass(seconds(30));
    EXPECT_FALSE(cache->ContainsKey("async"));
}

TEST_F(CacheAdapterTest, GetCallsTheFallbackOnlyOnAMiss) {
    int calls = 0;
    // The counter is part of the returned text, so each result shows which call produced it.
    const auto fallback = [&] { return std::string("value") + std::to_string(++calls); };
    EXPECT_EQ(cache->Get<std::string>("k", fallback), "value1");
    Pass(seconds(29));
    // A hit does not renew the entry. It was stored at 0 and read at 29, and it still expires at
    // 30, so the next read calls the fallback again.
    EXPECT_EQ(cache->Get<std::string>("k", fallback), "value1");
    Pass(seconds(1));
    EXPECT_EQ(cache->Get<std::string>("k", fallback), "value2");
    EXPECT_EQ(calls, 2);

    // A value of another type is a miss and is replaced.
    cache->Set("typed", 5);
    EXPECT_EQ(cache->Get<std::string>("typed", fallback), "value3");
    std::string text;
    EXPECT_TRUE(cache->TryGet("typed", text));
    int number = 1;
    EXPECT_FALSE(cache->TryGet("typed", number));
    // A failed TryGet overwrites its output with the type's default value, so the 1 set above is
    // lost.
    EXPECT_EQ(number, 0);
}

TEST_F(CacheAdapterTest, GetWithBadLifetimeFailsAfterTheFallback) {
    int calls = 0;
    // The lifetime is checked only when the result is about to be stored, so the fallback's side
    // effects have happened by the time this throws.
    EXPECT_THROW(cache->Get<int>("k", -5, [&] { return ++calls; }), ArgumentException);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(cache->ContainsKey("k"));

    // An exception from the fallback passes through Get unchanged and leaves nothing stored.
    EXPECT_THROW(cache->Get<int>("k", [&]() -> int { throw FormatException("no value"); }), FormatException);
    EXPECT_FALSE(cache->ContainsKey("k"));
}

TEST_F(CacheAdapterTest, FallbackMayUseTheAdapterButNotNestGet) {
    // While the fallback runs, the same thread may still set, test and remove entries and read the
    // lifetime.
    const int value = cache->Get<int>("outer", [&] {
        cache->Set("side", 1);
        EXPECT_TRUE(cache->ContainsKey("side"));
        cache->Remove("side");
        EXPECT_EQ(cache->ExpireSeconds(), 30);
        // A second Get on the same thread is refused even though its key differs, so the
        // restriction covers the whole adapter and not one entry.
        EXPECT_THROW(cache->Get<int>("inner", [] { return 0; }), host::LockRecursionException);
        return 3;
    });
    EXPECT_EQ(value, 3);
    EXPECT_FALSE(cache->ContainsKey("side"));
    EXPECT_FALSE(cache->ContainsKey("inner"));
}

TEST_F(CacheAdapterTest, RemoveAndClearStopTimers) {
    cache->Set("a", 5, 1);
    cache->Set("b", 5, 2);
    cache->Remove("a");
    // Removing an absent key is a quiet no-op; the count below falls only because of "a".
    cache->Remove("absent");
    EXPECT_EQ(cache->TimerCount(), 1u);
    cache->Clear();
    EXPECT_EQ(cache->TimerCount(), 0u);
    // The adapter's own count is not enough: the timers must also be disarmed in the service, or
    // they would fire later.
    EXPECT_EQ(host::TimerService::Instance().ArmedCount(), 0u);

    // After a clear, new entries expire normally and no old timer touches them.
    cache->Set("b", 10, 3);
    // The clock has not moved since the first "b" was stored, so its old 5-second timer would fire
    // exactly here if Clear had left it armed.
    Pass(seconds(5));
    EXPECT_TRUE(cache->ContainsKey("b"));
    Pass(seconds(5));
    EXPECT_FALSE(cache->ContainsKey("b"));
}

TEST_F(CacheAdapterTest, StoredNullIsPresentAndReadsAsAnObject) {
    cache->Set("n", std::shared_ptr<std::string>());
    EXPECT_TRUE(cache->ContainsKey("n"));
    // Starts out non-null, so the test can see TryGet write the stored null. The true result is
    // what tells a stored null from a miss.
    std::shared_ptr<std::string> object = std::make_shared<std::string>("x");
    EXPECT_TRUE(cache->TryGet("n", object));
    EXPECT_EQ(object, nullptr);
}

TEST_F(CacheAdapterTest, TimersOutlivingTheAdapterDoNothing) {
    auto shortLived = std::make_shared<CacheAdapter>(std::string("gone"), 30);
    shortLived->Set("k", 5, 1);
    // Drops the last owner before the 5-second expiry. The test passes if moving the clock past
    // that moment neither crashes nor throws.
    shortLived.reset();
    Pass(seconds(10));
    SUCCEED();
}

TEST_F(CacheAdapterTest, ConcurrentGetsCallTheFallbackOnce) {
    std::atomic<int> calls = 0;
    std::vector<std::thread> threads;
    std::atomic<int> sum = 0;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            // Lifetime -1 keeps expiry out of the picture. One thread computes the value and the
            // other seven must receive it, so the sum is 8 times 5, or 40.
            sum += cache->Get<int>("shared", -1, [&] {
                ++calls;
                return 5;
            });
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sum, 40);
}

}  // namespace
}  // namespace Pallex

namespace Pallex {
namespace {

// For tests that need the application store. The base SetUp must come first, since it resets the
// engine and the dispatcher that are then initialized again.
class CacheAdapterPoolTest : public testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        MainThreadDispatcher::Initialize();
        host::TimerService::Instance().UseManualClock();
    }
    void TearDown() override {
        // The default adapter outlives a single test, so its entries are cleared here, before the
        // timer service is reset.
        CacheAdapter::Default()->Clear();
        host::TimerService::Instance().ResetForTests();
        CoreTest::TearDown();
    }
};

TEST_F(CacheAdapterPoolTest, DefaultIdAnswersTheDefaultAdapterWhichDeleteOnlyEmpties) {
    const auto adapter = CacheAdapter::Create(CacheAdapter::DefaultCacheAdapterId);
    EXPECT_EQ(adapter, CacheAdapter::Default());
    EXPECT_EQ(adapter->Id(), std::optional<std::string>(CacheAdapter::DefaultCacheAdapterId));
    EXPECT_EQ(adapter->ExpireSeconds(), 30);
    adapter->Set("k", 1);
    // For the default id, Delete empties the adapter but keeps the object, so Create goes on
    // answering the same one.
    CacheAdapter::Delete(CacheAdapter::DefaultCacheAdapterId);
    EXPECT_FALSE(adapter->ContainsKey("k"));
    EXPECT_EQ(CacheAdapter::Create(CacheAdapter::DefaultCacheAdapterId), adapter);
    // The default adapter is held apart from the pool, even after Create was called with its id.
    EXPECT_FALSE(CacheAdapter::GetCacheAdapterPool()->contains(CacheAdapter::DefaultCacheAdapterId));
}

TEST_F(CacheAdapterPoolTest, NamedAdaptersLiveInTheApplicationStore) {
    const auto a = CacheAdapter::Create("a");
    EXPECT_EQ(CacheAdapter::Create("a"), a);
    EXPECT_NE(CacheAdapter::Create("b"), a);
    // Reads the pool directly from the application store, to show that this is where Create put
    // the adapter.
    const auto pool = ApplicationCache::Instance()->Get<std::shared_ptr<CacheAdapter::Pool>>(
        CacheAdapter::CacheAdapterPoolKey);
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->at("a"), a);

    a->Set("k", 5, 1);
    CacheAdapter::Delete("a");
    EXPECT_FALSE(a->ContainsKey("k"));
    // Delete clears the adapter before dropping it. Otherwise the 5-second timer would stay armed
    // for an adapter that the pool no longer knows.
    EXPECT_EQ(host::TimerService::Instance().ArmedCount(), 0u);
    const auto fresh = CacheAdapter::Create("a");
    EXPECT_NE(fresh, a);
    a->Set("still", 1);  // a dropped adapter stays usable, outside the pool
    EXPECT_TRUE(a->ContainsKey("still"));
    EXPECT_FALSE(fresh->ContainsKey("still"));
    // Deleting an unknown name does not throw.
    CacheAdapter::Delete("never-made");
}

TEST_F(CacheAdapterPoolTest, WithoutTheApplicationStoreCreateAndDeleteRefuse) {
    // Quitting the engine takes the application store away. Default() does not need that store:
    // TearDown still calls it after this.
    host::Engine::Instance().Quit();
    EXPECT_THROW(CacheAdapter::Create("a"), InvalidOperationException);
    EXPECT_THROW(CacheAdapter::Delete("a"), InvalidOperationException);
}

}  // namespace
}  // namespace Pallex
