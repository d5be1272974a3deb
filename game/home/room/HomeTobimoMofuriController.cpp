/*
 * Chooses the character that stands in the home room and its place, and keeps both choices in the
 * save store so that they stay the same through a stay. A stored value is used as it is; a missing
 * one is drawn and saved before it is used. SwitchCharacter stops and hides both views before it
 * starts one of them. The ghost gets its position from the pair's view, so both share one saved
 * place. TravelReturn ends the stay by deleting the saved choices.
 */
#include "game/home/room/HomeTobimoMofuriController.h"

#include <algorithm>
#include <vector>

#include "game/foundation/assets/AssetAddressHelper.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/session/data/APIItemManager.h"
#include "host/engine/Random.h"

namespace Wamelo {

namespace {

using SaveId = SaveDataManager::SaveId;

// Keeps the low 32 bits, so a value out of range wraps round: 2147483648 becomes -2147483648.
std::int32_t Wrap(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

// The id of a row unlocked at `level`, drawn uniformly in master order; -1 when none is.
template <class List>
std::int32_t Draw(const List& rows, std::int32_t level) {
    // The unlock count is inclusive: at level 3, rows with counts 0 and 3 can be drawn and one
    // with 5 cannot. A missing list or row adds nothing.
    std::vector<std::int32_t> ids;
    if (rows)
        for (const auto& row : *rows)
            if (row && row->UnlockCount() <= level) ids.push_back(row->Id());
    // Must come before the draw, which would otherwise index an empty vector. The draw's upper
    // bound is the size itself, so it relies on Range leaving that bound out.
    if (ids.empty()) return -1;
    return ids[static_cast<std::size_t>(host::Random::Range(0, static_cast<int>(ids.size())))];
}

// Reads only the first entry of the list. Missing user data, an empty list or a null entry counts
// as 0, which leaves just the rows with an unlock count of 0 or less.
std::int32_t DestinationCount() {
    const auto& data = APIItemManager::UserData();
    if (!data || !data->UserZell() || data->UserZell()->empty() || !data->UserZell()->front()) return 0;
    return data->UserZell()->front()->DestinationCount();
}

// -1 stands for nothing stored. Callers test for a negative value, so real ids and places must not
// be negative.
std::int32_t Remembered(SaveId id) { return SaveDataManager::Load<std::int32_t>(id, -1); }

}  // namespace

// --- The pair's view ------------------------------------------------------------------

std::int32_t HomeTobimoMofuriView::AnimationNumber(std::int32_t animation_no, std::int32_t rows) {
    // Guards the remainder below against division by zero.
    if (rows == 0) return animation_no;
    // With 20 rows, 10025 gives 10000 + 25 % 20 = 10005, and 9999 stays 9999 because the remainder
    // keeps the sign. The 64-bit arithmetic keeps the subtraction from overflowing.
    return Wrap(10000 + (static_cast<std::int64_t>(animation_no) - 10000) % rows);
}

std::string HomeTobimoMofuriView::FrameAddress(std::int32_t animation_no, int i) const {
    const auto rows = static_cast<std::int32_t>(WameloMasterData::CharacterHome()->size());
    return AssetAddressHelper::GetTobimoMofuriAddress(AnimationNumber(animation_no, rows), i);
}

// Any index is accepted: with 3 places, 4 gives place 1 and -1 gives place 2. Without places, or
// where the chosen one is empty, the view's own position is returned.
host::Vector2 HomeTobimoMofuriView::PlaceAt(std::int32_t index) const {
    if (characterPosition.empty()) return host::RectTransform::Of(gameObject())->position();
    const auto count = static_cast<std::int32_t>(characterPosition.size());
    // A place remembered from a room with more places is taken round the ones there are.
    const std::int32_t at = ((index % count) + count) % count;
    const auto& place = characterPosition[static_cast<std::size_t>(at)];
    return place ? place->position() : host::RectTransform::Of(gameObject())->position();
}

host::Vector2 HomeTobimoMofuriView::SelectPosition() {
    std::int32_t index = Remembered(SaveId::INT_TOBIMO_MOFURI_ANIM_POS);
    if (index < 0) {
        // At least 1, so a view without places still draws and saves index 0; PlaceAt then falls
        // back to the view's own position.
        const int count = std::max<int>(1, static_cast<int>(characterPosition.size()));
        index = host::Random::Range(0, count);
        SaveDataManager::Save<std::int32_t>(SaveId::INT_TOBIMO_MOFURI_ANIM_POS, index);
    }
    return PlaceAt(index);
}

host::Task<void> HomeTobimoMofuriView::InitView(std::int32_t animation_no, std::int32_t pos) {
    const host::Ref<HomeTobimoMofuriView> self(this);
    auto loading = LoadFrames(animation_no);
    const bool loaded = co_await loading;
    // A failed load leaves the position and the saved place untouched.
    if (!loaded || !self) co_return;
    // Chosen only after the frames have loaded, and set before BeginView, so the animation starts
    // at its final place.
    const host::Vector2 place = pos >= 0 ? PlaceAt(pos) : SelectPosition();
    host::RectTransform::Of(gameObject())->SetPosition(place);
    BeginView();
}

// --- The ghost ------------------------------------------------------------------------

float HomeGhostView::FrameTimeOf(std::int32_t animation_no) {
    const bool slow =
        std::find(Anim1000msChara.begin(), Anim1000msChara.end(), animation_no) != Anim1000msChara.end();
    return slow ? 1.0f : 0.5f;
}

std::string HomeGhostView::FrameAddress(std::int32_t animation_no, int i) const {
    return AssetAddressHelper::GetGhostAddress(animation_no, i);
}

host::Task<void> HomeGhostView::InitView(std::int32_t animation_no) {
    const host::Ref<HomeGhostView> self(this);
    auto loading = LoadFrames(animation_no);
    const bool loaded = co_await loading;
    if (!loaded || !self) co_return;
    // FrameTime returns this field, so it has to be set before BeginView starts the animation.
    animationTime = FrameTimeOf(animation_no);
    BeginView();
}

void HomeGhostView::SetPosition(float x, float y, float z) {
    (void)z;  // the screen is flat: depth only orders the room's pictures
    host::RectTransform::Of(gameObject())->SetPosition({x, y});
}

// The same count as the pair's Level, so one journey total unlocks both kinds of character.
std::int32_t HomeGhostController::GetGhostLevel() { return DestinationCount(); }

std::int32_t HomeGhostController::SelectNext(std::int32_t level) {
    return Draw(WameloMasterData::CharacterGhost(), level);
}

void HomeGhostController::Enable(bool shown) {
    if (HomeGhostView* view = homeGhostView.Get()) view->Enable(shown);
}

host::Task<void> HomeGhostController::Init(float x, float y, float z) {
    const host::Ref<HomeGhostController> self(this);
    // A Ref of its own, because the controller and the view can each disappear while the frames
    // load.
    const host::Ref<HomeGhostView> view = homeGhostView;
    if (!view) co_return;
    view->SetPosition(x, y, z);
    std::int32_t id = Remembered(SaveId::INT_GHOST_ANIM_NO);
    if (id < 0) {
        id = SelectNext(GetGhostLevel());
        // Nothing unlocked: nothing is remembered and no ghost shows; the next stay draws again.
        if (id < 0) co_return;
        // Saved before loading, so a failed load does not cause another draw during this stay.
        SaveDataManager::Save<std::int32_t>(SaveId::INT_GHOST_ANIM_NO, id);
    }
    auto showing = view->InitView(id);
    co_await showing;
    if (self && view) view->Enable(true);
}

// --- The controller -------------------------------------------------------------------

std::int32_t HomeTobimoMofuriController::Level() { return DestinationCount(); }

std::int32_t HomeTobimoMofuriController::SelectNext(std::int32_t level) {
    return Draw(WameloMasterData::CharacterHome(), level);
}

// Without a view this gives a zero position and saves nothing.
host::Vector2 HomeTobimoMofuriController::SelectPosition() {
    if (HomeTobimoMofuriView* view = homeTobimoMofuriView.Get()) return view->SelectPosition();
    return {};
}

void HomeTobimoMofuriController::Init() {
    HomeTobimoMofuriView* view = homeTobimoMofuriView.Get();
    if (!view) return;
    std::int32_t id = Remembered(SaveId::INT_TOBIMO_MOFURI_ANIM_NO);
    if (id < 0) {
        id = SelectNext(Level());
        // Nothing unlocked: nothing is remembered and the pair does not show.
        if (id < 0) return;
        SaveDataManager::Save<std::int32_t>(SaveId::INT_TOBIMO_MOFURI_ANIM_NO, id);
    }
    // -1 asks for the remembered place. Init returns before the frames have loaded.
    host::Forget(view->InitView(id, -1));
}

host::Task<void> HomeTobimoMofuriController::SwitchCharacter(std::int32_t sw) {
    const host::Ref<HomeTobimoMofuriController> self(this);
    // A load still under way for the other character must not show it after the switch.
    if (HomeTobimoMofuriView* view = homeTobimoMofuriView.Get()) {
        view->StopLoading();
        view->OnOff(false);
    }
    if (HomeGhostController* ghost = homeGhostController.Get()) {
        if (HomeGhostView* ghostView = ghost->homeGhostView.Get()) ghostView->StopLoading();
        ghost->Enable(false);
    }
    // The pair's branch does not wait for its frames, while the ghost's branch completes only
    // after its view's loading has ended.
    if (sw == 1) {
        Init();
    } else if (sw == 0) {
        const host::Ref<HomeGhostController> ghost = homeGhostController;
        if (!ghost) co_return;
        // May draw and save the place if the stay has none yet; the pair's view then reads the
        // same one.
        const host::Vector2 place = SelectPosition();
        auto showing = ghost->Init(place.x, place.y, 0);
        co_await showing;
    }
}

// Touches only the store: a character already on screen stays until the next switch. The place
// goes together with the ids because pair and ghost share it.
void HomeTobimoMofuriController::TravelReturn() {
    SaveDataManager::Delete(SaveId::INT_TOBIMO_MOFURI_ANIM_NO);
    SaveDataManager::Delete(SaveId::INT_TOBIMO_MOFURI_ANIM_POS);
    SaveDataManager::Delete(SaveId::INT_GHOST_ANIM_NO);
}

}  // namespace Wamelo
