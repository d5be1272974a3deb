// The watch of a TV ad channel, on the watch confirmation: a rewarded ad or an ad-skip ticket,
// the view counted on the TV's badge, the server's grant of the channel's reward, and the
// reward dialog or the failure message. The confirmation closes once the server has answered.
// The grant is shown even when the confirmation went meanwhile. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/api/model/master/EventRecords.h"
#include "game/session/data/APIHelper.h"
#include "host/ads/MediationService.h"
#include "host/engine/Component.h"
#include "host/graphics/Sprite.h"
#include "host/tasks/Task.h"

namespace Pallex {
class ILogger;
}

namespace Wamelo {

class ConfirmCMWatchDialog;

// A TV channel's reward: its row in the ad master and the icon of the item it gives.
struct ChannelReward {
    std::shared_ptr<OpenApi::Model::Commercial> commercial;
    host::SpritePtr sprite;
};

// Finds the channel reward `id` and loads its item's icon for `owner`, who keeps the sprite
// until it lets its sprites go. The commercial is empty when the ad master has none, when the
// icon could not be loaded or when the owner went meanwhile; `log` tells, as `who`, what was
// missing while the owner is there.
host::Task<ChannelReward> LoadChannelReward(std::int32_t id, host::Ref<host::Component> owner,
                                            Pallex::ILogger& log, const char* who);
// The category of the item a channel rewards.
APIHelper::ItemCategory RewardCategory(const OpenApi::Model::Commercial& commercial);

class CommercialManager : public host::Component {
public:
    static constexpr std::int32_t MSGFAILDGETREWARD = 10127;
    static constexpr std::int32_t MSGSUCCESSHEADER = 10128;
    static constexpr std::int32_t MSGID_ERROR_TITLE = 10092;
    static constexpr std::int32_t MSGID_ERROR_DETAIL = 10247;

    // Set in the template.
    host::Ref<ConfirmCMWatchDialog> _cmWatchDialog;
    Pallex::ILogger* _logger = nullptr;
    // The channel sent with the watch.
    std::int32_t _currentReword = 0;
    // The channel whose confirmation is being opened; set by the channel's tap.
    static inline std::int32_t ChannelNum = 0;

    // The watch button: the overlay, then a rewarded ad.
    void OnClickCommercialStart();
    void ShowAd(const std::string& msg, const host::ads::AdInfo& adInfo);
    // The ad's reward has been earned: the view counted, then the server's grant.
    void GetReward(const std::optional<std::string>& adUnitId, const host::ads::Reward& reward,
                   const std::optional<host::ads::AdInfo>& adInfo);
    // The skip button: the view counted, then the server's grant for a ticket.
    void OnClickSkipTicketButton();
    // The channel of the confirmation being opened.
    std::int32_t LotteryReward();
    // The reward dialog with the first of the server's granted items; returns once it is open.
    static host::Task<void> CreateSuccessRewardDialog();
    static void CreateFailureDialog(std::int32_t errorCode);
    static void CreateFailureDialog2();

    // The reward's fill on the confirmation, and the last watch (which outlives the
    // confirmation); null before they start.
    host::Task<void>* Filling() { return filling_.get(); }
    static host::Task<void>* Watching() { return watching_.get(); }
    // Forgets the last watch and the channel.
    static void ResetForTests();

    void Start() override;
    void OnCopied(const host::CopyMap& map) override;

private:
    // One watch at a time: a second tap while the server is asked does nothing.
    static bool IsWatching();
    static host::Task<void> Watch(host::Ref<ConfirmCMWatchDialog> confirmation, std::int32_t channel,
                                  bool useSkipTicket);

    std::unique_ptr<host::Task<void>> filling_;
    static inline std::unique_ptr<host::Task<void>> watching_;
};

}  // namespace Wamelo
