// The home's characters: which animals sit in the slots, when their rewards wait, the food at
// home and the visitor who comes for it. The slots follow the player's destinations; a claim's
// time lives in the store, the rows themselves in the player's data.
#include "devserver/HomeCharacters.h"

#include <mutex>
#include <vector>

#include "devserver/RecordFill.h"
#include "devserver/RuleSupport.h"
#include "game/api/model/Model.h"

namespace devserver::detail {

using namespace Wamelo::OpenApi::Model;

namespace {

// Slots are numbered from 1 to this count, while the row lists are indexed from 0, so the code
// subtracts 1 whenever it turns a slot into an index.
constexpr int kSlots = 3;
constexpr int kAnimalType = 1;
constexpr int kVisitorType = 2;
// A visitor with a reward comes this long after its time; one without leaves after the second.
constexpr std::int64_t kVisitorArrives = 10;
// Both visitor delays are seconds counted from the visitor row's update time.
constexpr std::int64_t kVisitorLeaves = 60;
// Rewards: miles, as the header's counter shows them.
constexpr int kAnimalMiles = 10;
constexpr int kVisitorMiles = 50;

// Each rule reads the player's data, changes it and writes it back: two requests at once
// (two slots tapped together) must not both start from the same reading.
std::mutex& RuleMutex() {
    // One mutex serves all players, so the home rules run one at a time across the whole process.
    // It is not recursive: a rule that holds it must not call another rule that takes it.
    static std::mutex mutex;
    return mutex;
}

// The count of different destinations visited, which ZellResult raises on a first visit. Without a
// journey row it is 0, so only characters with an unlock count of 0 or less are available.
int DestinationCount(const UserDataSet& set) {
    const auto zell = First(set.UserZell());
    return zell ? zell->DestinationCount() : 0;
}

// The slots as the rules have them now.
Rows<UserAnimal> Slots(Core& core, const std::string& playerId, const UserDataSet& set, std::int64_t now) {
    // Ids are gathered in master order and handed to the slots by position. With 4 and 9 unlocked,
    // slot 1 gets 4, slot 2 gets 9 and slot 3 gets 0.
    std::vector<int> unlocked;
    if (const auto& animals = SampleMaster().CharacterAnimal())
        for (const auto& row : *animals)
            if (row && row->UnlockCount() <= DestinationCount(set)) unlocked.push_back(row->Id());
    const std::int64_t wait = AnimalRewardSeconds();
    auto rows = std::make_shared<std::vector<std::shared_ptr<UserAnimal>>>();
    for (int slot = 1; slot <= kSlots; ++slot) {
        const int character =
            slot <= static_cast<int>(unlocked.size()) ? unlocked[static_cast<std::size_t>(slot - 1)] : 0;
        // The claim time belongs to the slot, not to the animal in it. A slot never claimed has
        // its reward at once; with a wait of 3600, one claimed at 1000 has it again from 4600. An
        // empty slot never has one.
        const auto claimed = core.Data().AnimalClaim(playerId, slot);
        const bool waiting = character != 0 && (!claimed || now - *claimed >= wait);
        rows->push_back(std::make_shared<UserAnimal>(slot, character, waiting));
    }
    return rows;
}

// Compares slot, character and reward flag row by row. A missing list, a null row or another
// length counts as different, so the caller then stores the fresh rows.
bool SameSlots(const Rows<UserAnimal>& a, const Rows<UserAnimal>& b) {
    if (!a || !b || a->size() != b->size()) return false;
    for (std::size_t i = 0; i < a->size(); ++i) {
        const auto& x = (*a)[i];
        const auto& y = (*b)[i];
        if (!x || !y || x->Slot() != y->Slot() || x->CharacterId() != y->CharacterId() ||
            x->EnableReward() != y->EnableReward())
            return false;
    }
    return true;
}

// Without a stored visitor this gives a filled default row, so callers can read its fields without
// a null check.
std::shared_ptr<UserFoodAnimal> Visitor(const UserDataSet& set) {
    if (auto visitor = First(set.UserFoodAnimal())) return visitor;
    return std::make_shared<UserFoodAnimal>(Filled<UserFoodAnimal>());
}

// A visitor without a reward has eaten and gone once its time is up; the food goes with it.
bool Leaves(const UserFoodAnimal& visitor, std::int64_t now) {
    // A food id of 0 means that nobody is there. A visitor whose time is 1000 and who has no
    // reward is gone from 1060 on; one whose reward is unclaimed stays however long it takes.
    return visitor.FoodId() > 0 && !visitor.EnableReward() && now - visitor.UpdateTime() >= kVisitorLeaves;
}

// The empty state is a row of zeros rather than a missing row, so the answer can tell the client
// that visitor and food are gone.
std::shared_ptr<UserFoodAnimal> NoVisitor(std::int64_t now) {
    return std::make_shared<UserFoodAnimal>(0, 0, false, static_cast<Int>(now));
}

// The player's miles raised; the updated row, or null without a player row.
std::shared_ptr<User> AddMiles(UserDataSet& set, int miles) {
    auto user = First(set.User());
    if (!user) return nullptr;
    user->SetMiles(user->Miles() + miles);
    PutUser(set, user);
    return user;
}

std::string Refused(int code) { return CodeAnswer<PostHomeAcceptCharacterReward200Response>(code); }

}  // namespace

std::int64_t AnimalRewardSeconds() {
    return SecondsSetting("WAMELO_DEVSERVER_ANIMAL_REWARD_SECONDS", 3600);
}

void HomeCharactersStatus(Core& core, const Exchange& exchange, GetHomeStatus200Response& answer) {
    const std::lock_guard lock(RuleMutex());
    const std::int64_t now = ServerNow(core, exchange);
    UserDataSet set = PlayerDataOf(core, exchange.PlayerId);
    bool changed = false;
    auto slots = Slots(core, exchange.PlayerId, set, now);
    // The rows are derived anew on each call and stored only when they differ, so repeated status
    // requests do not rewrite the player's data.
    if (!SameSlots(slots, set.UserAnimal())) {
        set.SetUserAnimal(slots);
        changed = true;
    }
    auto visitor = Visitor(set);
    // The departure happens lazily: nothing runs when the 60 seconds are up, and the next status
    // request clears the row.
    if (Leaves(*visitor, now)) {
        visitor = NoVisitor(now);
        set.SetUserFoodAnimal(One(visitor));
        changed = true;
    }
    if (changed) core.Data().SetUserData(exchange.PlayerId, Wamelo::Json::Write(set));
    answer.SetUserAnimal(slots);
    answer.SetUserFoodAnimal(visitor);
}

std::string HomeAcceptCharacterReward(Core& core, Exchange& exchange) {
    const std::lock_guard lock(RuleMutex());
    const auto request = Body<PostHomeAcceptCharacterRewardRequest>(exchange);
    const std::int64_t now = ServerNow(core, exchange);
    UserDataSet set = PlayerDataOf(core, exchange.PlayerId);
    UserDataDiff diff = EmptyDiff();
    int miles = 0;
    if (request.Type() == kAnimalType) {
        const int slot = request.Slot();
        // The slots are worked out again here, so the decision rests on the claim times in the
        // store and not on flags saved by an earlier status.
        const auto slots = Slots(core, exchange.PlayerId, set, now);
        // The range test must come first, because the slot number from the request is then used as
        // an index. An empty slot is refused too, since its reward flag is false.
        if (slot < 1 || slot > kSlots || !(*slots)[static_cast<std::size_t>(slot - 1)]->EnableReward())
            return Refused(2);
        // This time is what keeps the reward from being given twice: Slots derives the flag from
        // it, so clearing the flag in the row alone would not last.
        core.Data().SetAnimalClaim(exchange.PlayerId, slot, now);
        const auto claimed = std::make_shared<UserAnimal>(
            slot, (*slots)[static_cast<std::size_t>(slot - 1)]->CharacterId(), false);
        // The full list goes into the player's data, but the diff below carries only the claimed
        // row.
        auto rows = Copy(slots);
        (*rows)[static_cast<std::size_t>(slot - 1)] = claimed;
        set.SetUserAnimal(rows);
        diff.Updated()->SetUserAnimal(One(claimed));
        miles = kAnimalMiles;
    } else if (request.Type() == kVisitorType) {
        auto visitor = Visitor(set);
        if (visitor->FoodId() <= 0 || !visitor->EnableReward() ||
            now - visitor->UpdateTime() < kVisitorArrives)
            return Refused(2);
        visitor->SetEnableReward(false);
        // Restarting the time gives the visitor another 60 seconds. One who came at 1000 and is
        // claimed at 1500 leaves from 1560, not immediately.
        visitor->SetUpdateTime(static_cast<Int>(now));
        set.SetUserFoodAnimal(One(visitor));
        diff.Updated()->SetUserFoodAnimal(One(visitor));
        miles = kVisitorMiles;
    } else {
        return Refused(2);
    }
    // Reached only by an accepted claim. Without a player row no miles are kept, though the answer
    // still lists the reward.
    if (auto user = AddMiles(set, miles)) diff.Updated()->SetUser(One(user));
    core.Data().SetUserData(exchange.PlayerId, Wamelo::Json::Write(set));
    PostHomeAcceptCharacterReward200Response answer;
    answer.SetItems(One(std::make_shared<RewardItem>(kMiles, 0, miles)));
    return CodeAnswerOn(std::move(answer), 1, std::make_shared<UserDataDiff>(diff));
}

std::string HomePutFood(Core& core, Exchange& exchange) {
    const std::lock_guard lock(RuleMutex());
    const auto request = Body<PostHomePutFoodRequest>(exchange);
    const std::int64_t now = ServerNow(core, exchange);
    UserDataSet set = PlayerDataOf(core, exchange.PlayerId);
    auto foods = Copy(set.UserFood());
    // Points at an entry of the copied list, so that the entry can be replaced below. The list
    // must not grow before then, or the pointer would dangle. If several rows match, the last one
    // is used.
    std::shared_ptr<UserFood>* owned = nullptr;
    for (auto& row : *foods)
        if (row && row->FoodId() == request.FoodId() && row->Quantity() > 0) owned = &row;
    if (!owned) return CodeAnswer<PostHomePutFood200Response>(2);
    // A visitor whose time is up no longer blocks a new food, even when no status request has
    // cleared it yet.
    if (Visitor(set)->FoodId() > 0 && !Leaves(*Visitor(set), now)) return CodeAnswer<PostHomePutFood200Response>(3);

    // The row is copied before it is lowered, so the row object shared with the earlier reading
    // keeps its quantity.
    auto spent = std::make_shared<UserFood>(**owned);
    spent->SetQuantity(spent->Quantity() - 1);
    *owned = spent;
    set.SetUserFood(foods);
    std::vector<int> visitors;
    if (const auto& list = SampleMaster().CharacterFood())
        for (const auto& row : *list)
            if (row && row->UnlockCount() <= DestinationCount(set)) visitors.push_back(row->Id());
    // The draw is used as an index into the unlocked visitors. With none unlocked the food is
    // still spent, and the visitor's character is 0.
    const int character =
        visitors.empty()
            ? 0
            : visitors[static_cast<std::size_t>(core.Control().Draw(static_cast<int>(visitors.size())))];
    const bool reward = core.Control().Draw(2) == 1;
    auto visitor =
        std::make_shared<UserFoodAnimal>(character, request.FoodId(), reward, static_cast<Int>(now));
    set.SetUserFoodAnimal(One(visitor));
    UserDataDiff diff = EmptyDiff();
    // Must follow SetUserFood, so that the recount sees the spent food, and precede the write, so
    // that its result is stored.
    RecountItemTotal(set, *diff.Updated());
    core.Data().SetUserData(exchange.PlayerId, Wamelo::Json::Write(set));

    diff.Updated()->SetUserFood(One(spent));
    diff.Updated()->SetUserFoodAnimal(One(visitor));
    return CodeAnswer<PostHomePutFood200Response>(1, diff);
}

}  // namespace devserver::detail
