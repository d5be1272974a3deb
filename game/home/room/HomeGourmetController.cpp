/*
 * Keeps the food spot and its visitor in step with the player's food record. The food id in m_id
 * decides whether the spot is in use, and GourmetUpdate weighs the record's age and reward flag to
 * show the visitor, keep it or send it away, clearing the food at the end. Pictures load in the
 * background, and a serial number makes sure that only the latest request is shown. A tap on the
 * reward button goes to the CharacterManager, while the present flight is started separately
 * through StartGourmetBonus.
 */
#include "game/home/room/HomeGourmetController.h"

#include <string>

#include "framework/core/Logger.h"
#include "game/app/services/TimeManager.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/home/room/CharacterManager.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIItemManager.h"
#include "host/core/Errors.h"
#include "host/engine/Log.h"
#include "host/tasks/Awaitables.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

namespace M = OpenApi::Model;

namespace {

// Only the first record counts. Null stands for no user data, no list or an empty list, so callers
// need a single check.
std::shared_ptr<M::UserFoodAnimal> FirstFoodAnimal() {
    const auto& data = APIItemManager::UserData();
    if (!data || !data->UserFoodAnimal() || data->UserFoodAnimal()->empty()) return nullptr;
    return data->UserFoodAnimal()->front();
}

}  // namespace

// --- The food's picture -----------------------------------------------------------------

void HomeGourmetView::SetSprite(host::SpritePtr sprite) {
    host::Image* image = m_image.Get();
    host::SpritePtr shown = image ? image->sprite() : nullptr;
    // The new sprite goes in before the old one is given back, so the image never points at a
    // released picture. Setting the sprite already shown releases nothing, as it is still in use.
    if (image) image->SetSprite(sprite);
    if (shown && shown != sprite) ResourceLoader::ReleaseSprite(shown);
}

void HomeGourmetView::LoadGourmetPicture(std::int32_t id) {
    // Raised even for a request that only clears: if food 5 loads under serial 1 and a clear
    // raises it to 2, the late picture no longer matches and is given back.
    const std::uint64_t serial = ++serial_;
    if (id <= 0) {
        SetSprite(nullptr);
        if (host::Image* image = m_image.Get()) image->SetEnabled(false);
        return;
    }
    host::Forget(Load(id, serial));
}

host::Task<void> HomeGourmetView::Load(std::int32_t id, std::uint64_t serial) {
    // The view can be destroyed while the load is awaited, so `self` must be tested before serial_
    // or any other member is touched.
    const host::Ref<HomeGourmetView> self(this);
    host::SpritePtr sprite;
    try {
        auto load = ResourceLoader::LoadSpriteHouseGourmet(id, ResourceLoader::Section::GourmetManager,
                                                           DestroyToken());
        sprite = co_await load;
    } catch (const host::OperationCanceledException&) {
        // The token belongs to the view's destruction, and OnDestroy already gives back the
        // picture shown.
        co_return;
    } catch (const std::exception& e) {
        host::Log::Warning(std::string("HomeGourmetView: food picture not loaded: ") + e.what());
    }
    // A later request, or the view's end, overtook this load.
    if (!self || serial != serial_) {
        if (sprite) ResourceLoader::ReleaseSprite(sprite);
        co_return;
    }
    SetSprite(sprite);
    if (host::Image* image = m_image.Get()) image->SetEnabled(true);
}

// --- The visitor ----------------------------------------------------------------------

bool HomeGourmetCharaController::Active() const {
    const HomeGourmetCharaView* view = homeGourmetCharaView.Get();
    return view && view->Active();
}

void HomeGourmetCharaController::Start() {
    if (host::Button* button = gourmetBonusButton.Get()) {
        // The listener holds a reference it checks at the tap, not a bare `this`, so a click after
        // the controller is gone does nothing.
        const host::Ref<HomeGourmetCharaController> self(this);
        button->onClick().AddListener([self] {
            if (HomeGourmetCharaController* me = self.Get()) me->OnClickGourmetBounusButton();
        });
    }
}

void HomeGourmetCharaController::OnDestroy() {
    // The icon hangs under the header, outside the room.
    if (m_mile) host::Destroy(m_mile->GameObjectRef());
}

void HomeGourmetCharaController::SetAnimation(std::int32_t animation_no, bool reward) {
    if (HomeGourmetCharaView* view = homeGourmetCharaView.Get()) view->StartAnimation(animation_no);
    if (host::Button* button = gourmetBonusButton.Get()) {
        button->gameObject().SetActive(reward);
        button->SetEnabled(reward);
        // Also lifts the lock that a tap put on the button, so a new reward can be collected.
        button->SetInteractable(reward);
    }
    if (MiniCharacterButton* chara = m_charaButton.Get()) chara->SetMile(m_mile);
}

void HomeGourmetCharaController::OnClickGourmetBounusButton() {
    // Locked before the bonus is requested, so a quick second tap cannot ask for it twice.
    if (host::Button* button = gourmetBonusButton.Get()) button->SetInteractable(false);
    if (CharacterManager* manager = CharacterManager::Instance().Get()) manager->AcceptGourmetBonus();
}

void HomeGourmetCharaController::SetPresentAnim() {
    BonusMoveAnime* mile = m_mile.Get();
    if (!mile) return;
    // Without a view the flight starts from (0, 0).
    host::Vector2 from{};
    if (const HomeGourmetCharaView* view = homeGourmetCharaView.Get())
        from = host::RectTransform::Of(view->gameObject())->position();
    mile->StartGourmetMileAnim(from.x, from.y, 0);
}

// --- The food spot --------------------------------------------------------------------

void HomeGourmetController::OnWake() { instance_ = host::Ref<HomeGourmetController>(this); }

void HomeGourmetController::Initialize() {
    // A missing record or a food id of 0 leaves the spot as it is; nothing is cleared here.
    const auto record = FirstFoodAnimal();
    if (record && record->FoodId() > 0) GourmetDisposition(record->FoodId());
}

void HomeGourmetController::GourmetDisposition(std::int32_t gourmet_id) {
    // Set at once, without waiting for the picture, so IsActiveGourmet answers for the new food
    // while it still loads. An id of 0 ends the spot's use.
    m_id = gourmet_id;
    if (HomeGourmetView* view = homeGourmetView.Get()) view->LoadGourmetPicture(gourmet_id);
}

host::Task<bool> HomeGourmetController::PutFood(std::int32_t food_id) {
    auto put = APIServer::HomePutFood(food_id);
    const std::int32_t result = co_await put;
    // Only 1 counts as put; any other answer is logged and leaves the spot and the user data
    // alone.
    if (result != 1) {
        Pallex::Logger::Get<HomeGourmetController>().Warn(
            "PutFood: APIServer.HomePutFood(" + std::to_string(food_id) + ") -> " + std::to_string(result));
        co_return false;
    }
    // Must come before FirstFoodAnimal reads the user data below. The food shown is the one in
    // that record, not the argument.
    APIItemManager::UpdateUserData();
    // The spot may have gone with the room while the put was under way.
    if (HomeGourmetController* spot = instance_.Get())
        if (const auto record = FirstFoodAnimal()) spot->GourmetDisposition(record->FoodId());
    co_return true;
}

bool HomeGourmetController::GourmetUpdate(const std::shared_ptr<M::UserFoodAnimal>& record) {
    // Once the food is cleared, m_id is 0 and later calls stop here.
    if (!record || !IsActiveGourmet()) return false;
    const std::int64_t elapsed = TimeManager::GetSecondsToNowFromUnixTimeUTC(record->UpdateTime());
    HomeGourmetCharaController* visitor = homeGourmetCharaController.Get();
    const bool shown = visitor && visitor->Active();
    // A waiting reward has no upper time limit. At 4 s the visitor is kept hidden, at 12 s it is
    // shown with its button, and both answer true. When it is already shown and due, nothing is
    // called, so a button locked by a tap stays locked.
    if (record->EnableReward()) {
        if (elapsed >= GOURMET_CHARA_TIMER && !shown)
            SetGourmetCharacterAnimation(record->CharacterId(), true);
        else if (elapsed < GOURMET_CHARA_TIMER && shown)
            SetGourmetCharacterAnimation(0, false);
        return true;
    }
    // With no reward left the visitor lingers: at 30 s it stays without a button, at 60 s it goes.
    // Calling this repeatedly is harmless because the view ignores a request for the animation it
    // already shows.
    if (elapsed < GOURMET_CHARA_TIMER2) {
        SetGourmetCharacterAnimation(record->CharacterId(), false);
        return true;
    }
    SetGourmetCharacterAnimation(0, false);
    // The food goes with the visitor, which also makes IsActiveGourmet false.
    GourmetDisposition(0);
    return false;
}

void HomeGourmetController::StartGourmetBonus() {
    if (HomeGourmetCharaController* visitor = homeGourmetCharaController.Get()) visitor->SetPresentAnim();
}

void HomeGourmetController::SetGourmetCharacterAnimation(std::int32_t animationid, bool reward) {
    if (HomeGourmetCharaController* visitor = homeGourmetCharaController.Get())
        visitor->SetAnimation(animationid, reward);
}

std::shared_ptr<M::UserFoodAnimal> HomeGourmetController::CopyUserFoodAnimal(
    const M::UserFoodAnimal& record) {
    // Builds a separate record from the four values, so the copy is a different object from the
    // one passed in.
    return std::make_shared<M::UserFoodAnimal>(record.CharacterId(), record.FoodId(), record.EnableReward(),
                                               record.UpdateTime());
}

}  // namespace Wamelo
