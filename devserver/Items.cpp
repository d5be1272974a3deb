/*
 * Raises a player's item capacity in steps, paid with an ad-skip ticket or an advertisement
 * extension. Tickets and capacity live in the player's data set, while the extensions left are a
 * separate value in the store that starts at a default. The home status and the controls read that
 * same value.
 */
#include "devserver/Items.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "devserver/Controls.h"
#include "devserver/RecordFill.h"
#include "devserver/Rewards.h"
#include "devserver/RuleSupport.h"
#include "devserver/Shop.h"
#include "devserver/Store.h"
#include "game/api/model/records/Json.h"

namespace devserver::detail {

using namespace Wamelo::OpenApi::Model;

namespace {

constexpr int kMaxCapacity = 2000;
constexpr int kStep = 5;
// Advertisement extensions a new player has.
constexpr int kStartingAdExtensions = 3;
constexpr const char* kAdsLeft = "items.ad_extensions";

std::string Answer(int code, std::shared_ptr<UserDataDiff> diff = nullptr) {
    return CodeAnswer<PostItemExtendCapacity200Response>(code, std::move(diff));
}

// Adds up all rows of the ticket, so a ticket split over several rows counts in full.
int TicketsHeld(const UserDataSet& set) {
    int held = 0;
    if (set.UserTicket())
        for (const auto& row : *set.UserTicket())
            if (row && row->TicketId() == kAdSkipTicket) held += row->Quantity();
    return held;
}

}  // namespace

int AdExtensionsLeft(Store& store, const std::string& player) {
    return StoredCount(store, player, kAdsLeft, kStartingAdExtensions);
}

std::string ItemExtendCapacity(Core& core, Exchange& exchange) {
    const auto request = Body<PostItemExtendCapacityRequest>(exchange);
    Store& store = core.Data();
    const std::string& player = exchange.PlayerId;
    Purchase change(PlayerDataOf(core, player));
    // Needs a player row in the set. The reference reaches into the set, so the new capacity is
    // part of what is written below.
    User& user = *change.Set.User()->front();
    if (user.ItemCapacity() >= kMaxCapacity) return Answer(3);
    const int adsLeft = AdExtensionsLeft(store, player);
    if (request.UseSkipTicket()) {
        if (TicketsHeld(change.Set) < 1) return Answer(2);
        change.Grant(kTicket, kAdSkipTicket, -1);
    } else if (adsLeft < 1) {
        return Answer(2);
    }
    // The last step may be shorter: 1998 becomes 2000, not 2003.
    user.SetItemCapacity(std::min(user.ItemCapacity() + kStep, kMaxCapacity));
    change.Close();
    store.SetUserData(player, Wamelo::Json::Write(change.Set));
    // Spent only after the refusals are past, and never when a ticket paid.
    if (!request.UseSkipTicket()) store.SetPlayerValue(player, kAdsLeft, std::to_string(adsLeft - 1));
    return Answer(1, std::make_shared<UserDataDiff>(change.Diff));
}

void FillHomeItemAds(Core& core, const Exchange& exchange, GetHomeStatus200Response& answer) {
    // Copies the existing advertisement row, so its other fields survive.
    auto ad = answer.UserAd() ? std::make_shared<UserAd>(*answer.UserAd()) : std::make_shared<UserAd>();
    ad->SetItemCount(AdExtensionsLeft(core.Data(), exchange.PlayerId));
    answer.SetUserAd(ad);
}

}  // namespace devserver::detail

namespace devserver {

void Controls::SetItemAdExtensions(const std::string& playerId, int left) {
    // The key must match kAdsLeft, or AdExtensionsLeft would not see the value.
    RunningStore().SetPlayerValue(playerId, "items.ad_extensions", std::to_string(left));
}

int Controls::ItemAdExtensions(const std::string& playerId) {
    return detail::AdExtensionsLeft(RunningStore(), playerId);
}

}  // namespace devserver
