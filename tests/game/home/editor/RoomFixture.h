// A room as the program builds it (the editor's or the home's), with the local game server's
// sample master data, pictures and templates, and a player who owns what a new account owns.
// Frames are driven explicitly; loads come from the server on other threads.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "devserver/DevServer.h"
#include "devserver/Furniture.h"
#include "devserver/sample/SampleMasterData.h"
#include "game/api/model/records/Json.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/home/editor/AccessoryTemplates.h"
#include "game/home/editor/DecoDataRepository.h"
#include "game/home/editor/DecoPresetManager.h"
#include "game/home/editor/FurnitureManager.h"
#include "game/home/editor/GridManager.h"
#include "game/home/editor/HomeDecoEditData.h"
#include "game/home/editor/HomeDecoRoom.h"
#include "game/home/editor/HomeDecoSubScene.h"
#include "game/home/editor/MiniInteriorManager.h"
#include "game/items/ItemTemplates.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIItemManager.h"
#include "host/assets/Addressables.h"
#include "host/engine/Application.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/engine/Log.h"
#include "host/input/Input.h"
#include "host/prefs/Preferences.h"
#include "host/screen/Screen.h"
#include "host/settings/Settings.h"
#include "host/tasks/WorkerPool.h"
#include "host/ui/Canvas.h"
#include "host/ui/EventSystem.h"
#include "tests/game/support/LocalGameServer.h"
#include "tests/game/support/SampleCatalog.h"

namespace Wamelo::testing {

// SetUp prepares the server, the catalogue, the owned items and the canvas but opens no room. A
// test can therefore call Store or Own first and then Open. Until Open has set room it is empty,
// and Presets, Slots, Picture and Shown must not be used.
class RoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        host::Screen::SetResolution(1080, 1920);
        host::EventSystem::Ensure();
        server = std::make_unique<LocalGameServer>();
        // The client's data path lies inside the server's own directory, so the server has to be
        // constructed before this line.
        host::Application::SetPersistentDataPath((server->Dir() / "client").string());
        RegisterAccessoryTemplates();
        RegisterItemTemplates();
        UseSampleCatalog(server->Server());
        WameloMasterData::Init(std::make_shared<OpenApi::Model::MasterData>(devserver::sample::BuildMasterData(1)));
        auto owned = std::make_shared<OpenApi::Model::UserDataSet>();
        devserver::AddStartingRoom(*owned);
        Own(owned);
        canvas = host::GameObject::Create("Canvas");
        canvas->AddComponent<host::Canvas>();
        host::RectTransform::Of(canvas)->SetSizeDelta({1080, 1920});
    }
    void TearDown() override {
        // The test's room reference goes first, then the static state, and the server last, so
        // that it still exists while the engine and the loaders are reset.
        room.Reset();
        Reset();
        server.reset();
    }
    // Clears the static state that outlives a test object. It runs at both ends of a test, so what
    // an earlier test in the same process left behind does not reach SetUp.
    static void Reset() {
        host::Engine::ResetForTests();
        ResourceLoader::ResetForTests();
        host::Addressables::ResetForTests();
        host::Input::ResetForTests();
        host::Screen::ResetForTests();
        host::Log::ResetForTests();
        host::Clock::ResetForTests();
        host::Settings::ResetForTests();
        host::Preferences::ResetForTests();
        host::Application::ResetForTests();
        SaveDataManager::ResetForTests();
        DecoDataRepository::ResetForTests();
        DecoPresetManager::ResetForTests();
        MiniInteriorManager::ResetForTests();
        HomeDecoEditData::Initialized();
        BaseSceneHeader::ResetForTests();
        APIItemManager::ResetForTests();
        APIServer::ResetForTests();
        WameloMasterData::ResetForTests();
    }
    static void Own(std::shared_ptr<OpenApi::Model::UserDataSet> set) {
        APIServer::SetUserDataSet(std::move(set));
        APIItemManager::SetUserdataInit();
    }
    // Writes straight to the save slot, past DecoPresetManager. Call it before Open: a record that
    // is already in memory is kept, and the stored one is not read again.
    static void Store(const HomeDecoData& record) {
        SaveDataManager::SaveRecordBytes(SaveDataManager::SaveId::CLS_HOME_DECO_DATA, record.Encode());
    }

    // Frames until `done` holds (the server answers on other threads).
    template <class F>
    static bool FramesUntil(F done, int limit = 3000) {
        // The condition is tested before each frame and once more at the end, so it must bear
        // being called again after it has held. WaitIdle lets the worker jobs finish before the
        // frame runs. With a limit of 1, one frame runs and the final test decides; running out of
        // frames gives false.
        for (int i = 0; i < limit && !done(); ++i) {
            host::WorkerPool::WaitIdle();
            host::Engine::Instance().Run(1);
        }
        return done();
    }
    static void Frames(int n) { host::Engine::Instance().Run(n); }

    // The editor's room (or the home's) from its template, restored.
    void Open(bool isHomeBG = false) {
        if (isHomeBG) {
            auto object = host::GameObject::Create("RoomBackground");
            object->SetParent(canvas);
            host::RectTransform::Of(object)->Stretch();
            // Inactive while the component is added, so m_isHomeBG is already true when the object
            // is switched on.
            object->SetActive(false);
            object->AddComponent<HomeDecoRoom>()->m_isHomeBG = true;
            object->SetActive(true);
            room = object->GetComponent<HomeDecoSubScene>();
        } else {
            auto made = host::Addressables::InstantiateAsync(HomeDecoRoom::EditorAddress, canvas);
            // A failed ASSERT leaves only Open, not the calling test, which then goes on with room
            // unset.
            ASSERT_TRUE(FramesUntil([&] { return made.IsDone(); }));
            room = made.Result()->GetComponent<HomeDecoSubScene>();
        }
        ASSERT_TRUE(room);
        // The View state alone does not say that the pictures have arrived, so the wait also asks
        // Shown.
        ASSERT_TRUE(FramesUntil([&] { return room->CurrentState() == HomeDecoSubScene::DecoState::View && Shown(); }));
    }
    // Every slot shows the record's piece (the restore has gone past the furniture).
    bool Shown() const {
        const auto record = DecoPresetManager::Record();
        if (!record) return false;
        // Only slots with an entry in the record are compared. An entry of 10010 expects the
        // sprite Sprites/House/Furniture/10010, and one slot showing something else makes the
        // answer false.
        for (const auto& [type, id] : *record->decoData->furniturePresetData)
            if (Picture(type) != "Sprites/House/Furniture/" + std::to_string(id)) return false;
        return true;
    }
    DecoPresetManager& Presets() const { return *room->m_decoPresetMngr; }
    FurnitureManager& Slots() const { return *room->m_furnitureMngr; }
    static GridManager& Grid() { return *GridManager::instance; }
    // A missing slot, image or sprite gives an empty string, which equals no furniture path, so
    // Shown takes the slot as not loaded yet.
    std::string Picture(FurnitureType type) const {
        const auto slot = Slots().GetFurniture(type);
        const auto sprite = slot && slot->m_image ? slot->m_image->sprite() : nullptr;
        return sprite ? sprite->name() : std::string();
    }
    static std::vector<std::string> Lines(host::LogLevel level) { return host::Log::Capture(level); }

    std::unique_ptr<LocalGameServer> server;
    host::Ref<host::GameObject> canvas;
    host::Ref<HomeDecoSubScene> room;
};

}  // namespace Wamelo::testing
