// The dialog that closes a journey: the journey's photo in its seasonal frame, the rewards the
// server granted (miles, a souvenir, a local food) with their new marks, the baggage and
// feature items the journey used up, and the share button that posts the photo to the share
// sheet and claims the share reward. Closing it puts the go button on the new season's face
// and lets the room's pair draw their place anew. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "game/foundation/dialogs/DialogParent.h"
#include "game/foundation/dialogs/ItemContentDialogCreater.h"
#include "game/journey/photo/PhotoData.h"
#include "game/journey/photo/PhotoPanel.h"
#include "game/session/data/APIHelper.h"
#include "host/animation/Animator.h"
#include "host/engine/Ref.h"
#include "host/graphics/Texture2D.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Pallex {
class ILogger;
}

namespace Wamelo {

class TravelResultDialog : public DialogParent {
public:
    static constexpr const char* TemplateAddress = "Dialog/TravelResultDialog";
    static constexpr std::int32_t ShareMessageId = 10113;
    // The share reward of the journey photo.
    static constexpr std::int32_t SnsRewardTravelPhoto = 2;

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

    // Set in the template. Reward slots: 0 miles, 1 souvenir, 2 local food; each image carries
    // an ItemContentDialogCreater, each badge a text label among its children. New mark 0
    // belongs to the souvenir slot, 1 to the food slot.
    std::vector<host::Ref<host::Image>> _rewardItemView;
    std::vector<host::Ref<host::GameObject>> _rewardQuantity;
    std::vector<host::Ref<host::Animator>> _rewardItemNewIconAnimator;
    std::vector<host::Ref<host::Image>> _featureItemView;
    host::Ref<host::Image> _baggageItemView;
    host::Ref<PhotoPanel> _photoPanel;
    host::Ref<host::Animator> _photoNewIconAnimator;
    // The badge on the share button while the share reward is still to be claimed.
    host::Ref<host::GameObject> _photoIconUpdate;
    host::Ref<host::Animator> _resultDialogAnimator;
    host::Ref<host::Button> _closeButton;
    host::Ref<host::Button> _okButton;
    host::Ref<host::Button> _photoButton;

    // Called once, right after creation: the photo, the baggage, the rewards (filled once every
    // picture load has ended; a picture that failed leaves its slot hidden), the feature items,
    // the photo's new mark on a first visit and the season's opening. photoId is not read.
    void SetView(std::vector<RewardItemViewData> rewardItemViewData, std::vector<std::int32_t> featureItem,
                 std::int32_t baggageItem, std::int32_t photoId, std::shared_ptr<PhotoData> photoData);

    // The share button: the photo to the share sheet, then the claim of its reward.
    void OnClickPhotoButton();
    // Refreshes the go button's season and the room's pair, then the base close.
    void OnClickCloseButton() override;
    void OnClickOK() override;

    void OnWake() override;
    void OnDestroy() override;
    void OnCopied(const host::CopyMap& map) override;

    // Reward slot by category: miles 0, accessory 1, gourmet 2; -1 for every other.
    static int GetRewardIndex(std::int32_t type);

    // What SetView was given.
    const std::vector<RewardItemViewData>& Rewards() const { return rewards_; }
    const std::vector<std::int32_t>& FeatureItems() const { return featureItems_; }
    std::int32_t BaggageItem() const { return baggageItem_; }
    const std::shared_ptr<PhotoData>& Photo() const { return _photoData; }
    // The creation's home-status step, the reward and feature fills, and the last share.
    const host::Task<void>& Creating() const { return creating_; }
    const host::Task<void>& BaggageLoading() const { return baggageLoading_; }
    const host::Task<void>& RewardsLoading() const { return rewardsLoading_; }
    const host::Task<void>& FeaturesLoading() const { return featuresLoading_; }
    const host::Task<void>& Sharing() const { return sharing_; }

    static void RegisterTemplate();

private:
    struct RewardPicture {
        host::SpritePtr sprite;
        std::int32_t quantity = 0;
    };

    void SetRewardItem(const std::vector<RewardItemViewData>& list);
    void SetFeatureItem(std::size_t i);
    host::SpritePtr Keep(host::TexturePtr texture);

    static host::Task<void> Created(host::Ref<TravelResultDialog> self);
    static host::Task<void> LoadBaggage(host::Ref<TravelResultDialog> self, std::int32_t baggageItem);
    static host::Task<void> LoadRewards(host::Ref<TravelResultDialog> self, std::vector<RewardItemViewData> list);
    static host::Task<void> LoadFeatures(host::Ref<TravelResultDialog> self, std::vector<std::int32_t> features);
    static host::Task<void> Share(host::Ref<TravelResultDialog> self);
    static host::Task<host::TexturePtr> LoadIcon(APIHelper::ItemCategory category, std::int32_t id);

    std::shared_ptr<PhotoData> _photoData;
    Pallex::ILogger* _logger = nullptr;
    std::vector<RewardItemViewData> rewards_;
    std::vector<std::int32_t> featureItems_;
    std::int32_t baggageItem_ = 0;
    // The working maps of SetView: feature slot to sprite, reward position to sprite and count.
    std::map<std::size_t, host::SpritePtr> featureSprites_;
    std::map<std::size_t, RewardPicture> rewardSprites_;
    std::vector<host::TexturePtr> textures_;
    host::Task<void> creating_;
    host::Task<void> baggageLoading_;
    host::Task<void> rewardsLoading_;
    host::Task<void> featuresLoading_;
    host::Task<void> sharing_;
};

}  // namespace Wamelo
