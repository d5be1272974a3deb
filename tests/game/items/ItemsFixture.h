// The item screens against the local server: a signed-in player whose data set is the client's
// copy, the server's sample catalog (cell template, item icons, dialogs) and its English master
// data, the loading overlay, the one-action guard free, and an empty room whose placed
// accessories a test adds.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "devserver/sample/SampleMasterData.h"
#include "game/api/model/records/Json.h"
#include "game/app/scenes/BaseScene.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/home/editor/MiniInteriorManager.h"
#include "game/items/ItemPanel.h"
#include "game/journey/travel/TutorialManager.h"
#include "game/session/data/APIHelper.h"
#include "game/session/data/APIItemManager.h"
#include "host/assets/Addressables.h"
#include "tests/devserver/HubDialogFixture.h"
#include "tests/game/support/ModelRows.h"
#include "tests/game/support/SampleCatalog.h"

namespace devtest {

class ItemsFixture : public HubDialogFixture {
protected:
    using Category = Wamelo::APIHelper::ItemCategory;

    void SetUp() override {
        HubDialogFixture::SetUp();
        Wamelo::testing::UseSampleCatalog(*server_);
        UseLanguage(Locale::EN);
        master = std::make_shared<Model::MasterData>(devserver::sample::BuildMasterData(2));
        Wamelo::WameloMasterData::Init(master);
        Wamelo::APIHelper::IniDictionaries();
        Wamelo::TutorialManager::SetIsEndTutorial(true);
        Wamelo::BaseScene::_isOnClick = false;
        Wamelo::MiniInteriorManager::miniInteriorList.clear();
        Wamelo::APIItemManager::ResetForTests();
        const auto login = LoginWith(NewPlayer());
        ASSERT_TRUE(login && login->ResultCode() == 1);
        player = login->PlayerId().value_or("");
        APIServer::SetUserDataSet(login->UserDataSet());
        Wamelo::APIItemManager::SetUserdataInit();
        overlay = Wamelo::LoadingScreen::Instance();
        parent = host::GameObject::Create("Cells");
        parent->AddComponent<host::RectTransform>();
        server_->Control().ClearRequests();
    }
    void TearDown() override {
        // Icons still on their way finish first: their loads end only once they arrive.
        RunFramesUntil([] {
            for (const auto& cell : host::GameObject::FindObjectsOfType<Wamelo::ItemPanel>(true))
                if (cell && !cell->IsLoaded()) return false;
            return true;
        });
        Wamelo::MiniInteriorManager::miniInteriorList.clear();
        Wamelo::BaseScene::_isOnClick = false;
        Wamelo::APIItemManager::ResetForTests();
        HubDialogFixture::TearDown();
    }

    // Copies of accessories standing in the room.
    void Place(std::initializer_list<int> ids) {
        for (int id : ids) {
            auto placed = host::GameObject::Create("Placed")->AddComponent<Wamelo::MiniInteriorController>();
            placed->miniInteriorId = id;
            Wamelo::MiniInteriorManager::miniInteriorList.push_back(placed);
        }
    }

    template <class R>
    static auto Rows(std::initializer_list<R> rows) {
        return Wamelo::testing::Rows(rows);
    }
    // The client's copy, without asking the server.
    static Model::UserDataSet& Copy() { return *Wamelo::APIItemManager::UserData(); }

    // The player's items on the server and in the client's copy alike: accessories and
    // furniture as (id, quantity), then the copy read back from the server.
    void Grant(const std::vector<std::pair<int, int>>& accessories,
               const std::vector<std::pair<int, int>>& furniture = {}) {
        server_->Control().GrantRoomItems(player, furniture, accessories);
        Reload();
    }
    // The client's copy replaced by what the server now holds.
    void Reload() {
        auto set = std::make_shared<Model::UserDataSet>(
            Wamelo::Json::Read<Model::UserDataSet>(server_->Control().PlayerData(player)));
        APIServer::SetUserDataSet(set);
        Wamelo::APIItemManager::SetUserdataInit();
    }
    // The server's own copy of the player's data.
    Model::UserDataSet Server() {
        return Wamelo::Json::Read<Model::UserDataSet>(server_->Control().PlayerData(player));
    }

    static std::string IconKey(const char* category, int id) {
        return std::string("Sprites/Icon/") + category + "/" + std::to_string(id);
    }

    std::shared_ptr<Model::MasterData> master;
    std::string player;
    host::Ref<Wamelo::LoadingScreen> overlay;
    host::Ref<host::GameObject> parent;
};

}  // namespace devtest
