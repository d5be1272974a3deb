/*
 * Keeps daily, weekly and lasting missions as counters in the player's stored values and pays out
 * their rewards. CountMissionAction raises counters named after the action and the period, and the
 * status and receive rules compare them with a fixed table of goals. A new day or week starts from
 * zero because its counter has a new name, not because an old one is reset. Counting can raise the
 * player's update flag and receiving brings it in line with what is left, so callers store their
 * own changes before they count.
 */
#include "devserver/Missions.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "devserver/Controls.h"
#include "devserver/Rewards.h"
#include "devserver/RuleSupport.h"
#include "devserver/Store.h"
#include "devserver/sample/SampleMasterData.h"
#include "game/api/model/Model.h"
#include "game/api/model/records/Json.h"
#include "host/engine/Clock.h"
#include "host/engine/Log.h"

namespace devserver::detail {

using namespace Wamelo::OpenApi::Model;

namespace {

// The event mission is counted under Always too: its counts run on under one name, while Bounds
// gives the open window as its dates.
enum class Period { Day, Week, Always };

// A name in each of the player's languages.
struct Words {
    const char* Ja;
    const char* En;
    const char* Tw;
    // 2 and 3 pick their own text; 1 and any other number fall back to Ja.
    std::string In(int locale) const { return locale == 2 ? En : locale == 3 ? Tw : Ja; }
};

// The table below fills this in member order, so a member moved or inserted shifts the values
// after it. ItemType, ItemId and Quantity are the reward as GrantItem takes it.
struct Goal {
    int Id;
    Words Name;
    MissionAction Action;
    int Required;
    int ItemType;
    int ItemId;
    int Quantity;
};

struct MissionPlan {
    int Id;
    Words Name;
    int Type;
    Period Counted;
    std::vector<Goal> Goals;
};

// The sample's missions, in the order the server lists them.
const std::vector<MissionPlan>& Plans() {
    // Goal ids must differ across the whole table: the received mark and the id sent to
    // MissionReceive name a goal without its mission. Goals with the same action and period share
    // one counter. A reward must be of a type GrantItem accepts, or its goal stays reached and
    // unpaid.
    static const std::vector<MissionPlan> plans = {
        {20001,
         {"デイリーミッション", "Daily missions", "每日任務"},
         2,
         Period::Day,
         {{201, {"旅に出よう", "Go on a journey", "去旅行吧"}, MissionAction::Journey, 1, 7, 0, 50},
          {202,
           {"プレゼントを受け取ろう", "Get a present", "領取禮物吧"},
           MissionAction::Gift,
           1,
           2,
           10001,
           1},
          {203,
           {"TVチャンネルを2回見よう", "Watch TV channels twice", "觀看電視頻道2次"},
           MissionAction::Channel,
           2,
           6,
           0,
           10},
          // Reached by the day's first login: a mission to claim from the first start on.
          {204, {"ログインしよう", "Log in today", "今天登入吧"}, MissionAction::Login, 1, 6, 0, 20}}},
        {30001,
         {"ウィークリーミッション", "Weekly missions", "每週任務"},
         3,
         Period::Week,
         {{301, {"5日ログインしよう", "Log in on 5 days", "登入5天"}, MissionAction::Login, 5, 2, 10000, 1},
          {302, {"旅に5回出よう", "Go on 5 journeys", "去旅行5次"}, MissionAction::Journey, 5, 7, 0, 300},
          {303,
           {"プレゼントを3回受け取ろう", "Get presents 3 times", "領取禮物3次"},
           MissionAction::Gift,
           3,
           6,
           0,
           30}}},
        {10002,
         {"スタートミッション", "Starter missions", "新手任務"},
         1,
         Period::Always,
         {{101, {"はじめての旅", "Your first journey", "第一次旅行"}, MissionAction::Journey, 1, 2, 10001, 2},
          {102,
           {"はじめてのプレゼント", "Your first present", "第一份禮物"},
           MissionAction::Gift,
           1,
           7,
           0,
           100}}},
        {40001,
         {"イベントミッション", "Event missions", "活動任務"},
         1,
         Period::Always,
         {{401,
           {"TVチャンネルを3回見よう", "Watch TV channels 3 times", "觀看電視頻道3次"},
           MissionAction::Channel,
           3,
           2,
           10001,
           3}}},
    };
    return plans;
}

std::int64_t Week(std::int64_t day) {
    // Weeks start on Mondays (day 0 was a Thursday).
    const std::int64_t shifted = day + 3;
    // Rounds down where plain division would round towards zero: day -4 shifts to -1 and gives
    // week -1, while day -3 shifts to 0 and gives week 0.
    return shifted >= 0 ? shifted / 7 : -((-shifted + 6) / 7);
}

// Day 20000 gives "d20000" for the day and, as 20003 / 7 is 2857, "w2857" for the week. The key
// for Always holds no date, so it lasts.
std::string PeriodKey(Period period, std::int64_t now) {
    const std::int64_t day = ServerDay(now);
    switch (period) {
        case Period::Day: return "d" + std::to_string(day);
        case Period::Week: return "w" + std::to_string(Week(day));
        case Period::Always: break;
    }
    return "all";
}

// The period's bounds in server time: the day, the week, or the sample's open window.
std::pair<std::int64_t, std::int64_t> Bounds(Period period, std::int64_t now) {
    const std::int64_t day = ServerDay(now);
    if (period == Period::Day) return {day * 86400, (day + 1) * 86400};
    if (period == Period::Week) {
        // Undoes the shift in Week to find the Monday: week 2857 runs from day 19996 up to, but
        // not including, day 20003.
        const std::int64_t first = Week(day) * 7 - 3;
        return {first * 86400, (first + 7) * 86400};
    }
    const sample::Window open = sample::OpenWindow(now);
    return {open.From, open.Until};
}

// The action's number is part of the stored name, as in "mission.count.2.d20000" for journeys, so
// renumbering MissionAction would hand old counts to other actions.
std::string CountName(MissionAction action, const std::string& period) {
    return "mission.count." + std::to_string(static_cast<int>(action)) + "." + period;
}

// With the period in the name, a daily goal received today can be received again tomorrow, while
// an Always goal pays once.
std::string ReceivedName(int goalId, const std::string& period) {
    return "mission.received." + std::to_string(goalId) + "." + period;
}

// A stored count: 0 while none is kept. Anything but a whole number is not taken for one: the
// rule fails (and writes nothing) rather than count on from a damaged value.
int Number(Store& store, const std::string& player, const std::string& name) {
    const auto text = store.PlayerValue(player, name);
    if (!text) return 0;
    if (const auto value = WholeNumber<int>(text)) return *value;
    // The log names the counter and the player; the exception text leaves both out.
    host::Log::Error("devserver: the stored mission count " + name + " of player " + player +
                     " is not a whole number");
    throw std::runtime_error("a stored mission count is not a whole number");
}

int Count(Store& store, const std::string& player, MissionAction action, Period period, std::int64_t now) {
    return Number(store, player, CountName(action, PeriodKey(period, now)));
}

// The mark's presence decides, not its text.
bool Received(Store& store, const std::string& player, const Goal& goal, Period period, std::int64_t now) {
    return store.PlayerValue(player, ReceivedName(goal.Id, PeriodKey(period, now))).has_value();
}

// Counts may run past the goal, hence "at least": three gifts on one day still reach a goal of one
// until its mark is set.
bool Reached(Store& store, const std::string& player, const MissionPlan& plan, const Goal& goal, std::int64_t now) {
    return Count(store, player, goal.Action, plan.Counted, now) >= goal.Required &&
           !Received(store, player, goal, plan.Counted, now);
}

// Looks at the goals of all actions, so a goal reached earlier and not yet received also counts.
bool AnyReached(Store& store, const std::string& player, std::int64_t now) {
    for (const auto& plan : Plans())
        for (const auto& goal : plan.Goals)
            if (Reached(store, player, plan, goal, now)) return true;
    return false;
}

// Sets the player row's flag in the data set; the new row, or none when it did not change.
std::shared_ptr<User> MarkUpdated(UserDataSet& set, bool updated) {
    auto user = First(set.User());
    // An unchanged flag returns nothing, which lets CountMissionAction skip a write of the whole
    // data set.
    if (!user || user->MissionUpdated() == updated) return nullptr;
    user->SetMissionUpdated(updated);
    PutUser(set, user);
    return user;
}

}  // namespace

void CountMissionAction(Core& core, const std::string& playerId, MissionAction action, std::int64_t serverNow) {
    Store& store = core.Data();
    if (action == MissionAction::Login) {
        const std::string today = std::to_string(ServerDay(serverNow));
        // With no day stored yet the comparison is false, so a player's first login counts.
        if (store.PlayerValue(playerId, "mission.login_day") == today) return;
        store.SetPlayerValue(playerId, "mission.login_day", today);
    }
    // All three counters rise whether or not a goal uses them: a first journey on day 20000 sets
    // ".d20000", ".w2857" and ".all" to 1.
    for (Period period : {Period::Day, Period::Week, Period::Always}) {
        const std::string name = CountName(action, PeriodKey(period, serverNow));
        store.SetPlayerValue(playerId, name, std::to_string(Number(store, playerId, name) + 1));
    }
    if (!AnyReached(store, playerId, serverNow)) return;
    // The data set is read from the store here and written back whole, so a change the caller has
    // not stored yet would be missing from it.
    UserDataSet set = PlayerDataOf(core, playerId);
    if (MarkUpdated(set, true)) store.SetUserData(playerId, Wamelo::Json::Write(set));
}

std::string MissionStatus(Core& core, Exchange& exchange) {
    Store& store = core.Data();
    const std::int64_t now = ServerNow(core, exchange);
    const auto account = store.FindByPlayer(exchange.PlayerId);
    const int locale = account ? account->LocaleId : 1;
    auto missions = std::make_shared<std::vector<std::shared_ptr<Mission>>>();
    for (const auto& plan : Plans()) {
        // The count goes out uncapped: a third channel on one day reads 3 where 2 are required.
        auto entries = std::make_shared<std::vector<std::shared_ptr<UserMissionAction>>>();
        for (const auto& goal : plan.Goals)
            entries->push_back(std::make_shared<UserMissionAction>(
                goal.Id, goal.Name.In(locale), goal.Required,
                Count(store, exchange.PlayerId, goal.Action, plan.Counted, now),
                Reached(store, exchange.PlayerId, plan, goal, now), goal.ItemType, goal.ItemId,
                goal.Quantity));
        const auto [start, end] = Bounds(plan.Counted, now);
        missions->push_back(
            std::make_shared<Mission>(plan.Id, plan.Name.In(locale), plan.Type, start, end, entries));
    }
    GetMissionStatus200Response answer;
    answer.SetMissions(missions);
    return Wamelo::Json::Write(answer);
}

std::string MissionReceive(Core& core, Exchange& exchange) {
    const auto request = Body<PostMissionReceiveRequest>(exchange);
    Store& store = core.Data();
    const std::string& player = exchange.PlayerId;
    const std::int64_t now = ServerNow(core, exchange);
    const int wanted = request.Id();
    PostMissionReceive200Response answer;
    answer.SetResultCode(2);

    // One working copy takes the rewards of all goals, and it is stored once at the end.
    UserDataSet set = PlayerDataOf(core, player);
    UserDataSet created, updated;
    std::vector<std::string> taken;
    for (const auto& plan : Plans()) {
        for (const auto& goal : plan.Goals) {
            if (wanted != 0 && goal.Id != wanted) continue;
            if (!Reached(store, player, plan, goal, now)) continue;
            // A reward that cannot be granted leaves its goal unmarked, so it stays open.
            if (!GrantItem(set, goal.ItemType, goal.ItemId, goal.Quantity, created, updated)) continue;
            taken.push_back(ReceivedName(goal.Id, PeriodKey(plan.Counted, now)));
        }
    }
    if (taken.empty()) return Wamelo::Json::Write(answer);
    // The marks go in before AnyReached reads them; otherwise the goals just paid would keep the
    // flag raised.
    for (const auto& name : taken) store.SetPlayerValue(player, name, "1");
    // The flag follows what is left to receive; the diff carries the player row as it is now.
    MarkUpdated(set, AnyReached(store, player, now));
    if (set.User() && !set.User()->empty() && set.User()->front())
        updated.SetUser(One(set.User()->front()));
    store.SetUserData(player, Wamelo::Json::Write(set));
    answer.SetFlashPaymentProductIds(std::make_shared<std::vector<std::int32_t>>());
    return CodeAnswerOn(std::move(answer), 1, DiffOf(std::move(created), std::move(updated)));
}

}  // namespace devserver::detail

namespace devserver {

// Sets the action's counts for the current day, week and lifetime. The received marks and the
// update flag stay as they are, so a goal already received does not reopen.
void Controls::SetMissionCount(const std::string& playerId, int action, int count) {
    Store& store = RunningStore();
    const std::int64_t now = host::Clock::UnixTimeSeconds() + ClockOffset();
    const auto kind = static_cast<detail::MissionAction>(action);
    // These names must match those of PeriodKey and CountName, or the rules would read other
    // counters.
    for (auto period : {"d" + std::to_string(detail::ServerDay(now)),
                        "w" + std::to_string((detail::ServerDay(now) + 3) / 7), std::string("all")})
        store.SetPlayerValue(playerId, "mission.count." + std::to_string(static_cast<int>(kind)) + "." + period,
                             std::to_string(count));
}

}  // namespace devserver
