// The reward of a photo share: only the reward's icon; the template carries the wording. Its
// button closes it and refreshes the main header's counters. Main thread only.
#pragma once

#include <cstdint>

#include "game/foundation/dialogs/DialogParent.h"
#include "game/items/RewardDialog.h"
#include "host/engine/Ref.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class PhotoUploadRewardDialog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/PhotoUploadRewardDialog";
    // The title of the template's wording.
    static constexpr std::int32_t TitleId = 10128;

    // Set in the template.
    host::Ref<host::Image> _rewardIcon;
    // Bound to OnOkButton.
    host::Ref<host::Button> _okButton;

    // Shows the icon of the item once its picture is in; returns at once. The category is the
    // number of an APIHelper::ItemCategory.
    void SetRewardData(std::int32_t category, std::int32_t id);
    const host::Task<void>& Filling() const { return filling_; }

    void OnOkButton();

    void OnWake() override;
    void OnDestroy() override;
    void OnCopied(const host::CopyMap& map) override;
    static void RegisterTemplate();

    RewardIcon _icon;

private:
    static host::Task<void> Fill(host::Ref<PhotoUploadRewardDialog> self, APIHelper::ItemCategory category,
                                 std::int32_t id);

    host::Task<void> filling_;
};

}  // namespace Wamelo
