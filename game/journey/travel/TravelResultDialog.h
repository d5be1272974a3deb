// The dialog that closes a journey: its photo, the rewards and what the journey used up.
// Closing it puts the go button on the new season's face and lets the room's pair draw their
// place anew. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/foundation/dialogs/DialogParent.h"
#include "game/journey/photo/PhotoData.h"
#include "host/engine/Ref.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class TravelResultDialog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/TravelResultDialog";

    // One reward as the dialog shows it; Type is the number of its item category.
    class RewardItemViewData {
    public:
        RewardItemViewData(std::int32_t id, std::int32_t quantity, std::int32_t type)
            : Id(id), Type(type), Quantity(quantity) {}
        std::int32_t Id;
        std::int32_t Type;
        std::int32_t Quantity;
        bool operator==(const RewardItemViewData&) const = default;
    };

    // Called once, right after creation. A missing photo shows none.
    void SetView(std::vector<RewardItemViewData> rewardItemViewData, std::vector<std::int32_t> featureItem,
                 std::int32_t baggageItem, std::int32_t photoId, std::shared_ptr<PhotoData> photoData);

    // Set in the template.
    host::Ref<host::Button> _closeButton;

    void OnClickCloseButton() override;
    void OnWake() override;
    void OnCopied(const host::CopyMap& map) override;

    const std::vector<RewardItemViewData>& Rewards() const { return rewards_; }
    const std::vector<std::int32_t>& FeatureItems() const { return featureItems_; }
    std::int32_t BaggageItem() const { return baggageItem_; }
    const std::shared_ptr<PhotoData>& Photo() const { return photo_; }

    static void RegisterTemplate();

private:
    std::vector<RewardItemViewData> rewards_;
    std::vector<std::int32_t> featureItems_;
    std::int32_t baggageItem_ = 0;
    std::shared_ptr<PhotoData> photo_;
};

}  // namespace Wamelo
