// The characters of the home room. Once the room's decoration is in and the home's journey
// check has run, it lays the small animals out in their slots with their reward buttons,
// shows the food at home, keeps the animals and the gourmet visitor up to date about once a
// second and shows every frame either the main pair (at home) or the ghost (away). It steps
// the animation of every character view of its room once per frame, after its own step (a
// loop here costs the frame far less than an engine call per view). It also claims the
// characters' rewards. The journey reaches the live manager through Instance to
// redraw the pair after a homecoming and to start the visitor's present flight. Main thread
// only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/api/model/user/UserRecords.h"
#include "game/home/room/BonusMoveAnime.h"
#include "game/home/room/HomeCharaView.h"
#include "game/home/room/HomeGourmetController.h"
#include "game/home/room/HomeTobimoMofuriController.h"
#include "game/home/room/MiniCharacterButton.h"
#include "host/engine/Component.h"
#include "host/engine/Ref.h"
#include "host/tasks/Task.h"

namespace Wamelo {

class CharacterManager : public host::Component {
public:
    static constexpr float ANIMAL_UPDATE_SPAN = 1.0f;
    static constexpr std::int32_t ANIMAL_TYPE_NORMAL = 1;
    static constexpr std::int32_t GOURMET_BONUS_TYPE = 2;

    // Set in the template: one slot view and one reward button per slot, index = slot - 1.
    host::Ref<HomeTobimoMofuriController> homeTobimoMofuriController;
    host::Ref<HomeGourmetController> homeGourmetController;
    std::vector<host::Ref<HomeAnimalCharaView>> m_smallCharaList;
    std::vector<host::Ref<MiniCharacterButton>> m_smallCharaButtonList;
    host::Ref<BonusMoveAnime> m_mile;

    // The last pair decision: -1 undecided, 1 the pair shown, 0 the ghost.
    std::int32_t atHome = -1;
    float _animalUpdateTime = 0;
    bool m_isInitialized = false;

    // The manager created last; missing once it is gone.
    static const host::Ref<CharacterManager>& Instance() { return instance_; }

    void OnWake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    host::Task<void> Initialized();
    // Claims a small animal's (ANIMAL_TYPE_NORMAL, its slot) or the visitor's
    // (GOURMET_BONUS_TYPE, 0) reward.
    host::Task<void> AcceptCharacterReward(std::int32_t type, std::int32_t slot_no);
    void ClickBonus(std::int32_t slot_no);
    void AcceptGourmetBonus();
    // The visitor's present flight, after the gourmet bonus dialog's OK.
    void StartGourmetBonus();
    // Draws the pair's animation and place anew where they were forgotten.
    void PositionChange();
    // Shows the pair or the ghost as the journey state asks; nothing when that is shown.
    host::Task<void> ManageTobimoMofuri();
    // Lays the slots out from the records; slots without a record keep their state.
    void MiniAnimalUpdate(const std::vector<std::shared_ptr<OpenApi::Model::UserAnimal>>& list);

    // Switches of pair and ghost started so far (a steady room starts none).
    std::uint64_t SwitchesStarted() const { return switchesStarted_; }

    static void ResetForTests() { instance_.Reset(); }

private:
    host::Task<void> StartUp();
    // The pair decision the journey state asks for, 1 or 0.
    static std::int32_t WantedAtHome();
    void Refresh();

    static inline host::Ref<CharacterManager> instance_;
    std::uint64_t switchesStarted_ = 0;
    // The character views of the room (those under this object), found at the start.
    std::vector<host::Ref<HomeCharaView>> views_;
};

}  // namespace Wamelo
