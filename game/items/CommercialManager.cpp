/*
 * Takes a press on the watch confirmation through to the server's answer and the dialog that
 * reports it. Start copies the static ChannelNum into the instance and hooks the two buttons of
 * the confirmation, so the channel has to be set before the dialog starts. The watch button goes
 * through RewardAdManager and its callbacks, the skip button straight on, and both end in the
 * static coroutine Watch. Its task sits in the static watching_, shared by all managers, which is
 * both the guard against a second watch and what keeps the request going once the dialog is gone.
 */
#include "game/items/CommercialManager.h"

#include <exception>
#include <utility>

#include "framework/core/Logger.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/items/ConfirmCMWatchDialog.h"
#include "game/items/RewardAdManager.h"
#include "game/items/RewardDialog.h"
#include "game/items/TVCommercialManager.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIItemManager.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

namespace {

Pallex::ILogger& Log() { return Pallex::Logger::Get<CommercialManager>(); }

void Overlay(bool on) {
    if (auto loading = LoadingScreen::Instance()) loading->SwitchScreen(on, true);
}

// The tail is joined on without a space: Failed(3, "True") ends in "code:3 UserSkipTicketTrue",
// and an empty tail leaves just "UserSkipTicket".
std::string Failed(std::int32_t result, const std::string& tail) {
    return "FAILED CommercialWatch Result code:" + std::to_string(result) + " UserSkipTicket" + tail;
}

}  // namespace

APIHelper::ItemCategory RewardCategory(const OpenApi::Model::Commercial& commercial) {
    return APIHelper::ToItemCategoryFromId(commercial.ItemType());
}

// The coroutine keeps `log` by reference and `who` as a bare pointer, so both must outlive the
// load; the callers pass a long-lived logger and a string literal. `owner` must be alive at the
// start, since its destroy token is read from it.
host::Task<ChannelReward> LoadChannelReward(std::int32_t id, host::Ref<host::Component> owner,
                                            Pallex::ILogger& log, const char* who) {
    ChannelReward reward;
    for (const auto& row : *WameloMasterData::Commercial())
        if (row && row->Id() == id) {
            // The first row with the id wins. The shared pointer keeps the row alive across the
            // wait for the icon.
            reward.commercial = row;
            break;
        }
    if (!reward.commercial) {
        log.Warn(std::string(who) + ": no commercial " + std::to_string(id));
        co_return ChannelReward{};
    }
    try {
        auto loading =
            ResourceLoader::LoadSpriteIcon(RewardCategory(*reward.commercial), reward.commercial->ItemId(),
                                           ResourceLoader::Owner(owner), owner->DestroyToken());
        reward.sprite = co_await loading;
    } catch (const std::exception& e) {
        // A load that fails after the owner has gone is not logged, as nobody is left to show the
        // icon.
        if (owner) log.Error(std::string(who) + ": no reward icon: " + e.what());
        co_return ChannelReward{};
    }
    // The owner may have gone during the wait. Handing back an empty reward here too lets the
    // caller tell every failure by testing `commercial` alone.
    if (!owner) co_return ChannelReward{};
    co_return reward;
}

void CommercialManager::Start() {
    const host::Ref<CommercialManager> self(this);
    if (_cmWatchDialog) {
        // The listeners hold a Ref and test it at each call, because the dialog's list may still
        // be raised when this manager is gone.
        _cmWatchDialog->OnCmButtonAction.push_back([self] {
            if (self) self->OnClickCommercialStart();
        });
        _cmWatchDialog->OnSkipTicketAction.push_back([self] {
            if (self) self->OnClickSkipTicketButton();
        });
    }
    _logger = &Log();
    // The channel is copied here, so a later change of ChannelNum does not redirect a watch made
    // from this confirmation.
    _currentReword = LotteryReward();
    std::int32_t rewardId = ChannelNum;
    const auto& ad = APIServer::UserAd;
    // Channel and reward id are different numbers: with ChannelNum 2 and a Channel2CommercialId of
    // 57, SetReward gets 57 while the watch later sends 2. Without an ad state the id is 0.
    if (ChannelNum == 1) rewardId = ad ? ad->Channel1CommercialId() : 0;
    if (ChannelNum == 2) rewardId = ad ? ad->Channel2CommercialId() : 0;
    if (_cmWatchDialog) filling_ = std::make_unique<host::Task<void>>(_cmWatchDialog->SetReward(rewardId));
}

void CommercialManager::OnCopied(const host::CopyMap& map) { _cmWatchDialog = map.Map(_cmWatchDialog); }

// Nothing is drawn by lot: the result is ChannelNum itself.
std::int32_t CommercialManager::LotteryReward() {
    Log().Debug("RewardID" + std::to_string(ChannelNum));
    return ChannelNum;
}

bool CommercialManager::IsWatching() { return watching_ && !watching_->IsCompleted(); }

void CommercialManager::OnClickCommercialStart() {
    if (IsWatching()) return;
    Overlay(true);
    const host::Ref<CommercialManager> self(this);
    // Confirmation and channel are copied for the callbacks, which may run after this manager has
    // been destroyed and its fields can no longer be read.
    const host::Ref<ConfirmCMWatchDialog> confirmation = _cmWatchDialog;
    const std::int32_t channel = _currentReword;
    RewardAdManager::LoadRewardAd(
        [self, confirmation, channel](const std::optional<std::string>& adUnitId,
                                      const host::ads::Reward& reward,
                                      const std::optional<host::ads::AdInfo>& adInfo) {
            // While the manager lives, GetReward does the work; otherwise the lines below repeat
            // its steps with the captured values. A change to one path belongs in the other as
            // well.
            if (self) {
                self->GetReward(adUnitId, reward, adInfo);
                return;
            }
            // The reward is earned: it is claimed even without the confirmation.
            Overlay(false);
            if (IsWatching()) return;
            TVCommercialManager::CMViewCount();
            watching_ = std::make_unique<host::Task<void>>(Watch(confirmation, channel, false));
        },
        [self](const std::string& msg, const host::ads::AdInfo& adInfo) {
            if (self) {
                self->ShowAd(msg, adInfo);
            } else {
                RewardAdManager::ShowRewarded();
            }
        });
}

void CommercialManager::ShowAd(const std::string&, const host::ads::AdInfo&) {
    RewardAdManager::ShowRewarded();
}

void CommercialManager::GetReward(const std::optional<std::string>&, const host::ads::Reward&,
                                  const std::optional<host::ads::AdInfo>&) {
    // Comes before the guard, so the overlay is lifted even when a running watch ends the call
    // here.
    Overlay(false);
    if (IsWatching()) return;
    TVCommercialManager::CMViewCount();
    watching_ = std::make_unique<host::Task<void>>(Watch(_cmWatchDialog, _currentReword, false));
}

void CommercialManager::OnClickSkipTicketButton() {
    if (IsWatching()) return;
    TVCommercialManager::CMViewCount();
    watching_ = std::make_unique<host::Task<void>>(Watch(_cmWatchDialog, _currentReword, true));
}

// Static and with all arguments by value, so that nothing in it touches a manager that may be
// destroyed during the request. Result 1 is the grant; 2 and 3 are failures whose message depends
// on whether a ticket was used.
host::Task<void> CommercialManager::Watch(host::Ref<ConfirmCMWatchDialog> confirmation, std::int32_t channel,
                                          bool useSkipTicket) {
    std::int32_t result = 0;
    try {
        auto asking = APIServer::CommercialWatch(channel, useSkipTicket);
        result = co_await asking;
    } catch (const std::exception& e) {
        // Nothing was granted: the confirmation stays for another try.
        Log().Error(std::string("CommercialManager: the watch gave no answer: ") + e.what());
        co_return;
    }
    // The confirmation by name: a message the request raised may lie above it.
    if (confirmation) DialogManager::Close(host::Ref<DialogParent>(confirmation));
    if (result == 1) {
        auto showing = CreateSuccessRewardDialog();
        // Called without waiting for the reward dialog to open; only the end of the watch waits
        // for that.
        APIItemManager::UpdateUserData();
        co_await showing;
        co_return;
    }
    if (!useSkipTicket) {
        if (result == 2 || result == 3) {
            CreateFailureDialog(result);
            Log().Error(Failed(result, "False"));
        } else {
            Log().Debug("CommercialWatch Result code:" + std::to_string(result));
        }
        co_return;
    }
    // With a ticket, 2 has a titled message of its own without the code, while 3 shares the ad
    // path's message with the code behind it.
    if (result == 2) {
        CreateFailureDialog2();
        Log().Error(Failed(2, ""));
    } else if (result == 3) {
        CreateFailureDialog(3);
        Log().Error(Failed(3, "True"));
    }
}

host::Task<void> CommercialManager::CreateSuccessRewardDialog() {
    // Held in a local across the wait, so the dialog shows this grant even if
    // APIServer::RewardItems is set anew meanwhile.
    const auto items = APIServer::RewardItems;
    auto creating = DialogManager::Create<RewardDialog>();
    const host::Ref<RewardDialog> dialog = co_await creating;
    if (!dialog || !items || items->empty() || !items->front()) co_return;
    const auto& item = *items->front();
    dialog->SetView(MSGSUCCESSHEADER, item.ItemType(), item.ItemId(), item.ItemQuantity());
}

void CommercialManager::CreateFailureDialog(std::int32_t errorCode) {
    // The code follows the master text in brackets: code 3 gives the message and then "(3)".
    const std::string text =
        WameloMasterData::GetMessage(MSGFAILDGETREWARD) + "(" + std::to_string(errorCode) + ")";
    // The dialog's task is let go, so the watch counts as completed without waiting for the
    // player's answer, and a new one may start.
    host::Forget(DialogManager::CreateCommonDialogOk(-1, text));
}

void CommercialManager::CreateFailureDialog2() {
    host::Forget(DialogManager::CreateCommonDialogTopOk(MSGID_ERROR_TITLE, MSGID_ERROR_DETAIL));
}

void CommercialManager::ResetForTests() {
    watching_.reset();
    ChannelNum = 0;
}

}  // namespace Wamelo
