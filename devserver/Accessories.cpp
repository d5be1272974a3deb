/*
 * Sells and remakes a player's accessories, and lets Controls set and read item counts directly.
 * Each operation checks the request against the master data and the player's stored set, then puts
 * its edits through one Change, which alters the set and gathers the created and updated rows for
 * the diff. Close recounts the item total, so it has to follow the last count and precede both the
 * save and the diff. A refusal returns before the save and leaves the stored data as it was.
 */
#include "devserver/Accessories.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "devserver/Controls.h"
#include "devserver/RecordFill.h"
#include "devserver/Rewards.h"
#include "devserver/RuleSupport.h"
#include "devserver/Store.h"
#include "game/api/model/MasterData.h"
#include "game/api/model/records/Json.h"

namespace devserver::detail {

using namespace Wamelo::OpenApi::Model;

namespace {

// Null when the master data has no accessory list or no record of that id. The first match wins.
std::shared_ptr<Accessory> AccessoryOf(const MasterData& master, int id) {
    if (!master.Accessory()) return nullptr;
    for (const auto& record : *master.Accessory())
        if (record && record->Id() == id) return record;
    return nullptr;
}

// The player's data being changed by one operation, and the diff that tells the client.
class Change {
public:
    explicit Change(UserDataSet set) : set_(std::move(set)) {}

    // Adds `delta` to the first row of the id (a new row when there is none), in the data and
    // in the diff (the diff's earlier entry of the row replaced).
    template <class Row, class Get, class Put, class Key>
    void Count(Get get, Put put, Key key, int id, int delta) {
        // The delta is applied unchecked: callers must make sure that enough copies are held. A
        // row that reaches 0 stays in the list and goes into the diff as an update, not as a
        // removal.
        auto rows = Copy((set_.*get)());
        for (auto& row : *rows) {
            if (!row || (row.get()->*key)() != id) continue;
            // The edit goes to a clone, so other holders of the old row's pointer keep the old
            // quantity.
            row = std::make_shared<Row>(*row);
            row->SetQuantity(row->Quantity() + delta);
            (set_.*put)(rows);
            // A row this change created stays created.
            if (!Replace<Row>(created_, get, put, key, row)) Replace<Row>(updated_, get, put, key, row, true);
            return;
        }
        // A later Count of the same id finds this row in the data and replaces its entry in
        // created_, so the client gets one created row with the final quantity.
        auto row = NewCountedRow<Row>(id, delta);
        rows->push_back(row);
        (set_.*put)(rows);
        Replace<Row>(created_, get, put, key, row, true);
    }

    // Fetches the player's row on first use and puts it into the set. Later edits through the
    // reference are saved without another put, which relies on the set and user_ sharing one row.
    // Throws when the player has no row.
    User& Player() {
        if (!user_) {
            user_ = First(set_.User());
            if (!user_) throw std::runtime_error("the player has no user row");
            PutUser(set_, user_);
        }
        return *user_;
    }

    // The player row with the item total recounted goes into the diff.
    void Close() {
        Player().SetItemTotal(ItemTotalOf(set_));
        updated_.SetUser(std::make_shared<std::vector<std::shared_ptr<User>>>(1, user_));
    }

    const UserDataSet& Set() const { return set_; }
    std::shared_ptr<UserDataDiff> Diff() const { return DiffOf(created_, updated_); }

private:
    // Swaps the diff's entry of the same key for the new row. Without `append` a missing entry
    // gives false, which is how Count learns that the row was not created by this change and
    // belongs in updated_.
    template <class Row, class Get, class Put, class Key>
    static bool Replace(UserDataSet& diff, Get get, Put put, Key key, const std::shared_ptr<Row>& row,
                        bool append = false) {
        auto rows = Copy((diff.*get)());
        for (auto& entry : *rows) {
            if (entry && (entry.get()->*key)() == (row.get()->*key)()) {
                // The entry is the whole row in its latest state, never a delta: 5 copies counted
                // by -3 and then +1 leave one entry of 3.
                entry = row;
                (diff.*put)(rows);
                return true;
            }
        }
        if (!append) return false;
        rows->push_back(row);
        (diff.*put)(rows);
        return true;
    }

    UserDataSet set_;
    UserDataSet created_;
    UserDataSet updated_;
    std::shared_ptr<User> user_;
};

void CountAccessory(Change& change, int id, int delta) {
    change.Count<UserAccessory>(&UserDataSet::UserAccessory, &UserDataSet::SetUserAccessory,
                                &UserAccessory::AccessoryId, id, delta);
}

}  // namespace

// The answer starts as code 2, so each early return is already a refusal.
std::string AccessorySell(Core& core, Exchange& exchange) {
    const auto request = Body<PostAccessorySellRequest>(exchange);
    PostAccessorySell200Response answer;
    answer.SetResultCode(2);
    const auto master = CatalogueMaster(core);
    const auto record = master ? AccessoryOf(*master, request.AccessoryId()) : nullptr;
    UserDataSet set = PlayerDataOf(core, exchange.PlayerId);
    const int owned = Owned(set.UserAccessory(), &UserAccessory::AccessoryId, request.AccessoryId());
    const int quantity = request.Quantity();
    if (!record || quantity < 1 || quantity > owned) return Wamelo::Json::Write(answer);
    // Worked out in 64 bits because the product can pass the int range: 3,000,000 * 999 is
    // 2,997,000,000, above INT32_MAX.
    const std::int64_t gained = std::int64_t{record->SellPrice()} * quantity;
    Change change(std::move(set));
    const std::int64_t points = std::int64_t{change.Player().RecyclePoint()} + gained;
    // A negative sell price or a balance that would overflow is refused here. Only the local set
    // has been touched by now.
    if (gained < 0 || points > INT32_MAX) return Wamelo::Json::Write(answer);

    CountAccessory(change, request.AccessoryId(), -quantity);
    change.Player().SetRecyclePoint(static_cast<int>(points));
    change.Close();
    core.Data().SetUserData(exchange.PlayerId, Wamelo::Json::Write(change.Set()));
    answer.SetResultCode(1);
    // The answer carries the gain, the diff's player row the new balance: selling 3 copies at 20
    // with 100 points answers 60 and shows 160.
    answer.SetRecyclePoint(static_cast<int>(gained));
    answer.SetUserDataDiff(change.Diff());
    return Wamelo::Json::Write(answer);
}

std::string AccessoryReinforce(Core& core, Exchange& exchange) {
    const auto request = Body<PostAccessoryReinforceRequest>(exchange);
    PostAccessoryReinforce200Response answer;
    const auto refuse = [&answer](int code) {
        answer.SetResultCode(code);
        return Wamelo::Json::Write(answer);
    };
    const auto master = CatalogueMaster(core);
    const auto record = master ? AccessoryOf(*master, request.AccessoryId()) : nullptr;
    // A missing master also leaves `record` null, so past this line `*master` can be dereferenced.
    if (!record || record->ReinforcementId() == 0) return refuse(5);
    const auto result = AccessoryOf(*master, record->ReinforcementId());
    if (!result) return refuse(5);

    UserDataSet set = PlayerDataOf(core, exchange.PlayerId);
    const int owned = Owned(set.UserAccessory(), &UserAccessory::AccessoryId, record->Id());
    const int needed = record->ReinforcementQuantity();
    // The test for at least one copy matters when the record asks for 0 or fewer; `needed` alone
    // would let a player without the accessory through.
    if (owned < 1 || owned < needed) return refuse(2);
    if (Owned(set.UserTicket(), &UserTicket::TicketId, kRemakeTicket) < 1) return refuse(3);
    // A remake into itself gives back one of the copies it takes.
    const int resultAfter = Owned(set.UserAccessory(), &UserAccessory::AccessoryId, result->Id()) +
                            (result->Id() == record->Id() ? 1 - std::max(needed, 0) : 1);
    // With 999 copies held and 3 needed, a remake into itself ends at 999 + 1 - 3 = 997 and
    // passes; a different result already at 999 would reach 1000 and is refused.
    if (resultAfter > kAccessoryPossessionCap) return refuse(4);

    Change change(std::move(set));
    // The max stops a negative requirement from adding copies.
    CountAccessory(change, record->Id(), -std::max(needed, 0));
    change.Count<UserTicket>(&UserDataSet::UserTicket, &UserDataSet::SetUserTicket, &UserTicket::TicketId,
                             kRemakeTicket, -1);
    CountAccessory(change, result->Id(), 1);
    change.Close();
    core.Data().SetUserData(exchange.PlayerId, Wamelo::Json::Write(change.Set()));
    answer.SetResultCode(1);
    answer.SetUserDataDiff(change.Diff());
    return Wamelo::Json::Write(answer);
}

}  // namespace devserver::detail

namespace devserver {

using namespace Wamelo::OpenApi::Model;

// Sets exact quantities, with no possession cap applied. An unknown kind throws before the save,
// so nothing is stored; with an empty list the kind is never looked at and only the item total is
// recounted.
void Controls::SetOwnedItems(const std::string& playerId, int itemType,
                             const std::vector<std::pair<int, int>>& items) {
    Store& store = RunningStore();
    detail::Change change(detail::ControlledSet(store, playerId));
    for (const auto& [id, quantity] : items) {
        const bool counted = detail::WithCountedRows(itemType, [&, id = id, quantity = quantity](
                                                                   auto get, auto put, auto key) {
            using Row = detail::RowOf<decltype(key)>;
            // The difference is taken from the set as changed so far, so an id listed twice ends
            // at its last value: 2 held, then 5 and 1 asked, counts +3 and then -4.
            change.Count<Row>(get, put, key, id, quantity - detail::Owned((change.Set().*get)(), key, id));
        });
        if (!counted) throw std::invalid_argument("no counted item kind " + std::to_string(itemType));
    }
    change.Close();
    store.SetUserData(playerId, Wamelo::Json::Write(change.Set()));
}

// Unlike SetOwnedItems this does not throw for a kind without counted rows: `held` just stays 0.
int Controls::ItemQuantity(const std::string& playerId, int itemType, int itemId) {
    const auto set = detail::ControlledSet(RunningStore(), playerId);
    int held = 0;
    detail::WithCountedRows(
        itemType, [&](auto get, auto, auto key) { held = detail::Owned((set.*get)(), key, itemId); });
    return held;
}

}  // namespace devserver
