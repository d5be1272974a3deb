/*
 * Runs two ad channels: a watch passes the lock, ticket and view checks, draws a reward, saves it,
 * and moves the channel on to the next commercial behind a cooldown. The state lies in the store
 * as text values per player: a commercial id and an unlock time for each channel, and a count of
 * views named by the server day, with a default for a missing value. The home status reads it
 * through the same helpers, so both agree. The controls at the end spell the value names out, so
 * those must stay equal to what ChannelName and LeftName build.
 */
#include "devserver/Commercials.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/Controls.h"
#include "devserver/RecordFill.h"
#include "devserver/Missions.h"
#include "devserver/Rewards.h"
#include "devserver/RuleSupport.h"
#include "devserver/Store.h"
#include "game/api/model/records/Json.h"
#include "host/engine/Clock.h"

namespace devserver::detail {

using namespace Wamelo::OpenApi::Model;

namespace {

// Views a player may watch a server day; how long a watched channel stays locked (seconds).
constexpr int kDailyViews = 5;
constexpr std::int64_t kDefaultCooldown = 1800;

std::optional<std::int64_t> Number(const std::optional<std::string>& text) { return WholeNumber<std::int64_t>(text); }

// Channel 1 with "unlock" gives "cm.ch1.unlock".
std::string ChannelName(int channel, const char* what) { return "cm.ch" + std::to_string(channel) + "." + what; }
std::string LeftName(std::int64_t now) { return "cm.left.d" + std::to_string(ServerDay(now)); }

std::int64_t Cooldown() { return SecondsSetting("WAMELO_DEVSERVER_CHANNEL_COOLDOWN", kDefaultCooldown); }

// The sample's commercials in master order.
const std::vector<std::shared_ptr<Commercial>>& Commercials() {
    // Built once, at first use, and kept for the life of the process. Null rows are dropped here,
    // which is why the other functions use the rows without a check.
    static const std::vector<std::shared_ptr<Commercial>> rows = [] {
        std::vector<std::shared_ptr<Commercial>> out;
        if (const auto& list = SampleMaster().Commercial())
            for (const auto& row : *list)
                if (row) out.push_back(row);
        return out;
    }();
    return rows;
}

std::shared_ptr<Commercial> CommercialOf(int id) {
    for (const auto& row : Commercials())
        if (row->Id() == id) return row;
    return nullptr;
}

// A channel's commercial (channel 1 the first row, channel 2 the second, until a watch draws
// another) and unlock time (open from the start).
int ChannelCommercial(Store& store, const std::string& player, int channel) {
    // A stored id wins over the starting order, even when the master has no such row; CommercialOf
    // then finds nothing and the watch answers 2.
    if (const auto id = Number(store.PlayerValue(player, ChannelName(channel, "id")))) return static_cast<int>(*id);
    const auto& rows = Commercials();
    // Also keeps the remainder below from dividing by zero.
    if (rows.empty()) return 0;
    // With three rows channel 2 starts at index 1; with a single row both channels show that one.
    return rows[static_cast<std::size_t>(channel - 1) % rows.size()]->Id();
}

std::int64_t UnlockTime(Store& store, const std::string& player, int channel) {
    return Number(store.PlayerValue(player, ChannelName(channel, "unlock"))).value_or(0);
}

int ViewsLeft(Store& store, const std::string& player, std::int64_t now) {
    return static_cast<int>(Number(store.PlayerValue(player, LeftName(now))).value_or(kDailyViews));
}

std::int32_t Seconds32(std::int64_t value) { return static_cast<std::int32_t>(value); }

}  // namespace

// The result starts as 2, so the early returns carry it unless they set another. Everything up to
// the first store write works on data in memory, and a refused watch leaves the player's data as
// it was.
std::string CommercialWatch(Core& core, Exchange& exchange) {
    const auto request = Body<PostCommercialWatchRequest>(exchange);
    Store& store = core.Data();
    const std::string& player = exchange.PlayerId;
    const std::int64_t now = ServerNow(core, exchange);
    PostCommercialWatch200Response answer;
    answer.SetResultCode(2);
    const int channel = request.Channel();
    if (channel != 1 && channel != 2) return Wamelo::Json::Write(answer);
    // The channel is open from the unlock second itself: locked until 1000, it can be watched at
    // 1000.
    if (UnlockTime(store, player, channel) > now) return Wamelo::Json::Write(answer);
    const auto commercial = CommercialOf(ChannelCommercial(store, player, channel));
    if (!commercial) return Wamelo::Json::Write(answer);

    UserDataSet set = PlayerDataOf(core, player);
    UserDataSet created, updated;
    // Only looks for a ticket. It is spent after the view check, so a player with no views left
    // keeps it, while a missing ticket gives 2 even when the views are used up too.
    if (request.UseSkipTicket()) {
        std::shared_ptr<UserTicket> held;
        if (set.UserTicket())
            for (const auto& row : *set.UserTicket())
                if (row && row->TicketId() == kAdSkipTicket && row->Quantity() > 0) held = row;
        if (!held) return Wamelo::Json::Write(answer);
    }
    // A watch skipped with a ticket uses up one of the day's views as well.
    const int left = ViewsLeft(store, player, now);
    if (left <= 0) {
        answer.SetResultCode(3);
        return Wamelo::Json::Write(answer);
    }
    if (request.UseSkipTicket()) GrantItem(set, kTicket, kAdSkipTicket, -1, created, updated);
    const int least = commercial->ItemQuantityMin();
    // Keeps the range from turning negative when the least is above the most; the quantity is then
    // the least.
    const int most = std::max(least, commercial->ItemQuantityMax());
    // With least 2 and most 5, Draw(4) gives 0 to 3, so the quantity is 2 to 5.
    const int quantity = least + core.Control().Draw(most - least + 1);
    // On failure the set is not written, so a ticket already taken from it stays with the player
    // in the store.
    if (!GrantItem(set, commercial->ItemType(), commercial->ItemId(), quantity, created, updated)) {
        answer.SetResultCode(2);
        return Wamelo::Json::Write(answer);
    }
    store.SetUserData(player, Wamelo::Json::Write(set));
    store.SetPlayerValue(player, LeftName(now), std::to_string(left - 1));
    // Locked for a while, then showing the next commercial of the list.
    const auto& rows = Commercials();
    // Stays the same commercial if the loop finds no match.
    int next = commercial->Id();
    // The remainder wraps the end of the list: in rows with ids 11, 12 and 13, commercial 13 is
    // followed by 11.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->Id() == commercial->Id()) next = rows[(i + 1) % rows.size()]->Id();
    store.SetPlayerValue(player, ChannelName(channel, "id"), std::to_string(next));
    store.SetPlayerValue(player, ChannelName(channel, "unlock"), std::to_string(now + Cooldown()));
    // Reached only by a rewarded watch, so refused ones do not count for missions.
    CountMissionAction(core, player, MissionAction::Channel, now);

    answer.SetItems(One(RewardOf(commercial->ItemType(), commercial->ItemId(), quantity)));
    return CodeAnswerOn(std::move(answer), 1, DiffOf(std::move(created), std::move(updated)));
}

// Starts from a copy of the ad state already in the answer, so the hint count set by the
// collection is kept.
void FillHomeCommercials(Core& core, const Exchange& exchange, GetHomeStatus200Response& answer) {
    Store& store = core.Data();
    const std::string& player = exchange.PlayerId;
    const std::int64_t now = ServerNow(core, exchange);
    auto ad = answer.UserAd() ? std::make_shared<UserAd>(*answer.UserAd()) : std::make_shared<UserAd>();
    ad->SetCommercialCount(ViewsLeft(store, player, now));
    ad->SetChannel1CommercialId(ChannelCommercial(store, player, 1));
    ad->SetChannel2CommercialId(ChannelCommercial(store, player, 2));
    ad->SetChannel1UnlockTime(Seconds32(UnlockTime(store, player, 1)));
    ad->SetChannel2UnlockTime(Seconds32(UnlockTime(store, player, 2)));
    // The start of the next server day, in seconds: for day 10 it is 11 * 86400 = 950400.
    ad->SetChannelUpdateTime(Seconds32((ServerDay(now) + 1) * 86400));
    answer.SetUserAd(ad);
}

}  // namespace devserver::detail

namespace devserver {

// An unlock time of 0 opens the channel at once. The id is not checked here.
void Controls::SetChannel(const std::string& playerId, int channel, int commercialId, std::int64_t unlockTime) {
    Store& store = RunningStore();
    store.SetPlayerValue(playerId, "cm.ch" + std::to_string(channel) + ".id", std::to_string(commercialId));
    store.SetPlayerValue(playerId, "cm.ch" + std::to_string(channel) + ".unlock", std::to_string(unlockTime));
}

// Sets the count of the current day only, by the host clock plus the clock offset; any other day
// keeps its own.
void Controls::SetCommercialCount(const std::string& playerId, int left) {
    const std::int64_t now = host::Clock::UnixTimeSeconds() + ClockOffset();
    RunningStore().SetPlayerValue(playerId, "cm.left.d" + std::to_string(detail::ServerDay(now)), std::to_string(left));
}

}  // namespace devserver
