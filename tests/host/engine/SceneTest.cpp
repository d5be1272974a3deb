/*
 * Checks scene loading by driving the engine one frame at a time. Builder lambdas are registered
 * with SceneManager under an address, a load is requested, and the swap is looked for after the
 * next RunFrame. Objects made through MakeNoted carry a Noted component that writes its events
 * into one shared journal, so the order of destroying, building and updating can be compared as a
 * single list. Objects that are to survive or hide are followed through their Ref, which turns
 * false once the object is destroyed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "host/core/Errors.h"
#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/engine/SceneManager.h"
#include "host/tasks/Task.h"

namespace host::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The journal pointer is null until MakeNoted sets it after AddComponent returns, and OnDestroy
// and Update use it unchecked. So it must be set before the first frame or any destruction, and
// nothing that runs inside AddComponent may touch it.
struct Noted : Component {
    std::vector<std::string>* journal = nullptr;
    std::string label;
    void OnWake() override {}
    void OnDestroy() override { journal->push_back(label + ".destroy"); }
    void Update() override { journal->push_back(label + ".update"); }
};

Ref<GameObject> MakeNoted(Scene& scene, const std::string& name, std::vector<std::string>& journal) {
    auto object = scene.CreateObject(name);
    auto noted = object->AddComponent<Noted>();
    noted->journal = &journal;
    noted->label = name;
    journal.push_back(name + ".built");
    return object;
}

std::vector<std::string> RootNames() {
    std::vector<std::string> names;
    for (const auto& root : SceneManager::ActiveScene().RootObjects()) names.push_back(root->Name());
    return names;
}

using SceneTest = EngineTest;

TEST_F(SceneTest, LoadingReplacesTheSceneAtTheNextFrameAndKeepsObjectsMarkedToSurvive) {
    std::vector<std::string> journal;
    SceneManager::Register("Scene/Title", [&](Scene& scene) {
        for (const char* name : {"Canvas", "Camera", "TitleScene"}) MakeNoted(scene, name, journal);
    });
    auto old = MakeNoted(SceneManager::ActiveScene(), "Old", journal);
    auto kept = MakeNoted(SceneManager::ActiveScene(), "Kept", journal);
    GameObject::DontDestroyOnLoad(kept);
    journal.clear();

    auto load = SceneManager::LoadScene("Scene/Title");
    EXPECT_FALSE(load.IsCompleted());
    EXPECT_THAT(journal, ::testing::IsEmpty());
    engine().RunFrame();
    EXPECT_TRUE(load.IsCompletedSuccessfully());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Scene/Title");
    // Kept is alive but missing here: an object marked to survive is not listed among the new
    // scene's roots.
    EXPECT_THAT(RootNames(), ElementsAre("Canvas", "Camera", "TitleScene"));
    EXPECT_FALSE(old);
    EXPECT_TRUE(kept);
    // The old scene is gone before the new one is built; everything updates in that frame.
    EXPECT_THAT(journal, ElementsAre("Old.destroy", "Canvas.built", "Camera.built", "TitleScene.built",
                                     "Kept.update", "Canvas.update", "Camera.update", "TitleScene.update"));
}

// What the program's start-up hook saw each time it ran.
std::vector<std::string>& HookSaw() {
    // Static because the hook stays registered for the whole process and so can't write to a local
    // of one test.
    static std::vector<std::string> saw;
    return saw;
}

// Suspends until the load is done, then notes whether the hook had run exactly once by that
// moment; looking after RunFrame could not tell a hook that ran later in the same frame. The task
// is held by reference, so the caller's load must outlive this coroutine.
Task<void> HooksRanWhenDone(Task<void>& load, bool* ran) {
    co_await load;
    *ran = HookSaw().size() == 1;
}

TEST_F(SceneTest, AStartUpHookRunsOnceAfterTheFirstSceneHasLoadedBeforeItsLoadCompletes) {
    // Registrations last the process, as the program's own do.
    static const bool registered = [] {
        // The static initialiser runs once per process, so repeating the test does not add a
        // second hook, which would push a second name and fail the size check of 1.
        SceneManager::RunAfterFirstSceneLoad([] {
            const auto roots = SceneManager::ActiveScene().RootObjects();
            // A root's name proves that the scene was built before the hook ran; "nothing" would
            // mean it ran too early.
            HookSaw().push_back(roots.empty() ? std::string("nothing") : roots.front()->Name());
        });
        return true;
    }();
    (void)registered;
    HookSaw().clear();
    std::vector<std::string> journal;
    SceneManager::Register("Scene/First", [&](Scene& scene) { MakeNoted(scene, "FirstRoot", journal); });
    SceneManager::Register("Scene/Second", [&](Scene& scene) { MakeNoted(scene, "SecondRoot", journal); });

    auto first = SceneManager::LoadScene("Scene/First");
    bool seenWhenDone = false;
    auto watch = HooksRanWhenDone(first, &seenWhenDone);
    engine().RunFrame();
    EXPECT_TRUE(watch.IsCompletedSuccessfully());
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(seenWhenDone);
    auto second = SceneManager::LoadScene("Scene/Second");
    engine().RunFrame();
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_THAT(HookSaw(), ElementsAre("FirstRoot"));
    EXPECT_THROW(SceneManager::RunAfterFirstSceneLoad(nullptr), std::invalid_argument);
}

TEST_F(SceneTest, AnUnknownAddressFailsAtOnceAndChangesNothing) {
    auto stay = GameObject::Create("Stay");
    auto load = SceneManager::LoadScene("Scene/Missing");
    ASSERT_TRUE(load.IsFaulted());
    try {
        load.Result();
        FAIL();
    } catch (const SceneLoadException& e) {
        EXPECT_THAT(e.what(), HasSubstr("'Scene/Missing'"));
    }
    // Gives a wrongly queued load the chance to replace the scene and destroy Stay.
    engine().RunFrame();
    EXPECT_TRUE(stay);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "");
}

TEST_F(SceneTest, ABuilderThatFailsReportsTheCauseAndLeavesNoHalfBuiltScene) {
    std::vector<std::string> journal;
    SceneManager::Register("Scene/Broken", [&](Scene& scene) {
        MakeNoted(scene, "Partial", journal);
        throw std::runtime_error("template damaged");
    });
    auto load = SceneManager::LoadScene("Scene/Broken");
    engine().RunFrame();
    ASSERT_TRUE(load.IsFaulted());
    EXPECT_THROW(load.Result(), SceneLoadException);
    try {
        load.Result();
    } catch (const SceneLoadException& e) {
        EXPECT_THAT(e.what(), HasSubstr("template damaged"));
    }
    EXPECT_FALSE(GameObject::Find("Partial"));
    EXPECT_THAT(RootNames(), ::testing::IsEmpty());
    // No "Partial.update" between the two: the half-built object is gone before that frame's
    // updates.
    EXPECT_THAT(journal, ElementsAre("Partial.built", "Partial.destroy"));
}

TEST_F(SceneTest, AnAwaitingTaskContinuesInTheLoadFrameWithTheNewRoots) {
    SceneManager::Register("Scene/Base", [](Scene& scene) { scene.CreateObject("BaseScene"); });
    std::string foundRoot;
    // The coroutine reaches its captures through the closure, so the lambda is kept in a named
    // local that outlives the task's run.
    auto flow = [&]() -> Task<void> {
        co_await SceneManager::LoadScene("Scene/Base");
        // at(0) throws on an empty list, which would fault the task instead of reading past the
        // end.
        foundRoot = SceneManager::ActiveScene().RootObjects().at(0)->Name();
    };
    auto task = flow();
    engine().RunFrame();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(foundRoot, "BaseScene");
}

TEST_F(SceneTest, AHiddenObjectOutlivesLoadsButNoSceneListOrSearchShowsIt) {
    std::vector<std::string> journal;
    SceneManager::Register("Scene/Next", [&](Scene& scene) { MakeNoted(scene, "Next", journal); });
    auto hidden = MakeNoted(SceneManager::ActiveScene(), "Manager", journal);
    auto child = GameObject::Create("Child");
    child->SetParent(hidden);
    GameObject::KeepHidden(child);  // only roots can be hidden
    EXPECT_FALSE(child->IsHidden());
    // Hiding a root covers what hangs below it: child reports hidden now, though its own call
    // above had no effect.
    GameObject::KeepHidden(hidden);
    EXPECT_TRUE(hidden->IsHidden());
    EXPECT_TRUE(child->IsHidden());
    GameObject::DontDestroyOnLoad(hidden);  // stays hidden
    EXPECT_TRUE(hidden->IsHidden());

    EXPECT_THAT(RootNames(), ::testing::IsEmpty());
    EXPECT_FALSE(GameObject::Find("Manager"));
    EXPECT_FALSE(GameObject::FindObjectOfType<Noted>(true));

    journal.clear();
    auto load = SceneManager::LoadScene("Scene/Next");
    engine().RunFrame();
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    ASSERT_TRUE(hidden);
    EXPECT_THAT(RootNames(), ElementsAre("Next"));
    // It still runs in the frame loop.
    EXPECT_THAT(journal, ElementsAre("Next.built", "Manager.update", "Next.update"));

    // Loads do not remove a hidden object, so it is destroyed by hand. This takes effect without a
    // frame and takes the child along.
    DestroyImmediate(hidden);
    EXPECT_FALSE(hidden);
    EXPECT_FALSE(child);
}

}  // namespace
}  // namespace host::testing
