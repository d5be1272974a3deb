// A returning player's home room with its characters against the local server: the sample
// master data and catalog, the room's decoration presets, the characters as the home's
// template builds them and the header their mile icons fly to, on the manual clock. The room
// starts when the test says so.
#pragma once

#include <memory>
#include <string>

#include "devserver/sample/SampleMasterData.h"
#include "game/home/editor/DecoPresetManager.h"
#include "game/home/room/BonusMoveAnimData.h"
#include "game/home/room/CharacterManager.h"
#include "game/home/room/HomeCharacterTemplate.h"
#include "game/home/room/HomeGourmetController.h"
#include "host/ui/EventSystem.h"
#include "tests/game/journey/travel/JourneyFixture.h"

namespace devtest {

using Wamelo::CharacterManager;
using Wamelo::HomeAnimalCharaView;
using Wamelo::HomeGourmetController;
using Wamelo::MiniCharacterButton;
namespace M = Wamelo::OpenApi::Model;

class CharacterRoomFixture : public JourneyFixture {
protected:
    void SetUp() override {
        JourneyFixture::SetUp();
        ResetCharacters();
        Wamelo::WameloMasterData::Init(
            std::make_shared<M::MasterData>(devserver::sample::BuildMasterData(1)));
        const auto login = LoginWith(NewPlayer());
        ASSERT_TRUE(login && login->PlayerId());
        player = *login->PlayerId();
        APIServer::SetUserDataSet(login->UserDataSet());
        Wamelo::APIItemManager::SetUserdataInit();
        auto canvas = DialogManager::Root()->gameObject().Parent();
        header = host::GameObject::Create("Header");
        header->SetParent(canvas);
        host::RectTransform::Of(header)->Stretch();
        Wamelo::BonusMoveAnimData::SetHeaderParent(host::RectTransform::Of(header));
    }
    void TearDown() override {
        if (room) host::DestroyImmediate(room);
        ResetCharacters();
        Wamelo::BonusMoveAnimData::SetHeaderParent({});
        JourneyFixture::TearDown();
    }
    static void ResetCharacters() {
        CharacterManager::ResetForTests();
        HomeGourmetController::ResetForTests();
    }

    // The room with its characters; its presets report their load complete when decorated.
    void BuildRoom(bool decorated = true) {
        room = host::GameObject::Create("Room");
        room->SetParent(DialogManager::Root()->gameObject().Parent());
        host::RectTransform::Of(room)->Stretch();
        presets = room->AddComponent<Wamelo::DecoPresetManager>();
        presets->m_isInitComplate = decorated;
        manager = Wamelo::BuildHomeCharacters(room);
    }
    // The room built and started on the home status, the frames run until the characters are
    // laid out and every picture asked for is in.
    void StartRoom() {
        BuildRoom();
        EnterHome();
        ASSERT_TRUE(RunFramesUntil([&] { return manager->m_isInitialized; }));
        Settle();
    }
    // Frames until no character view is loading.
    void Settle() {
        ASSERT_TRUE(RunFramesUntil([&] { return !AnyLoading(); }));
    }
    bool AnyLoading() const {
        for (const auto& view : host::GameObject::FindObjectsOfType<Wamelo::HomeCharaView>(true))
            if (view->status == Wamelo::HomeCharaView::Status::Loading) return true;
        return false;
    }
    // The next frame refreshes the animals and the visitor (also on a held clock).
    void Refresh() {
        manager->_animalUpdateTime = 2 * CharacterManager::ANIMAL_UPDATE_SPAN;
        host::Engine::Instance().RunFrame();
        Settle();
    }

    HomeAnimalCharaView& Slot(int slot) const {
        return *manager->m_smallCharaList.at(static_cast<std::size_t>(slot - 1));
    }
    MiniCharacterButton& SlotButton(int slot) const {
        return *manager->m_smallCharaButtonList.at(static_cast<std::size_t>(slot - 1));
    }
    static bool Shown(const MiniCharacterButton& button) {
        return button.gameObject().ActiveInHierarchy() && button.m_button->interactable() &&
               button.m_particle->ActiveSelf();
    }
    // A tap on the button as the event system delivers it: nothing unless it can act.
    static void Tap(host::Button& button) {
        host::PointerEventData tap;
        tap.position = host::RectTransform::Of(button.gameObject())->position();
        button.OnPointerClick(tap);
    }

    // The client copy's record of a slot, replaced.
    static void PutSlot(int slot, int character, bool reward) {
        for (auto& row : *Wamelo::APIItemManager::UserData()->UserAnimal())
            if (row->Slot() == slot) row = std::make_shared<M::UserAnimal>(slot, character, reward);
    }

    std::string player;
    host::Ref<host::GameObject> header;
    host::Ref<host::GameObject> room;
    host::Ref<Wamelo::DecoPresetManager> presets;
    host::Ref<CharacterManager> manager;
};

}  // namespace devtest
