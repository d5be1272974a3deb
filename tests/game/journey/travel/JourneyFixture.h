// A returning player's home against the local server: the journey's templates and the sample
// catalog, the go button, the countdown, the animation parent and the journey controller, on
// the manual clock. Every journey message reads "m" and its id.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/api/model/records/Json.h"
#include "game/app/scenes/BaseScene.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/items/ItemTemplates.h"
#include "game/journey/travel/GotoTravelButtonView.h"
#include "game/journey/travel/TravelAnimations.h"
#include "game/journey/travel/TravelController.h"
#include "game/journey/travel/TravelTemplates.h"
#include "game/journey/travel/TravelTimeManager.h"
#include "game/journey/travel/TutorialManager.h"
#include "game/session/data/APIItemManager.h"
#include "host/engine/Clock.h"
#include "host/ui/RectTransform.h"
#include "tests/devserver/HubDialogFixture.h"
#include "tests/game/support/SampleCatalog.h"

namespace devtest {

using Wamelo::GotoTravelButtonView;
using Wamelo::TravelController;
using Wamelo::TravelState;
using Wamelo::TravelTimeManager;
using Status = TravelTimeManager::Status;

class JourneyFixture : public HubDialogFixture {
protected:
    void SetUp() override {
        HubDialogFixture::SetUp();
        host::Clock::UseManual(1767225600);  // 2026-01-01, winter
        ResetJourney();
        Wamelo::WameloMasterData::Init(JourneyTexts(), true);
        Wamelo::RegisterTravelTemplates();
        Wamelo::RegisterItemTemplates();
        Wamelo::testing::UseSampleCatalog(*server_);
        server_->Control().SetJourneySeconds(600);
        ASSERT_TRUE(LoginAsPlayer());
        Wamelo::TutorialManager::SetIsEndTutorial(true);

        auto canvas = DialogManager::Root()->gameObject().Parent();
        animParent = host::GameObject::Create("AnimParent");
        animParent->SetParent(canvas);
        animParent->AddComponent<host::RectTransform>()->Stretch();
        auto go = host::GameObject::Create("GotoTravelButton");
        go->SetParent(canvas);
        go->AddComponent<host::RectTransform>();
        button = go->AddComponent<GotoTravelButtonView>();
        Wamelo::BuildGotoTravelButton(*button, go);
        countdown = host::GameObject::Create("Home")->AddComponent<TravelTimeManager>();
        controller = std::make_shared<TravelController>();
        host::Engine::Instance().Run(1);
    }
    void TearDown() override {
        controller.reset();
        ResetJourney();
        HubDialogFixture::TearDown();
    }

    static void ResetJourney() {
        TravelTimeManager::ResetForTests();
        TravelController::ResetForTests();
        GotoTravelButtonView::ResetForTests();
        Wamelo::TravelResultAnim::isAnimEnd = false;
        Wamelo::BaseScene::_isOnClick = false;
        Wamelo::APIItemManager::ResetForTests();
    }

    static Wamelo::WameloMasterData::MessageTable JourneyTexts() {
        auto table = Texts();
        for (int id : {1001, 1024, 10124, 10246, 10252, 10264, 10265, 10266, 10267, 10268, 10269, 10270, 10271,
                       10272, 10273, 10274, 10275, 10276, 10277, 10278, 10279, 10281, 10282, 10283, 10284, 10285,
                       10286})
            table.emplace(id, "m" + std::to_string(id));
        return table;
    }

    // The title's login: the session and the player's data in the hub and the client copy.
    bool LoginAsPlayer() {
        auto answer = LoginWith(NewPlayer());
        if (!answer || answer->ResultCode() != 1) return false;
        playerId = answer->PlayerId().value_or("");
        APIServer::SetUserDataSet(answer->UserDataSet());
        Wamelo::APIItemManager::SetUserdataInit();
        return true;
    }

    // The home entry's journey steps the tests need: the home status seeds the countdown and
    // the controller binds the button.
    int EnterHome() {
        const int status = Value(APIServer::HomeStatus());
        const std::weak_ptr<TravelController> weak = controller;
        countdown->InitialCheckZell(status, [weak] {
            if (auto c = weak.lock()) c->Homecoming();
        });
        controller->Init(button, animParent, countdown);
        return status;
    }

    int Requests(const std::string& path) const {
        int n = 0;
        for (const auto& r : server_->Control().Requests())
            if (r.Path == path) ++n;
        return n;
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) host::Engine::Instance().RunFrame();
    }

    template <class T>
    static host::Ref<T> Find() {
        return host::GameObject::FindObjectOfType<T>();
    }

    // The server's journey row as the home status reports it.
    std::int64_t Comeback() const {
        const auto& set = APIServer::UserDataSet();
        return set && set->UserZell() && !set->UserZell()->empty() ? set->UserZell()->front()->ComebackTime() : 0;
    }

    host::Ref<host::GameObject> animParent;
    host::Ref<GotoTravelButtonView> button;
    host::Ref<TravelTimeManager> countdown;
    std::shared_ptr<TravelController> controller;
    // The logged-in player's id on the server.
    std::string playerId;
};

}  // namespace devtest
