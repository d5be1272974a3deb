/*
 * Runs the home room's characters from the user data and the journey state. Start collects the
 * views and launches a task that waits for the decoration and the journey check, then lays
 * everything out and sets m_isInitialized. From then on Update compares the records with what the
 * views show about once a second, and the journey state with atHome every frame, and starts work
 * only on a difference. Reward taps go through AcceptCharacterReward, which updates the user data;
 * a later refresh brings the slots in line with it.
 */
#include "game/home/room/CharacterManager.h"

#include <string>

#include "framework/core/Logger.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/home/editor/DecoPresetManager.h"
#include "game/items/GourmetBonusDialog.h"
#include "game/journey/travel/TravelController.h"
#include "game/journey/travel/TravelTimeManager.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIItemManager.h"
#include "host/core/Errors.h"
#include "host/engine/Clock.h"
#include "host/engine/GameObject.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

namespace M = OpenApi::Model;

namespace {

bool RoomDecorated() {
    // Searched anew on each poll, since the preset manager may not exist yet when the waiting
    // begins.
    const host::Ref<DecoPresetManager> presets = host::GameObject::FindObjectOfType<DecoPresetManager>();
    return presets && presets->m_isInitComplate;
}

bool JourneyChecked() { return TravelTimeManager::TravelStatus != TravelTimeManager::Status::Unknown; }

const std::vector<std::shared_ptr<M::UserAnimal>>* Animals() {
    const auto& data = APIItemManager::UserData();
    return data && data->UserAnimal() ? data->UserAnimal().get() : nullptr;
}

// Gives the first record only, or null when there is no user data or the list is empty.
std::shared_ptr<M::UserFoodAnimal> FoodAnimal() {
    const auto& data = APIItemManager::UserData();
    if (!data || !data->UserFoodAnimal() || data->UserFoodAnimal()->empty()) return nullptr;
    return data->UserFoodAnimal()->front();
}

}  // namespace

void CharacterManager::OnWake() { instance_ = host::Ref<CharacterManager>(this); }

void CharacterManager::Start() {
    // Inactive views are included, because a slot may be hidden now and filled later. The list is
    // not rebuilt, so a view added under this object afterwards would not be animated.
    views_ = gameObject().GetComponentsInChildren<HomeCharaView>(true);
    host::Forget(StartUp());
}

host::Task<void> CharacterManager::StartUp() {
    const host::Ref<CharacterManager> self(this);
    try {
        auto ready = host::WaitUntilAsync([] { return RoomDecorated() && JourneyChecked(); }, DestroyToken());
        co_await ready;
    } catch (const host::OperationCanceledException&) {
        co_return;
    }
    // The wait can outlast this object; the reference tells whether it still exists before a
    // member is touched.
    if (!self) co_return;
    auto initializing = Initialized();
    co_await initializing;
}

host::Task<void> CharacterManager::Initialized() {
    const host::Ref<CharacterManager> self(this);
    _animalUpdateTime = 0;
    for (const auto& button : m_smallCharaButtonList)
        if (MiniCharacterButton* b = button.Get()) b->SetMile(m_mile);
    if (HomeGourmetController* gourmet = homeGourmetController.Get()) gourmet->Initialize();
    if (const auto* animals = Animals()) MiniAnimalUpdate(*animals);
    if (JourneyChecked()) {
        // Neither 0 nor 1 equals -1, so the call below is certain to start a switch, whatever was
        // shown before.
        atHome = -1;
        auto managing = ManageTobimoMofuri();
        co_await managing;
        if (!self) co_return;
    }
    // Set last, so that Update starts neither a refresh nor a pair switch while the first layout
    // is still running.
    m_isInitialized = true;
}

std::int32_t CharacterManager::WantedAtHome() {
    return TravelController::TravelState() == TravelState::Athome ? 1 : 0;
}

void CharacterManager::Update() {
    if (m_isInitialized) {
        _animalUpdateTime += static_cast<float>(host::Clock::DeltaTime());
        // The time over the span is dropped, not carried on. With frames of 0.4 s the sum goes
        // 0.4, 0.8, 1.2, so the refresh comes on the third frame and counting restarts at 0.
        if (_animalUpdateTime > ANIMAL_UPDATE_SPAN) {
            _animalUpdateTime = 0;
            Refresh();
        }
        // Checked here without a task: a switch starts only when the journey state changed.
        if (WantedAtHome() != atHome) host::Forget(ManageTobimoMofuri());
    }
    // After the step above, as each view's own call came after it: what the step changed in
    // a view shows in this frame's step of that view.
    const float frameTime = static_cast<float>(host::Clock::DeltaTime());
    for (const auto& ref : views_) {
        HomeCharaView* view = ref.Get();
        if (view && view->IsActiveAndEnabled()) view->AnimateFrame(frameTime);
    }
}

// Looks for the first slot whose reward flag or character differs from its view, then lays out the
// whole list once and stops looking. The visitor is updated separately, and only while it is
// active.
void CharacterManager::Refresh() {
    if (const auto* animals = Animals()) {
        for (const auto& record : *animals) {
            if (!record) continue;
            // Slots count from 1: slot 1 is index 0, and slot 0 gives -1 and is skipped. The
            // 64-bit type keeps the subtraction from overflowing for the smallest 32-bit slot.
            const std::int64_t index = static_cast<std::int64_t>(record->Slot()) - 1;
            if (index < 0 || index >= static_cast<std::int64_t>(m_smallCharaList.size())) continue;
            const HomeAnimalCharaView* view = m_smallCharaList[static_cast<std::size_t>(index)].Get();
            if (!view) continue;
            if (view->enableReward != record->EnableReward() || view->characterId != record->CharacterId()) {
                MiniAnimalUpdate(*animals);
                break;
            }
        }
    }
    HomeGourmetController* gourmet = homeGourmetController.Get();
    if (gourmet && gourmet->IsActiveGourmet()) gourmet->GourmetUpdate(FoodAnimal());
}

// atHome holds the decision, not its completion: it changes before the switch is awaited and stays
// changed even without a pair controller. If the journey state changes during the wait, the next
// Update starts another switch.
host::Task<void> CharacterManager::ManageTobimoMofuri() {
    const std::int32_t wanted = WantedAtHome();
    if (wanted == atHome) co_return;
    // Taken before the switch, so that the next frames do not start the same switch again.
    atHome = wanted;
    ++switchesStarted_;
    const host::Ref<HomeTobimoMofuriController> pair = homeTobimoMofuriController;
    if (!pair) co_return;
    auto switching = pair->SwitchCharacter(wanted);
    co_await switching;
}

void CharacterManager::MiniAnimalUpdate(const std::vector<std::shared_ptr<M::UserAnimal>>& list) {
    for (const auto& record : list) {
        if (!record) continue;
        const std::int32_t slot = record->Slot();
        const std::int64_t index = static_cast<std::int64_t>(slot) - 1;
        if (index < 0 || index >= static_cast<std::int64_t>(m_smallCharaList.size()) ||
            index >= static_cast<std::int64_t>(m_smallCharaButtonList.size())) {
            Pallex::Logger::Get<CharacterManager>().Warn("MiniAnimalUpdate: no view for slot " +
                                                         std::to_string(slot));
            continue;
        }
        HomeAnimalCharaView* view = m_smallCharaList[static_cast<std::size_t>(index)].Get();
        MiniCharacterButton* button = m_smallCharaButtonList[static_cast<std::size_t>(index)].Get();
        if (!view || !button) continue;
        // These two fields are what Refresh compares with the records, so they must be written
        // here, or every refresh would lay the slots out again.
        view->enableReward = record->EnableReward();
        view->characterId = record->CharacterId();
        if (record->CharacterId() != 0) {
            view->active = true;
            // The engine calls Start only on an active object, and the view's loading waits for
            // Start, so a slot that was hidden from the beginning has to be activated.
            view->gameObject().SetActive(true);
            view->StartAnimation(record->CharacterId());
        } else {
            view->active = false;
            // An animal that left gives its frames back.
            view->StartAnimation(0);
            view->gameObject().SetActive(false);
        }
        // The button is an object of its own, so it is moved onto its animal at each layout.
        host::RectTransform::Of(button->gameObject())
            ->SetPosition(host::RectTransform::Of(view->gameObject())->position());
        button->gameObject().SetActive(record->EnableReward());
        if (record->EnableReward()) {
            const host::Ref<CharacterManager> self(this);
            // The listener keeps the slot number, counted from 1, and not the list index, as the
            // claim is made by slot.
            button->AddListener([self, slot] {
                if (CharacterManager* manager = self.Get()) manager->ClickBonus(slot);
            });
        } else {
            button->RemoveListener();
        }
    }
}

// Claims the reward and goes on only when the result is 1; any other result leaves the user data
// alone. A small animal's claim ends after the data update, while the visitor's also opens a
// dialog with the first reward. No member of this object is used after the first wait, so the
// claim can finish after the room has gone.
host::Task<void> CharacterManager::AcceptCharacterReward(std::int32_t type, std::int32_t slot_no) {
    SoundManager::PlaySe(SoundManager::WameloSE::DialogOpen);
    auto claim = APIServer::HomeAcceptCharacterReward(type, slot_no);
    const std::int32_t result = co_await claim;
    if (result != 1) co_return;
    APIItemManager::UpdateUserData();
    if (type != GOURMET_BONUS_TYPE) co_return;
    // The rewards as this answer left them: another answer may replace the list while the
    // dialog loads.
    const auto rewards = APIServer::RewardItems;
    auto creating = DialogManager::Create<GourmetBonusDialog>();
    const host::Ref<GourmetBonusDialog> dialog = co_await creating;
    if (!dialog || !rewards || rewards->empty() || !rewards->front()) co_return;
    // This reference stays valid because the local copy of the list pointer holds the records.
    const auto& first = *rewards->front();
    dialog->SetBonusData(first.ItemType(), first.ItemId(), first.ItemQuantity());
}

void CharacterManager::ClickBonus(std::int32_t slot_no) {
    host::Forget(AcceptCharacterReward(ANIMAL_TYPE_NORMAL, slot_no));
}

void CharacterManager::AcceptGourmetBonus() { host::Forget(AcceptCharacterReward(GOURMET_BONUS_TYPE, 0)); }

void CharacterManager::StartGourmetBonus() {
    if (HomeGourmetController* gourmet = homeGourmetController.Get()) gourmet->StartGourmetBonus();
}

void CharacterManager::PositionChange() {
    if (HomeTobimoMofuriController* pair = homeTobimoMofuriController.Get()) pair->Init();
}

void CharacterManager::OnDestroy() {
    // The icon hangs under the header, outside the room.
    if (m_mile) host::Destroy(m_mile->GameObjectRef());
}

}  // namespace Wamelo
