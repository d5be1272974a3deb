// The missions dialog: four tabs (daily, weekly, start, event) over the goals its mission
// manager shows. Opening fetches the missions and shows the first tab; the close button tells
// the opener (with the flash payment products of the last receive) before the dialog closes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/foundation/dialogs/DialogParent.h"
#include "host/tasks/Task.h"

namespace Wamelo {

class MissionManager;
class MissionTabToggleView;

class MissionListDialog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/MissionListDialog";

    // Set in the template.
    host::Ref<MissionTabToggleView> _dailyTab;
    host::Ref<MissionTabToggleView> _weeklyTab;
    host::Ref<MissionTabToggleView> _eventTab;
    host::Ref<MissionTabToggleView> _startTab;
    host::Ref<MissionManager> _missionManager;

    std::function<void(const std::vector<std::int32_t>&)> OnTapCloseButton;

    const host::Ref<MissionTabToggleView>& DailyTab() const { return _dailyTab; }
    const host::Ref<MissionTabToggleView>& WeeklyTab() const { return _weeklyTab; }
    const host::Ref<MissionTabToggleView>& EventTab() const { return _eventTab; }
    const host::Ref<MissionTabToggleView>& StartTab() const { return _startTab; }

    // The close cue, the opener's hook, then this dialog closes once (unless the hook closed
    // it already).
    void OnClickCloseButton() override;

    // The opening (null before it starts), for those who wait on it.
    host::Task<void>* Opening() { return opening_.get(); }

    void OnEnable() override;
    void OnCopied(const host::CopyMap& map) override;
    // Registers the dialog's and the goal row's template builders with host::Addressables.
    static void RegisterTemplate();

private:
    host::Task<void> Open();

    std::unique_ptr<host::Task<void>> opening_;
};

}  // namespace Wamelo
