// The watch confirmation of a TV ad channel: the channel's reward, a watch button (a rewarded
// ad) and a skip button (an ad-skip ticket instead of the ad) with the owned tickets. What the
// buttons do is the CommercialManager's on the same dialog. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/foundation/dialogs/DialogParent.h"
#include "game/foundation/dialogs/ItemContentDialogCreater.h"
#include "game/foundation/dialogs/OkButton.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class ConfirmCMWatchDialog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/ConfirmCMWatchDialog";
    static constexpr std::int32_t CMSkipTicket = 10001;

    // Set in the template. `_count` is left as the template has it.
    host::Ref<host::Text> _ticketCount;
    host::Ref<OkButton> _skipButton;
    host::Ref<host::Text> _count;
    host::Ref<host::Image> _reward;
    host::Ref<ItemContentDialogCreater> _rewardCreater;
    host::Ref<ItemContentDialogCreater> _ticket;
    host::Ref<host::Button> _button;
    // Raised by the watch and the skip button, each listener in the order added.
    std::vector<std::function<void()>> OnCmButtonAction;
    std::vector<std::function<void()>> OnSkipTicketAction;

    void OnCmButton();
    void OnClickSkipButton();
    // Shows the reward of the master commercial `rewardiD` and gives its detail to the reward
    // icon; an unknown id or a picture that cannot be had leaves the icon as it is.
    host::Task<void> SetReward(std::int32_t rewardiD);
    // The owned ad-skip tickets, the skip button live exactly when there is one, and the
    // ticket's detail with its own icon.
    void ticketUpdate();

    // The ticket icon's load that ticketUpdate started; null before.
    host::Task<void>* TicketLoading() { return ticketLoading_.get(); }

    void Start() override;
    void OnDestroy() override;
    void OnCopied(const host::CopyMap& map) override;

    // Registers the confirmation's and the unused plain ad dialog's templates.
    static void RegisterTemplate();

private:
    host::Task<void> LoadTicket();

    std::unique_ptr<host::Task<void>> ticketLoading_;
};

}  // namespace Wamelo
