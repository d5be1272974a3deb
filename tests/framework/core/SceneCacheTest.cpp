/*
 * Checks the lifetimes of two stores across a scene change: values in ApplicationCache outlive the
 * change, while SceneCache ends with the scene it was used in. The fixture registers two scenes
 * and loads the first, and the test loads the second by running engine frames until the load task
 * is done.
 */
#include <gtest/gtest.h>

#include "framework/core/ApplicationCache.h"
#include "host/engine/GameObject.h"
#include "host/engine/SceneManager.h"
#include "tests/framework/core/CoreFixture.h"

namespace Pallex {
namespace {

class SceneCacheTest : public testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        host::SceneManager::ResetForTests();
        for (const char* address : {"First", "Second"})
            host::SceneManager::Register(address, [](host::Scene&) { host::GameObject::Create("Root"); });
        Load("First");
    }
    void TearDown() override {
        host::SceneManager::ResetForTests();
        CoreTest::TearDown();
    }
    void Load(const char* address) {
        auto loading = host::SceneManager::LoadScene(address);
        // The load finishes only while frames run, so the engine is driven from here. ASSERT
        // macros return from the enclosing function, which is why Load returns void.
        ASSERT_TRUE(host::Engine::Instance().RunUntil([&] { return loading.IsCompleted(); }, 10));
        ASSERT_TRUE(loading.IsCompletedSuccessfully());
    }
};

TEST_F(SceneCacheTest, SceneStoreEndsWithItsSceneWhileTheApplicationStoreStays) {
    ApplicationCache::Instance()->Set("app", 1);
    SceneCache::Instance()->Set("scene", 2);
    EXPECT_TRUE(SceneCache::IsAlive());
    Load("Second");
    EXPECT_EQ(ApplicationCache::Instance()->Get<int>("app"), 1);
    // This check has to come before the Instance call below, which hands out a new store for the
    // second scene.
    EXPECT_FALSE(SceneCache::IsAlive());
    auto fresh = SceneCache::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->ContainsKey("scene"));
}

}  // namespace
}  // namespace Pallex
