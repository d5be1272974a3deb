// One goal of a mission as a row: its name, progress as a meter and "acquired / required", the
// reward's picture and count, and the marks of a reached and of a received goal. A tap on a goal
// not yet reached opens its reward's detail. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/observable/BindableObject.h"
#include "game/foundation/dialogs/ItemContentDialogCreater.h"
#include "host/engine/Component.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class MissionPanel : public host::Component {
public:
    struct MissionPanelViewContent {
        std::int32_t Id = 0;
        std::string Title;
        std::string RequiredCount;
        std::string AccuiredCount;
        bool IsComplete = false;
        std::int32_t RewardItemType = 0;
        std::int32_t RewardItemID = 0;
        std::int32_t RewardItemCount = 0;
    };

    std::function<void(std::int32_t, host::Ref<MissionPanel>)> OnTapMissionPanel;
    MissionPanelViewContent viewdata;
    std::int32_t _completeWordMassageId = 10090;
    std::int32_t _completeWordRewardMassageId = 10204;
    // Set in the template.
    host::Ref<host::Text> _title;
    host::Ref<host::Text> _count;
    host::Ref<host::Text> _rewardCount;
    host::Ref<host::Slider> _meter;
    host::Ref<host::Image> _reward;
    host::Ref<host::GameObject> _complete;
    host::Ref<ItemContentDialogCreater> _itemContentDialog;
    host::Ref<host::GameObject> newMark;
    // Shows or hides the new mark; made with the row.
    std::shared_ptr<Pallex::BindableObject<bool>> MarkFlag;

    const MissionPanelViewContent& Viewdata() const { return viewdata; }

    // Fills the row; the picture shows once it has loaded.
    host::Task<void> SetView(MissionPanelViewContent data);
    // A received goal: the received text and mark.
    void GetedReward();
    // A reached goal: the reached text and a full meter.
    void Clear();
    void OnTapPanel();

    // The meter of a goal not reached: 0 without progress or requirement, at least 0.1 with
    // any progress, 0.9 just below the requirement, 1 at or past it.
    static float MeterValue(const std::string& acquired, const std::string& required);

    void OnWake() override;
    void OnDestroy() override;
    void OnCopied(const host::CopyMap& map) override;
};

}  // namespace Wamelo
