/*
 * Checks how SceneTransitionSupport passes a memory of parameters from one scene to the next
 * through ApplicationCache, under a key built from the target scene's name. ChangeScene stores the
 * parameter with the previous scene's build index and name at once, and the scene itself becomes
 * active in the next frame. The fixture starts each test in scene A, so A is the previous scene
 * unless a test moves on.
 */
#include "framework/core/SceneTransitionSupport.h"

#include <gtest/gtest.h>

#include "framework/core/ApplicationCache.h"
#include "framework/core/ConcurrentMemory.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/SceneBuildSettings.h"
#include "host/core/Errors.h"
#include "host/engine/SceneManager.h"
#include "tests/framework/core/CoreFixture.h"

namespace Pallex {
namespace {

using Support = SceneTransitionSupport;

class TitleScene : public ISceneTransitionSupport {};

class SceneTransitionSupportTest : public testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        MainThreadDispatcher::Initialize();
        host::SceneManager::ResetForTests();
        // "B " with a trailing blank is a scene of its own. It can be loaded, but it is left out
        // of the build list below, so its build index is -1.
        for (const char* name : {"Title", "Menu", "A", "B", "B "})
            host::SceneManager::Register(name, [](host::Scene&) {});
        // Position in this list is the build index the tests expect: Title 0, Menu 1, A 2, B 3.
        SceneBuildSettings::SetScenes({"Title", "Menu", "A", "B"});
        Load("A");
    }
    void TearDown() override {
        host::SceneManager::ResetForTests();
        SceneBuildSettings::ResetForTests();
        CoreTest::TearDown();
    }
    static void Load(const std::string& name) {
        host::Task<void> load = host::SceneManager::LoadScene(name);
        // One frame is enough to complete a load, and the assertion below depends on that.
        host::Engine::Instance().RunFrame();
        ASSERT_TRUE(load.IsCompletedSuccessfully()) << name;
    }
    static void NextFrame() { host::Engine::Instance().RunFrame(); }

    const TitleScene self;
};

TEST_F(SceneTransitionSupportTest, ChangeSceneRecordsWhereItCameFrom) {
    // The entries are read back before any frame has run, which shows that they are written during
    // the call and not on arrival.
    Support::ChangeScene(&self, "B");
    const auto stored = Support::GetSceneParameter(&self, "B");
    EXPECT_EQ(stored->Get<std::int32_t>(Support::PrevSceneKey), 2);
    EXPECT_EQ(stored->Get<std::string>(Support::PrevSceneNameKey), "A");
    NextFrame();
    EXPECT_EQ(host::SceneManager::ActiveSceneName(), "B");
    EXPECT_EQ(Support::GetPrevScene(&self), 2);
    // The previous scene depends on the active scene, not on the caller, so a null caller gets the
    // same answer.
    EXPECT_EQ(Support::GetPrevSceneName(nullptr), "A");
    // Arriving does not consume it.
    EXPECT_EQ(Support::GetSceneParameter(&self), stored);
}

TEST_F(SceneTransitionSupportTest, WithoutTheServiceTheSceneIsItsOwnPrevious) {
    // Nothing is stored for A yet, so the answers come from the active scene itself: index 2 and
    // name A.
    EXPECT_EQ(Support::GetPrevScene(&self), 2);
    EXPECT_EQ(Support::GetPrevSceneName(&self), "A");
    Load("B ");  // not in the build list
    EXPECT_EQ(Support::GetPrevScene(&self), -1);
    EXPECT_EQ(Support::GetPrevSceneName(&self), "B ");
}

TEST_F(SceneTransitionSupportTest, NothingStoredGivesAFreshMemoryEachTime) {
    const auto first = Support::GetSceneParameter(&self, "Menu");
    // This memory was made for the call and is not put in the cache, so what is written to it is
    // gone at the next lookup.
    first->Set("lost", 1);
    const auto second = Support::GetSceneParameter(&self, "Menu");
    EXPECT_NE(first, second);
    EXPECT_FALSE(second->ContainsKey("lost"));
    EXPECT_TRUE(std::dynamic_pointer_cast<Memory>(second));
}

TEST_F(SceneTransitionSupportTest, TheCallersMemoryIsWhatTheTargetReads) {
    auto parameter = std::make_shared<Memory>();
    parameter->Set("level", 3);
    Support::ChangeScene(&self, "Menu", parameter);
    parameter->Set("late", true);  // later changes are seen too
    NextFrame();
    // The target gets the same object that the caller passed, not a copy, so both the value set
    // before the change and the one set after it are there.
    const auto arrived = Support::GetSceneParameter<Memory>(&self);
    EXPECT_EQ(arrived, parameter);
    EXPECT_EQ(arrived->Get<int>("level"), 3);
    EXPECT_TRUE(arrived->Get<bool>("late"));
    EXPECT_EQ(arrived->Get<std::string>(Support::PrevSceneNameKey), "A");

    // Changing again without a parameter keeps the memory and renews the entries.
    Support::ChangeScene(&self, "Menu");
    NextFrame();
    // Menu was active when it was changed to again, so the same memory now names Menu, index 1, in
    // place of A.
    EXPECT_EQ(Support::GetSceneParameter(&self), parameter);
    EXPECT_EQ(Support::GetPrevSceneName(&self), "Menu");
    EXPECT_EQ(Support::GetPrevScene(&self), 1);
}

TEST_F(SceneTransitionSupportTest, SceneNamesAreCheckedBeforeAnythingIsWritten) {
    // The three names are a default one, an empty one and one of blanks only. Both ChangeScene and
    // StoreSceneParameter must refuse each of them.
    for (const Support::SceneName name :
         {Support::SceneName(), Support::SceneName(""), Support::SceneName("  ")}) {
        auto parameter = std::make_shared<Memory>();
        try {
            Support::ChangeScene(&self, name, parameter);
            ADD_FAILURE();
        } catch (const ArgumentException& e) {
            EXPECT_EQ(e.BareMessage(), "scene name is not valid");
        }
        // The name check comes first, so a refused call leaves the caller's memory untouched.
        EXPECT_FALSE(parameter->ContainsKey(Support::PrevSceneKey));
        EXPECT_THROW(Support::StoreSceneParameter(&self, name, parameter), ArgumentException);
        EXPECT_FALSE(parameter->ContainsKey(Support::PrevSceneNameKey));
    }
    // A load started by one of the refused calls would take effect in this frame, so A still being
    // active shows that none was started.
    NextFrame();
    EXPECT_EQ(host::SceneManager::ActiveSceneName(), "A");
    // Lookups take the active scene for an empty name; only a blank one fails.
    EXPECT_NO_THROW(Support::GetSceneParameter(&self, ""));
    EXPECT_NO_THROW(Support::DeleteSceneParameter(&self));
    EXPECT_THROW(Support::GetSceneParameter(&self, " "), ArgumentException);
    EXPECT_THROW(Support::DeleteSceneParameter(&self, "\t"), ArgumentException);
}

TEST_F(SceneTransitionSupportTest, TrailingBlankFormsItsOwnKey) {
    Support::StoreSceneParameter(&self, "B ", std::make_shared<Memory>());
    EXPECT_EQ(Support::SceneParameterKey("B "), "SceneTransitionSupport.Scene.B ");
    EXPECT_TRUE(ApplicationCache::Instance()->ContainsKey("SceneTransitionSupport.Scene.B "));
    EXPECT_FALSE(ApplicationCache::Instance()->ContainsKey("SceneTransitionSupport.Scene.B"));
}

TEST_F(SceneTransitionSupportTest, StoringForTheActiveSceneRecordsItself) {
    // A null parameter is allowed: a memory is still stored and gets the entries for the active
    // scene, here A with index 2.
    Support::StoreSceneParameter(&self, "A", nullptr);
    EXPECT_EQ(Support::GetPrevScene(&self), 2);
    EXPECT_EQ(Support::GetPrevSceneName(&self), "A");
    Support::DeleteSceneParameter(&self);
    // After the delete the lookup returns a fresh memory. GetPrevScene could not show the
    // difference, since it would answer 2 either way.
    EXPECT_FALSE(Support::GetSceneParameter(&self)->ContainsKey(Support::PrevSceneKey));
}

TEST_F(SceneTransitionSupportTest, TypedReadsRefuseOtherClasses) {
    // The class asked for must fit the stored object. ConcurrentMemory is not a Memory here, so
    // the second read throws instead of returning null.
    Support::StoreSceneParameter(&self, "Menu", std::make_shared<ConcurrentMemory>());
    EXPECT_TRUE(Support::GetSceneParameter<ConcurrentMemory>(&self, "Menu"));
    EXPECT_THROW(Support::GetSceneParameter<Memory>(&self, "Menu"), InvalidCastException);
    // Nothing stored: a plain Memory, which only Memory and IMemory accept.
    EXPECT_TRUE(Support::GetSceneParameter<IMemory>(&self, "B"));
    EXPECT_THROW(Support::GetSceneParameter<ConcurrentMemory>(&self, "B"), InvalidCastException);
}

TEST_F(SceneTransitionSupportTest, EngineLoadErrorsReachTheCaller) {
    EXPECT_THROW(Support::ChangeScene(&self, "Nowhere"), host::SceneLoadException);
    // The async form returns the load task, still open until a frame has run.
    host::Task<void> load = Support::ChangeSceneAsync(&self, "Menu");
    EXPECT_FALSE(load.IsCompleted());
    NextFrame();
    EXPECT_TRUE(load.IsCompletedSuccessfully());
    // The failed change to Nowhere left A active, so A is what the later change records.
    EXPECT_EQ(Support::GetPrevSceneName(&self), "A");
}

}  // namespace
}  // namespace Pallex
