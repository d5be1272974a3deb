#include "framework/core/ApplicationCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "host/engine/GameObject.h"
#include "tests/framework/core/CoreFixture.h"

namespace Pallex {
namespace {

using namespace std::chrono_literals;

class ApplicationCacheTest : public testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        MainThreadDispatcher::Initialize();
    }
};

TEST_F(ApplicationCacheTest, MainThreadMakesTheStoreAtOnce) {
    EXPECT_FALSE(ApplicationCache::IsAlive());
    auto store = ApplicationCache::Instance();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(ApplicationCache::IsAlive());
    EXPECT_EQ(ApplicationCache::Instance(), store);
    EXPECT_TRUE(host::GameObject::Find("ApplicationCache"));
    store->Set("Pallex.Android.BundleVersion", std::string("1.2.3"));
    EXPECT_EQ(ApplicationCache::Instance()->Get<std::string>("Pallex.Android.BundleVersion"), "1.2.3");
    // The component answers the same values as the store it hands out.
    auto component = host::GameObject::Find("ApplicationCache")->GetComponent<ApplicationCache>();
    ASSERT_TRUE(component);
    EXPECT_EQ(component->Get<std::string>("Pallex.Android.BundleVersion"), "1.2.3");
}

TEST_F(ApplicationCacheTest, WorkersWaitForTheMainThreadAndAllShareOneStore) {
    std::vector<std::future<std::shared_ptr<IMemory>>> asks;
    for (int i = 0; i < 3; ++i)
        asks.push_back(std::async(std::launch::async, [] { return ApplicationCache::Instance(); }));
    for (auto& ask : asks) EXPECT_EQ(ask.wait_for(50ms), std::future_status::timeout);
    EXPECT_FALSE(ApplicationCache::IsAlive());
    // The main thread asking meanwhile does not block against the waiting workers.
    auto mine = ApplicationCache::Instance();
    host::Engine::Instance().RunUntil(
        [&] {
            for (auto& ask : asks)
                if (ask.wait_for(1ms) != std::future_status::ready) return false;
            return true;
        },
        1000);
    for (auto& ask : asks) EXPECT_EQ(ask.get(), mine);
}

TEST_F(ApplicationCacheTest, DestroyedStoreIsReplacedByAnEmptyOne) {
    for (const char* name : {"ApplicationCache", "SceneCache"}) {
        const bool application = std::string(name) == "ApplicationCache";
        auto instance = [&] { return application ? ApplicationCache::Instance() : SceneCache::Instance(); };
        auto alive = [&] { return application ? ApplicationCache::IsAlive() : SceneCache::IsAlive(); };
        instance()->Set("k", 1);
        host::DestroyImmediate(host::GameObject::Find(name));
        EXPECT_FALSE(alive()) << name;
        auto fresh = instance();
        ASSERT_NE(fresh, nullptr);
        EXPECT_TRUE(alive());
        EXPECT_FALSE(fresh->ContainsKey("k")) << name;
    }
}

TEST_F(ApplicationCacheTest, NoStoreWhileQuitting) {
    host::Engine::Instance().Quit();
    EXPECT_EQ(ApplicationCache::Instance(), nullptr);
    EXPECT_EQ(SceneCache::Instance(), nullptr);
    std::thread worker([] { EXPECT_EQ(ApplicationCache::Instance(), nullptr); });
    worker.join();
}

TEST(ApplicationCacheFirstUse, WorkerBeforeTheDispatcherGetsItsError) {
    testing::ResetCore(false);
    std::thread worker([] { EXPECT_THROW(ApplicationCache::Instance(), Exception); });
    worker.join();
    EXPECT_FALSE(ApplicationCache::IsAlive());
    testing::ResetCore(std::nullopt);
}

}  // namespace
}  // namespace Pallex
