/*
 * Grants the daily login bonus and tells the home status whether it is due. The state lives as
 * text in per-player store values: LoginBonusReceive reads them to decide, grants through
 * GrantItem and then writes them back, and FillHomeRewards looks at the same received day. Two of
 * the Controls methods at the end write some of those values directly, so the next receive sees a
 * forced bonus or a day already used up.
 */
#include "devserver/Rewards.h"

#include <memory>
#include <optional>

#include "devserver/Controls.h"
#include "devserver/RecordFill.h"
#include "devserver/Store.h"
#include "game/api/model/records/Json.h"
#include "host/engine/Clock.h"

namespace devserver::detail {

using namespace Wamelo::OpenApi::Model;

namespace {

// The player values the login bonus keeps: the server day of the last single receive, whether
// that day's bonus was doubled and whether doubling was offered, the bonus itself (wire JSON),
// and a bonus the controls set for the next receive.
constexpr const char* kReceivedDay = "login_bonus.received_day";
constexpr const char* kDoubled = "login_bonus.doubled";
constexpr const char* kOffered = "login_bonus.offered";
// Kept from the single receive, so doubling repeats that very bonus even if the player's language
// or the controls have changed since.
constexpr const char* kItem = "login_bonus.item";
constexpr const char* kNext = "login_bonus.next";

struct Words {
    const char* Ja;
    const char* En;
    const char* Tw;
};

// The sample's bonus calendar, one entry a day in turn; rank 1 is the plainest.
struct CalendarDay {
    int Rank;
    Words RankText;
    int ItemType;
    int ItemId;
    int Quantity;
};

const CalendarDay kCalendar[] = {
    {1, {"小吉", "Small luck", "小吉"}, 7, 0, 50},
    {2, {"中吉", "Good luck", "中吉"}, 2, 10001, 1},
    {3, {"大吉", "Great luck", "大吉"}, 6, 0, 30},
    {1, {"小吉", "Small luck", "小吉"}, 2, 10000, 1},
    {2, {"中吉", "Good luck", "中吉"}, 7, 0, 100},
    {4, {"超大吉", "Superb luck", "超大吉"}, 2, 10001, 3},
    {5, {"極大吉", "Supreme luck", "極大吉"}, 6, 0, 100},
};
// Taken from the table, so adding an entry shifts which bonus falls on a given day.
constexpr std::int64_t kCalendarLength = sizeof kCalendar / sizeof kCalendar[0];

std::optional<std::int64_t> Number(const std::optional<std::string>& text) { return WholeNumber<std::int64_t>(text); }

bool Flag(Store& store, const std::string& playerId, const char* name) {
    return Number(store.PlayerValue(playerId, name)).value_or(0) != 0;
}

// An empty optional equals no day, so a player without a readable value counts as not having
// received.
bool ReceivedOn(Store& store, const std::string& playerId, std::int64_t day) {
    return Number(store.PlayerValue(playerId, kReceivedDay)) == day;
}

// The day's bonus: the one the controls set, else the calendar's entry in the player's language.
LoginBonusItem BonusOf(Core& core, const std::string& playerId, std::int64_t day) {
    if (auto next = core.Data().PlayerValue(playerId, kNext)) {
        try {
            return Wamelo::Json::Read<LoginBonusItem>(*next);
        } catch (const Wamelo::Json::ReadException&) {
        }
    }
    // The second modulo keeps days before 1970 in range: day -1 gives -1, then 6, the last entry;
    // day 20000 gives 1, the second.
    const std::int64_t index = ((day % kCalendarLength) + kCalendarLength) % kCalendarLength;
    const CalendarDay& entry = kCalendar[index];
    const auto account = core.Data().FindByPlayer(playerId);
    const int locale = account ? account->LocaleId : 1;
    // Locales other than 2 and 3, and a missing account, get the Japanese text.
    const char* words = locale == 2 ? entry.RankText.En : locale == 3 ? entry.RankText.Tw : entry.RankText.Ja;
    return LoginBonusItem(static_cast<int>(index) + 1, entry.ItemType, entry.ItemId, entry.Quantity, entry.Rank,
                          std::string(words));
}

}  // namespace

// Rounds down on both sides of zero: 86399 is day 0, -1 and -86400 are day -1, -86401 is day -2.
// Plain division would put -1 into day 0.
std::int64_t ServerDay(std::int64_t unixSeconds) {
    return unixSeconds >= 0 ? unixSeconds / 86400 : -((-unixSeconds + 86399) / 86400);
}

std::string LoginBonusReceive(Core& core, Exchange& exchange) {
    const auto request = Body<PostLoginBonusReceiveRequest>(exchange);
    Store& store = core.Data();
    const std::string& player = exchange.PlayerId;
    const std::int64_t today = ServerDay(ServerNow(core, exchange));
    PostLoginBonusReceive200Response answer;
    // The answer starts as the refusal, so each early return below sends code 2 with no grant.
    answer.SetResultCode(2);
    answer.SetEnableAd(false);

    LoginBonusItem bonus;
    if (request.AdWatched()) {
        // Doubling: today's single bonus taken, offered for doubling, not doubled yet.
        if (!ReceivedOn(store, player, today) || Flag(store, player, kDoubled) || !Flag(store, player, kOffered))
            return Wamelo::Json::Write(answer);
        const auto kept = store.PlayerValue(player, kItem);
        if (!kept) return Wamelo::Json::Write(answer);
        try {
            bonus = Wamelo::Json::Read<LoginBonusItem>(*kept);
        } catch (const Wamelo::Json::ReadException&) {
            return Wamelo::Json::Write(answer);
        }
    } else {
        if (ReceivedOn(store, player, today)) return Wamelo::Json::Write(answer);
        bonus = BonusOf(core, player, today);
    }

    UserDataSet set = PlayerDataOf(core, player);
    UserDataSet created, updated;
    // Nothing has been stored yet, so a refused item type leaves the day open and the player's
    // data unchanged.
    if (!GrantItem(set, bonus.ItemType(), bonus.ItemId(), bonus.ItemQuantity(), created, updated))
        return Wamelo::Json::Write(answer);
    store.SetUserData(player, Wamelo::Json::Write(set));
    if (request.AdWatched()) {
        store.SetPlayerValue(player, kDoubled, "1");
    } else {
        const bool offered = core.Control().LoginBonusAdOffer();
        store.SetPlayerValue(player, kReceivedDay, std::to_string(today));
        // Clears the flag left from an earlier day, which would otherwise block today's doubling.
        store.SetPlayerValue(player, kDoubled, "0");
        store.SetPlayerValue(player, kOffered, offered ? "1" : "0");
        store.SetPlayerValue(player, kItem, Wamelo::Json::Write(bonus));
        // A bonus set by the controls is used up by one successful single receive.
        store.RemovePlayerValue(player, kNext);
        answer.SetEnableAd(offered);
    }
    answer.SetLoginBonusItem(std::make_shared<LoginBonusItem>(bonus));
    return CodeAnswerOn(std::move(answer), 1, DiffOf(std::move(created), std::move(updated)));
}

void FillHomeRewards(Core& core, const Exchange& exchange, GetHomeStatus200Response& answer) {
    answer.SetEnableLoginBonus(!ReceivedOn(core.Data(), exchange.PlayerId, ServerDay(ServerNow(core, exchange))));
}

}  // namespace devserver::detail

namespace devserver {

// Affects later single receives; one already made keeps the offer stored with it.
void Controls::SetLoginBonusAdOffer(bool offered) {
    std::lock_guard lock(mutex_);
    loginBonusAdOffer_ = offered;
}

bool Controls::LoginBonusAdOffer() const {
    std::lock_guard lock(mutex_);
    return loginBonusAdOffer_;
}

// Dropping the received day makes the bonus due again today. The key texts must match kNext and
// kReceivedDay.
void Controls::SetLoginBonusToday(const std::string& playerId, const LoginBonusSeed& bonus) {
    Store& store = RunningStore();
    const Wamelo::OpenApi::Model::LoginBonusItem item(bonus.Id, bonus.ItemType, bonus.ItemId, bonus.Quantity,
                                                      bonus.Rank, bonus.RankText);
    store.SetPlayerValue(playerId, "login_bonus.next", Wamelo::Json::Write(item));
    store.RemovePlayerValue(playerId, "login_bonus.received_day");
}

void Controls::SetLoginBonusReceived(const std::string& playerId) {
    const std::int64_t today = detail::ServerDay(host::Clock::UnixTimeSeconds() + ClockOffset());
    Store& store = RunningStore();
    store.SetPlayerValue(playerId, "login_bonus.received_day", std::to_string(today));
    // Marked doubled as well, so a doubling request is refused like a single one.
    store.SetPlayerValue(playerId, "login_bonus.doubled", "1");
}

}  // namespace devserver
