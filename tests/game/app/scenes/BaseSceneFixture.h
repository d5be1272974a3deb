// A base scene on Android over the fake Play store, with the common dialog's templates, a
// small catalog of sub-scene templates and frames that let the Android half answer.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "devserver/ClientSettings.h"
#include "devserver/DevServer.h"

#include "framework/billing/BillingService.h"
#include "framework/billing/Config.h"
#include "framework/billing/GoogleInAppBilling.h"
#include "framework/core/MainThreadDispatcher.h"
#include "game/app/scenes/BaseScene.h"
#include "game/app/scenes/SubsceneParent.h"
#include "game/app/services/StoreReviewManager.h"
#include "game/home/editor/DecoDataRepository.h"
#include "game/session/APIServer.h"
#include "game/shop/BillingManager.h"
#include "host/android/Device.h"
#include "host/android/FakePlayStore.h"
#include "host/settings/Settings.h"
#include "tests/game/foundation/dialogs/CommonDialogFixture.h"
#include "tests/game/support/DialogCatalog.h"

namespace Wamelo::testing {

// A sub-scene that keeps what it was handed.
class RecordingSubscene : public SubsceneParent {
public:
    void Initialized(const std::shared_ptr<SubSceneArg>& arg, host::Ref<BaseScene> baseScene) override {
        SubsceneParent::Initialized(arg, std::move(baseScene));
        received = arg;
        ++initializedCount;
    }
    void SubSceneClose() override { ++closeRequests; }
    std::shared_ptr<SubSceneArg> received;
    int initializedCount = 0;
    int closeRequests = 0;
};

class OtherSubscene : public RecordingSubscene {};

class BaseSceneFixture : public CommonDialogTest {
protected:
    using Store = host::android::FakePlayStore;

    void SetUp() override {
        CommonDialogTest::SetUp();
        host::android::Device::ResetForTests();
        Pallex::Billing::GoogleInAppBilling::ClearEventsForTests();
        Pallex::Billing::BillingService::ResetForTests();
        Pallex::Billing::Config::FillDefault();
        Pallex::MainThreadDispatcher::Initialize();
        host::Application::SetPlatform(host::RuntimePlatform::Android);
        BillingManager::ResetForTests();
        BaseScene::ResetForTests();
        DecoDataRepository::ResetForTests();
        Store::AddProduct({"gems_100", "inapp", "¥120", 120000000, "JPY", "100 Gems", "A pouch of gems",
                           std::nullopt, std::nullopt});
        WameloMasterData::Init(Messages(), true);
    }
    void TearDown() override {
        host::android::Device::WaitIdle();
        Pallex::Billing::BillingService::ResetForTests();
        host::android::Device::WaitIdle();
        Pallex::Billing::GoogleInAppBilling::ClearEventsForTests();
        BillingManager::ResetForTests();
        BaseScene::ResetForTests();
        DecoDataRepository::ResetForTests();
        catalog.reset();
        if (server) {
            APIServer::ResetForTests();
            devserver::ClearClientPointing();
            server.reset();
            host::Settings::ResetForTests();
            std::error_code ignored;
            std::filesystem::remove_all(serverRoot, ignored);
        }
        CommonDialogTest::TearDown();
    }

    // The local game server in this process with a new player signed in, for what the home
    // asks of the server when it is entered.
    void UseLocalServer() {
        char pattern[] = "/tmp/wamelo-basescene-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        serverRoot = pattern;
        devserver::DevServerOptions options;
        options.DataDir = serverRoot / "devserver";
        options.Log = [](const std::string&) {};
        server = std::make_unique<devserver::DevServer>(options);
        server->Start();
        devserver::PointClientAt(*server);
        APIServer::Init(APIServer::WameloServerID::UserDefined, server->BaseUrl());
        auto login = APIServer::Login(true, true);
        ASSERT_TRUE(StepUntilAnswered([&] { return login.IsCompleted(); }));
        ASSERT_FALSE(login.IsFaulted());
        ASSERT_EQ(login.Result(), 1);
    }
    // Frames until the condition holds or 20 s of real time have gone: the server answers on
    // its own threads.
    template <class Condition>
    static bool StepUntilAnswered(Condition condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition() && std::chrono::steady_clock::now() < deadline) Step();
        return condition();
    }

    static WameloMasterData::MessageTable Messages() {
        auto texts = Texts();
        for (int id : {1027, 1028, 10010, 10014, 10125, 10126, 10190, 10203})
            texts[id] = "Message " + std::to_string(id);
        return texts;
    }

    // The catalog: the home under the base scene's address, another sub-scene, and a
    // template without a sub-scene component.
    void UseSubsceneCatalog() {
        auto with = [](const char* name, auto add) {
            return [name, add](const host::Ref<host::GameObject>& parent) {
                auto object = host::GameObject::Create(name);
                object->SetParent(parent);
                add(object);
                return object;
            };
        };
        catalog = std::make_unique<DialogCatalog>(
            std::map<std::string, DialogCatalog::Builder>{
                {BaseScene::HomeSubsceneAddress,
                 with("Home", [](auto& o) { o->template AddComponent<RecordingSubscene>(); })},
                {"Subscene/Other", with("Other", [](auto& o) { o->template AddComponent<OtherSubscene>(); })},
                {"Subscene/Plain", with("Plain", [](auto&) {})},
            },
            "");
    }

    // A base scene as its layout has it, initialised with the argument.
    host::Ref<BaseScene> MakeBaseScene(std::shared_ptr<SceneParent::SceneArg> arg) {
        auto object = host::GameObject::Create("BaseScene");
        auto base = object->AddComponent<BaseScene>();
        base->_placeHolder =
            host::RectTransform::Of(host::CreateAt(object, "PlaceHolder", host::Rect(0, 0, 10, 10)));
        base->_homeBGparent = host::CreateAt(object, "HomeBG", host::Rect(0, 0, 10, 10));
        base->Initialized(std::move(arg));
        return base;
    }

    static std::shared_ptr<BaseScene::BasesceneArg> HomeArg(bool tv = true, bool menu = true) {
        return std::make_shared<BaseScene::BasesceneArg>(tv, menu, true);
    }

    // Lets the Android half answer, then runs a frame.
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            host::android::Device::WaitIdle();
            Frame();
        }
    }
    template <class Condition>
    static int StepUntil(Condition condition, int limit = 300) {
        int frames = 0;
        while (!condition() && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }

    static host::Ref<RecordingSubscene> Home(const host::Ref<BaseScene>& base) {
        return base->CurrentSubScene().As<RecordingSubscene>();
    }
    // The title of the top common dialog; empty when the top is none.
    static std::string TopTitle() {
        auto top = DialogManager::TopDialog().As<CommonDialog>();
        return top && top->_head ? top->_head->text() : std::string();
    }

    std::unique_ptr<DialogCatalog> catalog;
    std::filesystem::path serverRoot;
    std::unique_ptr<devserver::DevServer> server;
};

}  // namespace Wamelo::testing
