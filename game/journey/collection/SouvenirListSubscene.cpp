/*
 * Builds the rows of the souvenir list for the chosen tab and hands them to the list view, and
 * leads back to the home sub-scene. Opening the screen and refreshing it both update the user data
 * first and then go through ChangeSouvenirList, which rebuilds the whole list from master data.
 * View data and destination lists are produced side by side, so the same index means the same area
 * in both. A tab change reuses the user data already loaded.
 */
#include "game/journey/collection/SouvenirListSubscene.h"

#include <unordered_map>
#include <utility>

#include "game/app/scenes/BaseScene.h"
#include "game/app/services/TimeManager.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/events/EventUtil.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/home/room/HomeSubscene.h"
#include "game/items/SouvenirContentDialog.h"
#include "game/session/data/APIItemManager.h"
#include "host/engine/GameObject.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

namespace M = OpenApi::Model;

namespace {

void SwitchLoading(bool on) {
    if (LoadingScreen* loading = LoadingScreen::Instance().Get()) loading->SwitchScreen(on, true);
}

// Whether the area belongs to the list of this type at this moment.
bool Shown(const M::ZellArea& area, int souvenirType, const std::vector<std::shared_ptr<M::Event>>& events) {
    // Types other than the two event types take the areas that belong to no event, marked by event
    // id 0.
    if (souvenirType != SouvenirListSubscene::TypeEvent &&
        souvenirType != SouvenirListSubscene::TypeEndedEvent)
        return area.EventId() == 0;
    // An area whose event is not in the master list matches nothing and so appears under neither
    // event type.
    for (const auto& event : events) {
        if (!event || event->Id() != area.EventId()) continue;
        // A running event is tested with its own start and end. For an ended one the window runs
        // from its end to the present: an end at 1000 seen at 1500 gives 1000 to 1500, while at
        // 900 the bounds are reversed.
        if (souvenirType == SouvenirListSubscene::TypeEvent
                ? EventUtil::IsCurrent(event->StartTime(), event->EndTime())
                : EventUtil::IsCurrent(event->EndTime(), TimeManager::GetUnixTimeNow()))
            return true;
    }
    return false;
}

}  // namespace

// Filters the areas by type and collects each remaining one's view data and destinations. Missing
// master lists count as empty, so the result may have no rows, but its destination list is still a
// valid object.
SouvenirListSubscene::Rows SouvenirListSubscene::BuildRows(host::Ref<SouvenirListSubscene> screen,
                                                           int souvenirType) {
    std::vector<std::shared_ptr<M::Event>> events;
    if (const auto list = WameloMasterData::Event()) events.assign(list->begin(), list->end());
    // Each area's destinations in master order, gathered in one pass.
    std::unordered_map<std::int32_t, ZellDestinationList> byArea;
    if (const auto& master = WameloMasterData::MasterData(); master && master->ZellDestination())
        for (const auto& destination : *master->ZellDestination())
            if (destination) byArea[destination->ZellAreaId()].push_back(destination);

    // Built once and used for all rows, from the user data as it stands now; callers update that
    // data beforehand.
    const CollectionIndex index = CollectionIndex::FromUserData(APIItemManager::UserData());
    Rows rows;
    auto destinations = std::make_shared<std::vector<ZellDestinationList>>();
    if (const auto areas = WameloMasterData::ZellArea())
        for (const auto& area : *areas) {
            // A skipped area adds to neither list, which keeps their indexes equal: if the second
            // of three areas is skipped, the third becomes entry 1 in both.
            if (!area || !Shown(*area, souvenirType, events)) continue;
            const auto found = byArea.find(area->Id());
            // An area without destinations still gets a row, with an empty list. A found list is
            // moved out of the map, so it can serve one area.
            ZellDestinationList list =
                found == byArea.end() ? ZellDestinationList{} : std::move(found->second);
            // The view data has to be created first, because the next step moves the list away.
            rows.viewDatas.push_back(SouvenirListView::ViewData::Create(screen, *area, list, index));
            destinations->push_back(std::move(list));
        }
    rows.zellDestinationsByArea = std::move(destinations);
    return rows;
}

void SouvenirListSubscene::OnWake() { SubsceneParent::OnWake(); }

void SouvenirListSubscene::Initialized(const std::shared_ptr<SubSceneArg>& arg,
                                       host::Ref<BaseScene> baseScene) {
    SubsceneParent::Initialized(arg, std::move(baseScene));
    // Comes before the first ChangeSouvenirList below, whose rows are computed from this data.
    APIItemManager::UpdateUserData();
    if (_switcher) {
        _switcher->Clear();
        _switcher->AddText(0, WameloMasterData::GetMessage(MSG_TAB_REGULAR));
        _switcher->AddText(1, WameloMasterData::GetMessage(MSG_TAB_EVENT));
        const host::Ref<SouvenirListSubscene> self(this);
        // The tab's number is passed on unchanged as the souvenir type, so the numbers given to
        // AddText have to agree with the type constants.
        _switcher->OnTapButtonEvent.AddListener([self](std::int32_t type) {
            if (self) self->ChangeSouvenirList(type);
        });
        _switcher->Init();
    }
    // Fills the list on opening without waiting for a tap on a tab.
    ChangeSouvenirList(TypeRegular);
}

// Remembers the type first so that a later refresh rebuilds the same list. The loading screen is
// switched on and off within this call, so an early return added between the two would leave it
// on.
void SouvenirListSubscene::ChangeSouvenirList(int souvenirType) {
    _souvenirType = souvenirType;
    SwitchLoading(true);
    if (_souvenirListView) _souvenirListView->CleanView();
    Rows rows = BuildRows(host::Ref<SouvenirListSubscene>(this), souvenirType);
    // The view data is handed over for good, while the destination lists stay shared between the
    // rows.
    if (_souvenirListView) _souvenirListView->SetView(std::move(rows.viewDatas), rows.zellDestinationsByArea);
    SwitchLoading(false);
}

// Keeps the current tab; updating the user data first is what lets new photos and foods show up in
// the rebuilt rows.
void SouvenirListSubscene::RefreshSouvenirList() {
    APIItemManager::UpdateUserData();
    ChangeSouvenirList(_souvenirType);
}

// Does nothing without a base scene. With `underBackground` the home is loaded under the home
// background canvas, otherwise an empty reference is passed as its parent.
void SouvenirListSubscene::LoadHome(bool underBackground) {
    BaseScene* base = _baseScene.Get();
    if (!base) return;
    base->LoadSubScene(_homeSubscene,
                       std::make_shared<HomeSubscene::HomeSubsceneArg>(false, true, nullptr, nullptr),
                       underBackground ? base->GetHomeBgCanvas() : host::Ref<host::GameObject>());
}

void SouvenirListSubscene::OnclickMenuButton() { LoadHome(false); }

void SouvenirListSubscene::OnclickReturnSubsceneButton() {
    SoundManager::PlaySe(SoundManager::WameloSE::Close);
    LoadHome(true);
}

// Closing the sub-scene acts exactly like the return button, its sound included.
void SouvenirListSubscene::SubSceneClose() { OnclickReturnSubsceneButton(); }

void SouvenirListSubscene::OnClickSuvenirsContentButton() {
    host::Forget(DialogManager::Create<SouvenirContentDialog>());
}

// Gives a copied screen its own list view and switcher; otherwise its tab changes would redraw the
// source's list.
void SouvenirListSubscene::OnCopied(const host::CopyMap& map) {
    _souvenirListView = map.Map(_souvenirListView);
    _switcher = map.Map(_switcher);
}

}  // namespace Wamelo
