// The logic of the missions dialog: the server's mission status on four tabs (by list
// position), the new marks and countdowns by mission type and id, one row per goal of the tab
// shown, and the receiving of every reached goal at once or of one goal. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/api/model/Model.h"
#include "game/foundation/dialogs/OkButton.h"
#include "game/foundation/widgets/SmallControls.h"
#include "host/engine/Component.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"

namespace Pallex {
class ILogger;
}

namespace Wamelo {

class MissionListDialog;
class MissionPanel;

class MissionManager : public host::Component {
public:
    using Mission = OpenApi::Model::Mission;
    using Entries = std::shared_ptr<std::vector<std::shared_ptr<OpenApi::Model::UserMissionAction>>>;

    static constexpr const char* PanelTemplate = "Templates/Parts/MissionPanel";

    // Set in the template.
    std::string _missionPanel = PanelTemplate;
    host::Ref<host::GameObject> _missionPanelParent;
    host::Ref<OkButton> _allGetButton;
    host::Ref<host::GameObject> _emptyWord;
    host::Ref<UnixTimer> _dailyTimer;
    host::Ref<UnixTimer> _weeklyTimer;
    host::Ref<UnixTimer> _eventTimer;
    host::Ref<MissionListDialog> _missionList;

    std::shared_ptr<Mission> _currentMission;
    std::vector<host::Ref<MissionPanel>> _missionPanels;
    std::vector<std::shared_ptr<Mission>> _missionData;
    Pallex::ILogger* logger = nullptr;
    std::int32_t _challengeMissionId = 10002;
    std::vector<std::int32_t> _flashPaymentProductIds;

    // Fetches the status, sets the All-Get button, waits for the tabs and sets their marks
    // and the countdowns; answers true.
    host::Task<bool> Init();
    // Shows the goals of the mission at that list position (or the empty text).
    host::Task<void> LoadMission(std::int32_t listNum);
    host::Task<void> MissionReceive(std::int32_t id, host::Ref<MissionPanel> panel);
    host::Task<void> MissionAllReceive();
    // True on 1 after merging the diff.
    bool Receive(std::int32_t result);
    // True when no mission has a reached goal.
    bool IscompletedMission() const;
    static bool CheckMissionComplete(const Entries& entries);
    bool CheckChallengeMission(const Mission& mission) const { return mission.Id() == _challengeMissionId; }
    const std::vector<std::int32_t>& FlashPaymentProductIds() const { return _flashPaymentProductIds; }

    // The running tab load and receive (null before they start), for those who wait on them.
    host::Task<void>* Loading() { return loading_.get(); }
    host::Task<void>* Receiving() { return receiving_.get(); }
    void StartLoad(std::int32_t listNum);
    void StartAllReceive();

    void OnWake() override;
    void OnCopied(const host::CopyMap& map) override;

private:
    host::Ref<MissionPanel> PanelOf(std::int32_t id) const;

    std::unique_ptr<host::Task<void>> loading_;
    std::unique_ptr<host::Task<void>> receiving_;
};

}  // namespace Wamelo
