/*
 * Keeps the missions fetched from the server, shows one of them as rows and sends the requests
 * that receive rewards. Init fetches the list and sets the button, marks and countdowns;
 * LoadMission builds rows from one list position, so it needs the list filled first. A successful
 * receive merges the user data, marks the rows it finds by goal id and replaces the list with a
 * fresh status. The work runs in coroutines and the dialog may be destroyed during a wait, so each
 * holds a Ref to itself and tests it before it touches members again.
 */
#include "game/items/MissionManager.h"

#include <exception>

#include "framework/core/Logger.h"
#include "game/app/navigation/MainHeader.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/items/MissionListDialog.h"
#include "game/items/MissionPanel.h"
#include "game/items/MissionTabToggleView.h"
#include "game/items/MissionType.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIItemManager.h"
#include "host/engine/GameObject.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

namespace {

Pallex::ILogger& Log() { return Pallex::Logger::Get<MissionManager>(); }

// Does nothing while there is no LoadingScreen. Both receive coroutines pair a call with true and
// one with false.
void Overlay(bool on) {
    if (auto loading = LoadingScreen::Instance()) loading->SwitchScreen(on, true);
}

// A null list becomes an empty one and null missions are dropped, so the elements of _missionData
// can be dereferenced unchecked. A dropped null moves the later missions up, and LoadMission
// counts positions in this shortened list.
std::vector<std::shared_ptr<OpenApi::Model::Mission>> ListOf(const APIServer::List<OpenApi::Model::Mission>& list) {
    std::vector<std::shared_ptr<OpenApi::Model::Mission>> out;
    if (list)
        for (const auto& mission : *list)
            if (mission) out.push_back(mission);
    return out;
}

}  // namespace

void MissionManager::OnWake() {
    if (!_allGetButton || !_allGetButton->_button) return;
    const host::Ref<MissionManager> self(this);
    _allGetButton->_button->onClick().AddListener([self] {
        if (self) self->StartAllReceive();
    });
}

void MissionManager::OnCopied(const host::CopyMap& map) {
    _missionPanelParent = map.Map(_missionPanelParent);
    _allGetButton = map.Map(_allGetButton);
    _emptyWord = map.Map(_emptyWord);
    // The timers have to be mapped before the loop below, which would otherwise relabel the timers
    // of the source.
    _dailyTimer = map.Map(_dailyTimer);
    _weeklyTimer = map.Map(_weeklyTimer);
    _eventTimer = map.Map(_eventTimer);
    _missionList = map.Map(_missionList);
    // The countdowns' labels are the copy's own.
    for (const auto& timer : {_dailyTimer, _weeklyTimer, _eventTimer})
        if (timer) timer->_timer = map.Map(timer->_timer);
}

// One reached goal is enough: with goals reached, open, open the answer is true. Null entries are
// skipped, and a null or empty list gives false.
bool MissionManager::CheckMissionComplete(const Entries& entries) {
    if (!entries) return false;
    for (const auto& entry : *entries)
        if (entry && entry->IsComplete()) return true;
    return false;
}

// Also true for an empty _missionData, which turns the All-Get button off.
bool MissionManager::IscompletedMission() const {
    for (const auto& mission : _missionData)
        if (CheckMissionComplete(mission->Entries())) return false;
    return true;
}

host::Task<bool> MissionManager::Init() {
    const host::Ref<MissionManager> self(this);
    auto status = APIServer::MissionStatus();
    const auto list = co_await status;
    if (!self) co_return true;
    _missionData = ListOf(list);
    logger = &Log();
    if (_allGetButton) _allGetButton->SetButtonActive(!IscompletedMission());
    // The event tab is not waited for.
    while (self && _missionList) {
        const auto start = _missionList->StartTab();
        const auto daily = _missionList->DailyTab();
        const auto weekly = _missionList->WeeklyTab();
        // A tab creates its MarkFlag in the same OnWake that sets IsInit, so the marks below can
        // be set once this holds. A missing tab counts as ready, or the loop would never end.
        if ((!start || start->IsInit) && (!daily || daily->IsInit) && (!weekly || weekly->IsInit)) break;
        auto frame = host::NextFrameAsync();
        co_await frame;
    }
    if (!self || !_missionList) co_return true;
    for (const auto& mission : _missionData) {
        const bool reached = CheckMissionComplete(mission->Entries());
        host::Ref<MissionTabToggleView> tab;
        host::Ref<UnixTimer> timer;
        switch (static_cast<MissionType>(mission->Type())) {
            case MissionType::Event:
                // Event and start missions both arrive as type 1. Id 10002 goes to the start tab
                // without a countdown; another id, say 10003, goes to the event tab with
                // _eventTimer.
                if (CheckChallengeMission(*mission)) {
                    tab = _missionList->StartTab();
                } else {
                    tab = _missionList->EventTab();
                    timer = _eventTimer;
                }
                break;
            case MissionType::Daily:
                tab = _missionList->DailyTab();
                timer = _dailyTimer;
                break;
            case MissionType::Weekly:
                tab = _missionList->WeeklyTab();
                timer = _weeklyTimer;
                break;
            default: break;
        }
        if (timer) timer->SetTimer(mission->EndTime());
        // MarkFlag is tested because the event tab may not have woken yet; its mark is then left
        // alone.
        if (tab && tab->MarkFlag) tab->MarkFlag->SetValue(reached);
    }
    co_return true;
}

// The task is kept in loading_ so that Loading() can hand it to those who wait.
void MissionManager::StartLoad(std::int32_t listNum) { loading_ = std::make_unique<host::Task<void>>(LoadMission(listNum)); }

host::Task<void> MissionManager::LoadMission(std::int32_t listNum) {
    const host::Ref<MissionManager> self(this);
    // The rows and _currentMission are set below without a wait between them, so a null mission
    // means there are no rows to destroy.
    if (_currentMission) {
        _currentMission.reset();
        for (const auto& panel : _missionPanels)
            if (panel) host::Destroy(panel->GameObjectRef());
        _missionPanels.clear();
    }
    if (_emptyWord) _emptyWord->SetActive(false);
    std::shared_ptr<Mission> mission;
    // The sign is tested before the cast, which would turn -1 into a huge index. A position
    // outside the list, such as 4 among 4 missions, gets a default Mission, so the check below
    // needs no null case.
    if (listNum >= 0 && static_cast<std::size_t>(listNum) < _missionData.size()) mission = _missionData[listNum];
    if (!mission) mission = std::make_shared<Mission>();
    if (!mission->Entries() || mission->Entries()->empty()) {
        Log().Error("指定したタイプのミッションが存在しません");
        if (_emptyWord) _emptyWord->SetActive(true);
        co_return;
    }
    auto loading = ResourceLoader::LoadPartsTemplate<MissionPanel>(ResourceLoader::Section::Dialog_Xyz);
    const host::Ref<MissionPanel> rowTemplate = co_await loading;
    if (!self) co_return;
    if (!rowTemplate) {
        Log().Error("MissionManager: no goal row template");
        co_return;
    }
    for (const auto& entry : *mission->Entries()) {
        if (!entry) continue;
        auto row = host::Instantiate(rowTemplate, _missionPanelParent);
        MissionPanel::MissionPanelViewContent content{entry->Id(),
                                                      entry->Name().value_or(""),
                                                      std::to_string(entry->RequiredCount()),
                                                      std::to_string(entry->AccuiredCount()),
                                                      entry->IsComplete(),
                                                      entry->ItemType(),
                                                      entry->ItemId(),
                                                      entry->ItemQuantity()};
        // Not awaited: all rows appear at once and each picture follows when its own load ends.
        host::Forget(row->SetView(std::move(content)));
        row->OnTapMissionPanel = [self](std::int32_t id, host::Ref<MissionPanel> panel) {
            if (self) self->receiving_ = std::make_unique<host::Task<void>>(self->MissionReceive(id, panel));
        };
        _missionPanels.push_back(row);
    }
    // The template can be let go here because the rows are copies already made from it.
    ResourceLoader::ReleaseObj(rowTemplate->GameObjectRef());
    _currentMission = mission;
}

// Merges on 1 alone. The 0 that the callers preset, kept when a request throws, gives false
// without a second log line.
bool MissionManager::Receive(std::int32_t result) {
    if (result == 1) {
        APIItemManager::UpdateUserData();
        return true;
    }
    if (result == 2) Log().Error("NotRewardItem");
    return false;
}

// Compares against the data SetView stored in the row; without a match the Ref is empty, so
// callers test it.
host::Ref<MissionPanel> MissionManager::PanelOf(std::int32_t id) const {
    for (const auto& panel : _missionPanels)
        if (panel && panel->Viewdata().Id == id) return panel;
    return {};
}

void MissionManager::StartAllReceive() {
    // A tap during a running receive is dropped; replacing receiving_ would discard the task still
    // at work.
    if (receiving_ && !receiving_->IsCompleted()) return;
    receiving_ = std::make_unique<host::Task<void>>(MissionAllReceive());
}

// Asks with id 0 for all reached goals in one request, where MissionReceive names a single goal.
// The catches let the code run on to the end, so the loading overlay is taken down after a failed
// request too.
host::Task<void> MissionManager::MissionAllReceive() {
    const host::Ref<MissionManager> self(this);
    Overlay(true);
    std::int32_t result = 0;
    try {
        auto receiving = APIServer::MissionReceive(0);
        result = co_await receiving;
    } catch (const std::exception& e) {
        Log().Error(std::string("MissionManager: the receive gave no answer: ") + e.what());
    }
    // Receive stands first so that a granted reward is merged even when the dialog is gone by now.
    if (Receive(result) && self) {
        if (_allGetButton) _allGetButton->SetButtonActive(false);
        bool cued = false;
        if (_currentMission && _currentMission->Entries()) {
            // _currentMission is still the mission the rows were built from, so its reached goals
            // tell which rows to mark.
            for (const auto& entry : *_currentMission->Entries()) {
                if (!entry || !entry->IsComplete()) continue;
                if (auto panel = PanelOf(entry->Id())) {
                    panel->GetedReward();
                    // Three marked rows still give a single cue, played at the first.
                    if (!cued) SoundManager::PlaySe(SoundManager::WameloSE::MissionClear);
                    cued = true;
                }
            }
        }
        try {
            auto status = APIServer::MissionStatus();
            const auto list = co_await status;
            if (self) {
                _missionData = ListOf(list);
                _flashPaymentProductIds.clear();
                // The copy was cleared just before, so it stays empty when the server data holds
                // no ids.
                if (APIServer::FlashPaymentProductIds) _flashPaymentProductIds = *APIServer::FlashPaymentProductIds;
                auto again = Init();
                co_await again;
            }
        } catch (const std::exception& e) {
            Log().Error(std::string("MissionManager: the status gave no answer: ") + e.what());
        }
    }
    MainHeader::UpdateMissionUpdated();
    Overlay(false);
}

// Plays the cue before the request, whatever the answer will be. Tab marks and countdowns are left
// as they are, since Init is not run here.
host::Task<void> MissionManager::MissionReceive(std::int32_t id, host::Ref<MissionPanel> panel) {
    const host::Ref<MissionManager> self(this);
    (void)panel;
    SoundManager::PlaySe(SoundManager::WameloSE::MissionClear);
    Overlay(true);
    std::int32_t result = 0;
    try {
        auto receiving = APIServer::MissionReceive(id);
        result = co_await receiving;
    } catch (const std::exception& e) {
        Log().Error(std::string("MissionManager: the receive gave no answer: ") + e.what());
    }
    if (Receive(result) && self) {
        // Looked up again by id, because LoadMission may have replaced the rows during the wait.
        if (auto row = PanelOf(id)) row->GetedReward();
        try {
            auto status = APIServer::MissionStatus();
            const auto list = co_await status;
            if (self) {
                _missionData = ListOf(list);
                if (_allGetButton) _allGetButton->SetButtonActive(!IscompletedMission());
                _flashPaymentProductIds.clear();
                if (APIServer::FlashPaymentProductIds) _flashPaymentProductIds = *APIServer::FlashPaymentProductIds;
            }
        } catch (const std::exception& e) {
            Log().Error(std::string("MissionManager: the status gave no answer: ") + e.what());
        }
    }
    // Reached on success, refusal and a caught failure alike; it uses no members, so it may run
    // after the dialog is destroyed.
    MainHeader::UpdateMissionUpdated();
    Overlay(false);
}

}  // namespace Wamelo
