/*
 * Loads scenes by address through a catalog and a bundle that a loopback server delivers, with
 * each scene built by a function registered under the same address. A load is asynchronous: a test
 * calls Load, then pumps worker tasks and frames until the current scene, the active scene name or
 * the error log shows the outcome. The current scene, the registered builders and the captured log
 * are shared static state, so the fixture clears what would leak from one test into the next.
 */
#include "game/foundation/scenes/SceneLoder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/scenes/AppScenes.h"
#include "game/app/scenes/BaseScene.h"
#include "game/app/scenes/TitleScene.h"
#include "host/assets/Addressables.h"
#include "host/assets/AssetCache.h"
#include "host/assets/BundleArchive.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "host/engine/Log.h"
#include "host/engine/SceneManager.h"
#include "host/tasks/WorkerPool.h"
#include "tests/support/LoopbackServer.h"

namespace Wamelo {
namespace {

using ::testing::ElementsAre;

// Carries a number so that a test can tell its own argument from a null one or one of another
// type.
struct Arg : SceneParent::SceneArg {
    explicit Arg(int v) : value(v) {}
    int value;
};

// A scene root that notes what it was handed.
struct NotingScene : SceneParent {
    // Shared by all instances, so a second root that was also handed the argument would show up as
    // an extra entry. SetUp empties it.
    static inline std::vector<int> handed;
    void Initialized(const std::shared_ptr<SceneArg>& arg) override {
        // dynamic_cast of a null pointer gives null, so -1 is recorded both for no argument and
        // for an argument that is not an Arg.
        auto* mine = dynamic_cast<Arg*>(arg.get());
        handed.push_back(mine != nullptr ? mine->value : -1);
    }
};

// A catalog of scenes served from a loopback server, every scene in one bundle.
class SceneLoderTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::Engine::ResetForTests();
        NotingScene::handed.clear();
        SceneLoder::SetCurrentScene(nullptr);
        host::BundleArchive bundle;
        // The scenes come from registered builders, so this one byte only gives the bundle
        // something to carry.
        bundle.Add("placeholder", {'s'});
        const auto bytes = bundle.Write();
        const std::string body(bytes.begin(), bytes.end());
        std::string assets;
        // Every key needs its full "Scene/" address here. "Scene/Nowhere" is left out on purpose,
        // as one test needs an address the catalog lacks.
        for (const char* key : {"Scene/NotingScene", "Scene/TitleScene", "Scene/BaseScene", "Scene/Plain"})
            assets += std::string(assets.empty() ? "" : ",") + R"({"key": ")" + key +
                      R"(", "type": "Scene", "bundle": "scenes"})";
        // Size and hash are computed from the same bytes the server hands out, so the catalog
        // entry matches the download.
        const std::string catalog =
            R"({"version": "1", "bundles": [{"key": "scenes", "url": ")" + server.BaseUrl() +
            R"(/scenes.bundle", "size": )" + std::to_string(bytes.size()) + R"(, "hash": ")" +
            host::AssetCache::Sha256Hex(bytes) + R"("}], "assets": [)" + assets + "]}";
        // Captures by value because catalog and body are locals of SetUp, while the server is a
        // member and answers requests after SetUp has returned.
        server.SetScript([catalog, body](const testsupport::RecordedRequest& request) {
            testsupport::ScriptedResponse response;
            response.ContentType = "application/octet-stream";
            if (request.Path == "/catalog.json")
                response.Body = catalog;
            else if (request.Path == "/scenes.bundle")
                response.Body = body;
            else
                response.Status = 404;
            return response;
        });
        auto init = host::Addressables::InitializeAsync(server.BaseUrl() + "/catalog.json");
        Pump([&] { return init.IsDone(); });
        ASSERT_EQ(init.status(), host::AssetOperation<void>::Status::Succeeded);
        // From here on the captured log holds only what the test itself causes; the failure tests
        // compare its whole content.
        host::Log::ClearCapture();
    }
    void TearDown() override {
        SceneLoder::SetCurrentScene(nullptr);
        host::Engine::ResetForTests();
    }
    // Gives up after 400 rounds without failing, so callers have to check the outcome themselves.
    // Each round first lets the worker tasks finish and then runs a frame. If the condition
    // already holds, no frame runs.
    template <class F>
    static void Pump(F done) {
        for (int i = 0; i < 400 && !done(); ++i) {
            host::WorkerPool::WaitIdle();
            host::Engine::Instance().RunFrame();
        }
    }
    static bool Loaded(const std::string& name) { return host::SceneManager::ActiveSceneName() == name; }

    testsupport::LoopbackServer server;
};

TEST_F(SceneLoderTest, TheFirstRootWithASceneParentGetsTheArgument) {
    // The canvas comes first but has no SceneParent, so the search has to pass over it. "Second"
    // would qualify too, and the single 7 in the notes proves that it was not handed the argument.
    host::SceneManager::Register("Scene/NotingScene", [](host::Scene& scene) {
        scene.CreateObject("Canvas");
        scene.CreateObject("Root")->AddComponent<NotingScene>();
        scene.CreateObject("Second")->AddComponent<NotingScene>();
    });
    host::SceneManager::Register("Scene/Plain", [](host::Scene& scene) { scene.CreateObject("Canvas"); });
    SceneLoder::Load<NotingScene>(std::make_shared<Arg>(7));
    EXPECT_FALSE(SceneLoder::CurrentScene());
    Pump([] { return static_cast<bool>(SceneLoder::CurrentScene()); });
    ASSERT_TRUE(SceneLoder::CurrentScene());
    EXPECT_EQ(SceneLoder::CurrentScene()->Name(), "Root");
    EXPECT_THAT(NotingScene::handed, ElementsAre(7));

    // The next load empties CurrentScene at once; roots without a scene root leave it empty.
    SceneLoder::Load("Plain", nullptr);
    EXPECT_FALSE(SceneLoder::CurrentScene());
    // CurrentScene stays empty for this scene and cannot signal the end of the load, so the active
    // scene's name is awaited instead.
    Pump([] { return Loaded("Scene/Plain"); });
    // Two more frames give a late assignment of CurrentScene the chance to show.
    host::Engine::Instance().Run(2);
    EXPECT_TRUE(host::GameObject::Find("Canvas"));
    EXPECT_FALSE(SceneLoder::CurrentScene());
    EXPECT_THAT(NotingScene::handed, ElementsAre(7));
    EXPECT_TRUE(host::Log::Capture(host::LogLevel::Error).empty());
}

TEST_F(SceneLoderTest, AFailedLoadIsLoggedAndLeavesTheCurrentSceneEmpty) {
    // The catalog knows the title scene but the program registered no builder for it.
    host::SceneManager::Unregister(TitleScene::Address);
    // Lives in the scene shown before the load, so its survival proves that a failed load did not
    // tear that scene down.
    auto stay = host::GameObject::Create("Stay");
    SceneLoder::Load<TitleScene>();
    // CurrentScene is empty before and after a failure, which leaves the error log as the sign
    // that the load is over.
    Pump([] { return !host::Log::Capture(host::LogLevel::Error).empty(); });
    EXPECT_THAT(host::Log::Capture(host::LogLevel::Error),
                ElementsAre("SceneLoadingFailure: Scene/TitleScene"));
    EXPECT_FALSE(SceneLoder::CurrentScene());
    EXPECT_TRUE(stay) << "the scene shown stays";

    // An address the catalog does not hold fails the same way.
    host::Log::ClearCapture();
    // Load takes the bare name, and the expected message shows the "Scene/" prefix added to it.
    SceneLoder::Load("Nowhere", nullptr);
    Pump([] { return !host::Log::Capture(host::LogLevel::Error).empty(); });
    EXPECT_THAT(host::Log::Capture(host::LogLevel::Error), ElementsAre("SceneLoadingFailure: Scene/Nowhere"));
}

TEST_F(SceneLoderTest, TheGamesScenesLoadByTheirRootType) {
    RegisterAppScenes();
    SceneLoder::Load<BaseScene>(std::make_shared<BaseScene::BasesceneArg>());
    Pump([] { return static_cast<bool>(SceneLoder::CurrentScene()); });
    ASSERT_TRUE(SceneLoder::CurrentScene().As<BaseScene>());
    EXPECT_FALSE(BaseScene::IsSubscene<TitleScene>());
    SceneLoder::Load<TitleScene>();
    // Waits for the new scene and not the old one, because Load has already emptied CurrentScene.
    Pump([] { return static_cast<bool>(SceneLoder::CurrentScene()); });
    EXPECT_TRUE(SceneLoder::CurrentScene().As<TitleScene>());
    EXPECT_EQ(host::SceneManager::ActiveSceneName(), "Scene/TitleScene");
}

}  // namespace
}  // namespace Wamelo
