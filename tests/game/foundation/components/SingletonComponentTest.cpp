/*
 * Checks how a component type comes by its single instance: a copy woken in a scene takes the
 * role, and if there is none, the first request makes one on a hidden object. The tests create
 * copies by hand or through a registered scene, then run frames so that removals and scene loads
 * take effect. Registrations and the counters below are static state, so the fixture resets them
 * before each test.
 */
#include "game/foundation/components/SingletonComponent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "host/engine/SceneManager.h"

namespace {

using host::Engine;
using host::GameObject;
using host::Ref;
using host::SceneManager;

// A manager of each kind: one that goes with its scene, one kept across loads.
struct SceneBound : SingletonComponent<SceneBound> {
    // Static, so it counts the wakes of both copies in a scene, including the one that is then
    // removed.
    static inline int wakes = 0;
    void OnWake() override {
        ++wakes;
        SingletonComponent::OnWake();
    }
};

struct Kept : SingletonComponent<Kept> {
    // What Instance() answered from inside the creation step.
    static inline std::vector<bool> registeredAtWake;
    void OnWake() override {
        SetIsDestroyOnLoad(false);
        SingletonComponent::OnWake();
        // Records true for a copy that holds the role and false for one that woke while another
        // held it.
        registeredAtWake.push_back(Instance().Get() == this);
    }
};

// Adds nothing of its own; the tests never place one in a scene, so it comes into being only
// through Instance().
struct Nowhere : SingletonComponent<Nowhere> {};

class SingletonComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        SceneBound::wakes = 0;
        Kept::registeredAtWake.clear();
    }
    void TearDown() override { Engine::ResetForTests(); }
};

TEST_F(SingletonComponentTest, TheFirstCopyInASceneKeepsTheRoleAndTheSecondRemovesItsObject) {
    auto first = GameObject::Create("LoadingA");
    auto a = first->AddComponent<SceneBound>();
    auto second = GameObject::Create("LoadingB");
    second->AddComponent<SceneBound>();
    EXPECT_EQ(SceneBound::wakes, 2);
    EXPECT_TRUE(SceneBound::Instance() == a);
    // Removal is only requested when the second copy wakes; its object stays reachable until the
    // next frame has run.
    EXPECT_TRUE(second->IsPendingDestroy());
    Engine::Instance().RunFrame();
    EXPECT_FALSE(second);
    EXPECT_TRUE(first);
    EXPECT_TRUE(SceneBound::Instance() == a);
    EXPECT_FALSE(first->IsHidden()) << "a copy found in the scene stays where it is";
}

TEST_F(SingletonComponentTest, AnInstanceNoSceneHoldsIsMadeOnceOnAHiddenObject) {
    auto made = Nowhere::Instance();
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->gameObject().IsHidden());
    EXPECT_EQ(made->Name(), "Nowhere");
    EXPECT_TRUE(Nowhere::Instance() == made);
    // The object does carry this name, as checked above, but a search by name passes over hidden
    // objects.
    EXPECT_FALSE(GameObject::Find("Nowhere"));

    // Its creation step ran before the registration, and found itself registered already.
    auto kept = Kept::Instance();
    EXPECT_THAT(Kept::registeredAtWake, ::testing::ElementsAre(true));
    EXPECT_TRUE(kept->gameObject().IsHidden()) << "hidden even though it also asked to be kept";

    // A scene load leaves both; destroying one clears its registration for a fresh one.
    SceneManager::Register("Scene/Empty", [](host::Scene&) {});
    auto load = SceneManager::LoadScene("Scene/Empty");
    Engine::Instance().RunFrame();
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    EXPECT_TRUE(made);
    EXPECT_TRUE(Nowhere::Instance() == made);
    // No frame runs between this and the next request, so the lost instance has to be noticed at
    // once.
    host::DestroyImmediate(made->GameObjectRef());
    auto again = Nowhere::Instance();
    EXPECT_TRUE(again);
    EXPECT_FALSE(again == made);
}

TEST_F(SingletonComponentTest, AKeptManagerSurvivesALoadAndTheNextScenesCopyRemovesItself) {
    SceneManager::Register("Scene/Next", [](host::Scene& scene) {
        // This copy wakes during the load, while the kept one still holds the role, which gives
        // the false entry checked below.
        scene.CreateObject("Sound")->AddComponent<Kept>();
        scene.CreateObject("Loading")->AddComponent<SceneBound>();
    });
    auto sound = GameObject::Create("Sound");
    auto kept = sound->AddComponent<Kept>();
    auto bound = GameObject::Create("Loading")->AddComponent<SceneBound>();

    auto load = SceneManager::LoadScene("Scene/Next");
    Engine::Instance().RunFrame();
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    EXPECT_TRUE(kept);
    EXPECT_TRUE(Kept::Instance() == kept);
    EXPECT_THAT(Kept::registeredAtWake, ::testing::ElementsAre(true, false));
    // The new scene's copy asked for its removal at creation.
    std::vector<std::string> roots;
    for (const auto& r : SceneManager::ActiveScene().RootObjects()) roots.push_back(r->Name());
    // The kept object is alive but is not among the roots of the new scene, and the new scene's
    // own "Sound" is gone.
    EXPECT_THAT(roots, ::testing::ElementsAre("Loading"));

    // The scene-bound one went with its scene; the next scene's copy took over.
    EXPECT_FALSE(bound);
    auto next = SceneBound::Instance();
    ASSERT_TRUE(next);
    // Being in the active scene tells the loaded copy from one made on demand on a hidden object.
    EXPECT_EQ(next->gameObject().GetScene(), &SceneManager::ActiveScene());
}

}  // namespace
