/*
 * Runs the unlock of one hint along two paths, a skip ticket or a rewarded advertisement, which
 * meet in the same request and result handling. BeginUnlock takes the ids and the listeners out of
 * the dialog before closing it, and the steps that follow work on those values alone. The loading
 * overlay goes up there and comes down once the result has been handled. Initialize picks the
 * texts by type, and Start fills in the counts and turns off a button whose count is zero.
 */
#include "game/journey/collection/TravelCollectionUnlockHintDialog.h"

#include <array>
#include <exception>
#include <string>
#include <utility>

#include "framework/core/CompositeFormat.h"
#include "framework/core/Logger.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/items/RewardAdManager.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIHelper.h"
#include "game/session/data/APIItemManager.h"
#include "host/engine/GameObject.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

namespace {

using Listeners = std::shared_ptr<std::vector<std::function<void()>>>;

void SwitchLoading(bool on) {
    if (LoadingScreen* loading = LoadingScreen::Instance().Get()) loading->SwitchScreen(on, true);
}

void FlagsOff() {
    BaseSceneHeader::HeaderFlag().SetValue(false);
    BaseSceneHeader::FooterFlag().SetValue(false);
}

void CloseTopKeepingFlagsOff() {
    // The flags are written after the close, so false is the last value set here.
    DialogManager::Close(nullptr);
    FlagsOff();
}

// Closes this dialog as the unlock starts: what the handling needs is taken first.
Listeners TakeListeners(std::vector<std::function<void()>>& listeners) {
    // Move construction leaves the dialog's own vector empty; from here on the listeners are
    // reached through the returned pointer.
    return std::make_shared<std::vector<std::function<void()>>>(std::move(listeners));
}

// What an unlock needs of the dialog, taken before the dialog closes.
struct PendingUnlock {
    std::int32_t destination;
    std::int32_t type;
    Listeners listeners;
};

// The select sound and the loading overlay, then the dialog's close with the bars kept hidden.
PendingUnlock BeginUnlock(std::int32_t destination, std::int32_t type,
                          std::vector<std::function<void()>>& listeners) {
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    SwitchLoading(true);
    // The listeners come in as a reference to the dialog's member, so they must be moved out
    // before the close below.
    PendingUnlock pending{destination, type, TakeListeners(listeners)};
    CloseTopKeepingFlagsOff();
    return pending;
}

// The arguments are taken by value and live in the coroutine's frame, so both awaits can outlast
// the dialog.
host::Task<void> Unlock(std::int32_t destination, std::int32_t type, bool useSkipTicket,
                        Listeners listeners) {
    auto request = APIServer::AlbumUnlockHint(destination, type, useSkipTicket);
    const std::int32_t result = co_await request;
    auto handling = TravelCollectionUnlockHintDialog::HandleResult(result, type, std::move(listeners));
    co_await handling;
    SwitchLoading(false);
}

}  // namespace

Pallex::ILogger& TravelCollectionUnlockHintDialog::Logger() {
    return Pallex::Logger::Get<TravelCollectionUnlockHintDialog>();
}

void TravelCollectionUnlockHintDialog::OnWake() {
    const host::Ref<TravelCollectionUnlockHintDialog> self(this);
    // The click handlers hold a handle and test it at the tap, so a tap after the dialog is gone
    // does nothing.
    if (button && button->_button)
        button->_button->onClick().AddListener([self] {
            if (self) host::Forget(self->OnClickSkipButton());
        });
    if (button2 && button2->_button)
        button2->_button->onClick().AddListener([self] {
            if (self) self->OnClickCommercialStart();
        });
}

void TravelCollectionUnlockHintDialog::Initialize(std::int32_t zellDestinationId, std::int32_t type) {
    _zellDestinationId = zellDestinationId;
    _type = type;
    // Zero picks the season texts, any other type the item texts; HandleResult splits on the same
    // test.
    const bool item = type != 0;
    if (title) title->SetMessageId(item ? MSG_ITEM_TITLE : MSG_SEASON_TITLE);
    if (word) word->SetMessageId(item ? MSG_ITEM_TEXT : MSG_SEASON_TEXT);
}

void TravelCollectionUnlockHintDialog::Start() {
    const std::int32_t tickets =
        APIHelper::GetTicketQuantity(static_cast<std::int32_t>(APIHelper::TicketID::CMSkipTicket));
    if (ticketCount) ticketCount->SetText("\u00D7" + std::to_string(tickets));
    if (tickets <= 0 && button) button->SetButtonActive(false);
    // Without advertisement data the count is taken as zero, which turns the second button off
    // below.
    const std::int32_t left = APIServer::UserAd ? APIServer::UserAd->HintCount() : 0;
    if (timesLeft) {
        // The label's own message is the format; the formatted text must stay.
        std::int32_t format = 0;
        if (auto localized = timesLeft->gameObject().GetComponent<LocalizationText>()) {
            format = localized->MessageId();
            localized->SetEnabled(false);
        }
        const std::array<Pallex::TextArg, 1> values{Pallex::TextArg(left)};
        // A message that cannot be formatted is logged and leaves the label as it was, so the
        // button below is still decided.
        try {
            timesLeft->SetText(Pallex::CompositeFormat(WameloMasterData::GetMessage(format), values));
        } catch (const std::exception& e) {
            Logger().Error(std::string("TravelCollectionUnlockHintDialog: times left: ") + e.what());
        }
    }
    if (left <= 0 && button2) button2->SetButtonActive(false);
}

host::Task<void> TravelCollectionUnlockHintDialog::OnClickSkipButton() {
    PendingUnlock pending = BeginUnlock(_zellDestinationId, _type, OnHintUnlocked);
    auto unlocking = Unlock(pending.destination, pending.type, true, std::move(pending.listeners));
    co_await unlocking;
}

void TravelCollectionUnlockHintDialog::OnClickCommercialStart() {
    const PendingUnlock pending = BeginUnlock(_zellDestinationId, _type, OnHintUnlocked);
    // The first callback sends the unlock with the ticket flag off, the second shows the
    // advertisement. The pending values are captured by copy and the listeners shared, because the
    // dialog has already been closed by the time either runs.
    RewardAdManager::LoadRewardAd(
        [pending](const std::optional<std::string>&, const host::ads::Reward&,
                  const std::optional<host::ads::AdInfo>&) {
            host::Forget(Unlock(pending.destination, pending.type, false, pending.listeners));
        },
        [](const std::string&, const host::ads::AdInfo&) { RewardAdManager::ShowRewarded(); });
}

host::Task<void> TravelCollectionUnlockHintDialog::HandleResult(std::int32_t result, std::int32_t type,
                                                                Listeners listeners) {
    const bool item = type != 0;
    switch (result) {
        case 1: {
            // The dialog is not awaited, so the data and the listeners follow without waiting for
            // the player's OK.
            host::Forget(DialogManager::CreateCommonDialogOk(
                item ? MSG_ITEM_DONE_TITLE : MSG_SEASON_DONE_TITLE,
                item ? MSG_ITEM_DONE_TEXT : MSG_SEASON_DONE_TEXT, MSG_OK, [] { CloseTopKeepingFlagsOff(); }));
            // The user data is updated before the listeners run, so that what they redraw can read
            // the new state.
            APIItemManager::UpdateUserData();
            // Empty functions are passed over, since calling one would throw.
            if (listeners)
                for (const auto& listener : *listeners)
                    if (listener) listener();
            // Brings the ads left up to date; its answer is not needed here.
            auto status = APIServer::HomeStatus();
            co_await status;
            break;
        }
        case 2:
            Logger().Error("AlbumUnlockHint: result=" + std::to_string(result));
            host::Forget(DialogManager::CreateCommonDialogOk(MSGID_ERROR_TITLE, MSGID_ERROR_DETAIL));
            break;
        // Both results show the refusal text, and their OK closes the dialog and keeps the bars
        // hidden as after a success. No listener is raised.
        case 3:
        case 4:
            Logger().Error("AlbumUnlockHint: result=" + std::to_string(result));
            host::Forget(DialogManager::CreateCommonDialogOk(MSGID_ERROR_TITLE, MSG_REFUSED_TEXT, MSG_OK,
                                                             [] { CloseTopKeepingFlagsOff(); }));
            break;
        default:
            break;
    }
}

// A new reference set in the template needs its own line here, or a copy of the dialog would keep
// the old one.
void TravelCollectionUnlockHintDialog::OnCopied(const host::CopyMap& map) {
    title = map.Map(title);
    word = map.Map(word);
    timesLeft = map.Map(timesLeft);
    ticketCount = map.Map(ticketCount);
    button = map.Map(button);
    button2 = map.Map(button2);
}

}  // namespace Wamelo
