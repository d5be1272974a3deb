/*
 * Carries out the shared steps of the game rules: loading a player's set, changing its rows,
 * building diffs and looking up settings and master data. A set from StoredPlayerData or
 * PlayerDataOf shares its rows with the core's kept reading, so PutUser and RecountItemTotal work
 * on copied lists and rows and put them back with a setter. Storing the changed set is left to the
 * caller.
 */
#include "devserver/RuleSupport.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <stdexcept>

#include "devserver/RecordFill.h"
#include "devserver/sample/SampleMasterData.h"
#include "host/settings/Settings.h"

namespace devserver::detail {

using namespace Wamelo::OpenApi::Model;

std::int64_t ServerNow(Core& core, const Exchange& exchange) {
    return exchange.Now + core.Control().ClockOffset();
}

std::optional<UserDataSet> StoredPlayerData(Core& core, const std::string& playerId) {
    const auto account = core.Data().FindByPlayer(playerId);
    if (!account) throw HttpFailure{401, ErrorBody(401, "no valid session")};
    try {
        return *core.ReadPlayerData(account->PlayerId, account->UserData);
    } catch (const Wamelo::Json::ReadException&) {
        return std::nullopt;
    }
}

UserDataSet PlayerDataOf(Core& core, const std::string& playerId) {
    if (auto set = StoredPlayerData(core, playerId)) return std::move(*set);
    return Filled<UserDataSet>();
}

UserDataSet ControlledSet(Store& store, const std::string& playerId) {
    const auto account = store.FindByPlayer(playerId);
    if (!account) throw std::invalid_argument("no player " + playerId);
    // A ReadException passes on to the caller here, where PlayerDataOf would fall back to a filled
    // set.
    return Wamelo::Json::Read<UserDataSet>(account->UserData);
}

bool PutUser(UserDataSet& set, std::shared_ptr<User> user) {
    auto users = Copy(set.User());
    if (users->empty()) return false;
    users->front() = std::move(user);
    set.SetUser(users);
    return true;
}

int TravelCoins(const UserDataSet& set) {
    if (set.User() && !set.User()->empty() && set.User()->front()) return set.User()->front()->ZellCoin();
    return 0;
}

int ItemTotalOf(const UserDataSet& set) {
    std::int64_t total = 0;
    auto add = [&total](const auto& rows) {
        // Rows with zero or negative quantity are skipped: 3, -2 and 5 count as 8. The 64-bit sum
        // is capped at the end to fit the int.
        if (rows)
            for (const auto& row : *rows)
                if (row && row->Quantity() > 0) total += row->Quantity();
    };
    add(set.UserAccessory());
    add(set.UserFood());
    add(set.UserFurniture());
    return static_cast<int>(std::min<std::int64_t>(total, INT32_MAX));
}

// Call it once the item lists and other player row changes are in the set: the row is copied from
// there, and SetUser replaces any row already in `updated`. An unmoved total also gives true.
bool RecountItemTotal(UserDataSet& set, UserDataSet& updated) {
    auto user = First(set.User());
    if (!user) return false;
    const int total = ItemTotalOf(set);
    if (user->ItemTotal() == total) return true;
    user->SetItemTotal(total);
    PutUser(set, user);
    updated.SetUser(std::make_shared<std::vector<std::shared_ptr<User>>>(1, user));
    return true;
}

// The parts must exist, because CountRow dereferences the created and updated ones.
UserDataDiff EmptyDiff() {
    UserDataDiff diff;
    diff.SetCreated(std::make_shared<UserDataSet>());
    diff.SetUpdated(std::make_shared<UserDataSet>());
    diff.SetRemoved(std::make_shared<UserDataSet>());
    return diff;
}

std::shared_ptr<UserDataDiff> DiffOf(UserDataSet created, UserDataSet updated, UserDataSet removed) {
    return std::make_shared<UserDataDiff>(std::make_shared<UserDataSet>(std::move(created)),
                                          std::make_shared<UserDataSet>(std::move(updated)),
                                          std::make_shared<UserDataSet>(std::move(removed)));
}

std::shared_ptr<RewardItem> RewardOf(int itemType, int itemId, int quantity) {
    auto item = std::make_shared<RewardItem>(Filled<RewardItem>());
    item->SetItemType(itemType);
    item->SetItemId(itemId);
    item->SetItemQuantity(quantity);
    return item;
}

int StoredCount(Store& store, const std::string& playerId, const std::string& name, int fallback) {
    return WholeNumber<int>(store.PlayerValue(playerId, name)).value_or(fallback);
}

std::int64_t SecondsSetting(const char* name, std::int64_t fallback) {
    if (const auto text = host::Settings::Get(name)) {
        try {
            std::size_t used = 0;
            const long long seconds = std::stoll(*text, &used);
            // stoll stops at the first foreign character, so "90s" uses 2 of 3 and falls back;
            // empty or too large text throws and ends there too. Zero is accepted.
            if (used == text->size() && seconds >= 0) return seconds;
        } catch (const std::exception&) {
        }
    }
    return fallback;
}

const MasterData& SampleMaster() {
    static const MasterData data = sample::BuildMasterData(1);
    return data;
}

std::shared_ptr<ZellDestination> SampleDestination(int id) {
    // The row returned is the sample's own, so a change to it would show in later lookups.
    if (const auto& list = SampleMaster().ZellDestination())
        for (const auto& row : *list)
            if (row && row->Id() == id) return row;
    return nullptr;
}

std::shared_ptr<const MasterData> CatalogueMaster(Core& core) {
    const auto text = core.catalogue.MasterData.find(1);
    if (text == core.catalogue.MasterData.end()) return nullptr;
    // Parsed anew on each call, so keep the pointer instead of calling once per lookup; a text
    // that does not read throws.
    return std::make_shared<const MasterData>(Wamelo::Json::Read<MasterData>(text->second));
}

}  // namespace devserver::detail
