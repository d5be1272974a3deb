/*
 * Keeps the client's copy of the player's data current by merging diffs into it table by table.
 * UpdateUserData takes the hub's last diff and runs MergeCreated, MergeUpdated and MergeRemoved,
 * which reach the tables through Table objects, so that one template serves many row types. The
 * copy, the diff merged last and the dispatcher share one State. SetUserdataInit makes the copy
 * the hub's own object, so later merges also change what is read through that object elsewhere.
 * Subscribers are told after all three steps, so they never see a half-merged diff.
 */
#include "game/session/data/APIItemManager.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/session/APIServer.h"
#include "game/session/data/OwnedQuantity.h"
#include "host/engine/Log.h"

namespace Wamelo {

namespace M = OpenApi::Model;

namespace {

struct State {
    // Starts as an empty set rather than null, so a diff can be merged before the first
    // SetUserdataInit. That call can make it null, hence the checks in UpdateUserData and
    // GetItemQuantity.
    std::shared_ptr<M::UserDataSet> copy = std::make_shared<M::UserDataSet>();
    // The diff merged last, to tell a refresh from a new diff.
    std::shared_ptr<M::UserDataDiff> lastDiff;
    Pallex::EventDispatcher<APIItemManager::UpdateEventArgs> onUpdate;
};

State& S() {
    static State state;
    return state;
}

template <class R>
using Rows = std::shared_ptr<std::vector<std::shared_ptr<R>>>;

// One table of a data set, reached through its getter and setter.
template <class R>
struct Table {
    // The noexcept is part of the pointer's type: a getter declared without it could not be stored
    // here.
    const Rows<R>& (M::UserDataSet::*get)() const noexcept;
    void (M::UserDataSet::*set)(Rows<R>);

    const Rows<R>& Of(const M::UserDataSet& set) const { return (set.*get)(); }
    // The copy's table, created when the copy lacks it.
    std::vector<std::shared_ptr<R>>& Ensure(M::UserDataSet& copy) const {
        if (!(copy.*get)()) (copy.*set)(std::make_shared<std::vector<std::shared_ptr<R>>>());
        // Asks the getter again, so the reference is to the list now held by the copy, whether it
        // was just made or there before.
        return *(copy.*get)();
    }
};

// One name serves as row type, getter and end of the setter's name: UserFood gives a Table of
// M::UserFood with the getter UserFood and the setter SetUserFood.
#define WAMELO_TABLE(Name) \
    Table<M::Name> { &M::UserDataSet::Name, &M::UserDataSet::Set##Name }

// The diff's rows of one table, null rows left out.
template <class R, class F>
void ForEachRow(const Rows<R>& rows, F&& f) {
    if (!rows) return;
    for (const auto& row : *rows) {
        if (row) f(row);
    }
}

// The result points at the slot in the vector, not at the row, so a caller could also swap the
// row. Adding to or erasing from the vector can invalidate it, so use it before the next change.
template <class R, class Key>
std::shared_ptr<R>* FindFirst(std::vector<std::shared_ptr<R>>& rows, Key key) {
    for (auto& row : rows) {
        if (row && key(*row)) return &row;
    }
    return nullptr;
}

// Created rows: appended unless a value-equal row is there already.
template <class R, class OnAppend>
void AppendUnlessPresent(M::UserDataSet& copy, const M::UserDataSet& created, const Table<R>& table,
                         OnAppend onAppend) {
    const Rows<R>& rows = table.Of(created);
    // Returning before Ensure keeps a table the copy lacks missing when the diff has nothing to
    // add.
    if (!rows || rows->empty()) return;
    std::vector<std::shared_ptr<R>>& target = table.Ensure(copy);
    ForEachRow(rows, [&](const std::shared_ptr<R>& row) {
        // Compares whole rows, not keys. A row appended by an earlier merge is the diff's own
        // object, so merging the same diff again finds it equal to itself, even after later
        // updates in place, and does not append it twice while it is still in the copy.
        if (FindFirst(target, [&](const R& have) { return have == *row; })) return;
        // Runs before the row enters the copy and changes the diff's own object, so a mark set
        // here shows in both.
        onAppend(*row);
        target.push_back(row);
    });
}

template <class R>
void AppendUnlessPresent(M::UserDataSet& copy, const M::UserDataSet& created, const Table<R>& table) {
    AppendUnlessPresent(copy, created, table, [](R&) {});
}

// The diff's first row takes the place of the copy's first row.
template <class R>
void ReplaceFirst(M::UserDataSet& copy, const M::UserDataSet& diff, const Table<R>& table) {
    const Rows<R>& rows = table.Of(diff);
    // Only the first row of the diff counts here; when it is null the copy keeps what it has.
    if (!rows || rows->empty() || !rows->front()) return;
    std::vector<std::shared_ptr<R>>& target = table.Ensure(copy);
    if (target.empty()) {
        target.push_back(rows->front());
    } else {
        // The pointer is exchanged, not the fields, so a row pointer fetched before the merge goes
        // on showing the old values.
        target.front() = rows->front();
    }
}

// Updated rows of the tables whose unmatched rows are an error: the fields are taken onto the
// copy's first row of the same key.
template <class R, class KeyOf, class Take>
void UpdateOrLog(M::UserDataSet& copy, const M::UserDataSet& updated, const Table<R>& table,
                 std::string_view tableName, KeyOf keyOf, Take take) {
    const Rows<R>& rows = table.Of(updated);
    if (!rows) return;
    // Taken without Ensure: a table the copy lacks stays missing, and each updated row for it is
    // logged instead.
    std::vector<std::shared_ptr<R>>* target = table.Of(copy).get();
    ForEachRow(rows, [&](const std::shared_ptr<R>& row) {
        const auto key = keyOf(*row);
        std::shared_ptr<R>* match =
            target ? FindFirst(*target, [&](const R& have) { return keyOf(have) == key; }) : nullptr;
        if (!match) {
            // The key goes through std::to_string, so a table updated by this helper needs a
            // numeric key.
            host::Log::Error(std::string(tableName) + "が存在しません;" + std::to_string(key));
            return;
        }
        take(**match, *row);
    });
}

// Updated rows of the tables that take an unmatched row in as it is.
template <class R, class KeyOf, class Take>
void UpdateOrAppend(M::UserDataSet& copy, const M::UserDataSet& updated, const Table<R>& table, KeyOf keyOf,
                    Take take) {
    const Rows<R>& rows = table.Of(updated);
    if (!rows || rows->empty()) return;
    std::vector<std::shared_ptr<R>>& target = table.Ensure(copy);
    ForEachRow(rows, [&](const std::shared_ptr<R>& row) {
        const auto key = keyOf(*row);
        std::shared_ptr<R>* match = FindFirst(target, [&](const R& have) { return keyOf(have) == key; });
        if (!match) {
            // The diff's own object enters the copy. A later row of the same diff with this key
            // then finds it, and its fields are written into that object.
            target.push_back(row);
            return;
        }
        take(**match, *row);
    });
}

// Removed rows: the first row that `same` matches goes.
template <class R, class Same>
void RemoveFirst(M::UserDataSet& copy, const M::UserDataSet& removed, const Table<R>& table, Same same) {
    const Rows<R>& rows = table.Of(removed);
    std::vector<std::shared_ptr<R>>* target = table.Of(copy).get();
    if (!rows || !target) return;
    ForEachRow(rows, [&](const std::shared_ptr<R>& row) {
        // Searched afresh for each removed row, because erase invalidates the iterators behind it.
        // One removed row takes out at most one row: of two matching rows in the copy the second
        // stays. The order of the rest is kept.
        const auto at = std::find_if(target->begin(), target->end(),
                                     [&](const auto& have) { return have && same(*have, *row); });
        if (at != target->end()) target->erase(at);
    });
}

// The whole row has to agree; a row that shares only the key stays in the copy.
template <class R>
void RemoveEqual(M::UserDataSet& copy, const M::UserDataSet& removed, const Table<R>& table) {
    RemoveFirst(copy, removed, table, [](const R& a, const R& b) { return a == b; });
}

// Turns a key getter into the two-row test that RemoveFirst wants. The getter is captured by
// value, so the result can outlive the argument.
template <class KeyOf>
auto SameKey(KeyOf keyOf) {
    return [keyOf](const auto& a, const auto& b) { return keyOf(a) == keyOf(b); };
}

// These getters say which field identifies a row of each table. MergeUpdated matches by them, and
// MergeRemoved uses the last three.
const auto kAccessoryId = [](const M::UserAccessory& r) { return r.AccessoryId(); };
const auto kFoodId = [](const M::UserFood& r) { return r.FoodId(); };
const auto kFurnitureId = [](const M::UserFurniture& r) { return r.FurnitureId(); };
const auto kBaggageItemId = [](const M::UserBaggageItem& r) { return r.ItemId(); };
const auto kFeatureItemId = [](const M::UserFeatureItem& r) { return r.ItemId(); };
const auto kTicketId = [](const M::UserTicket& r) { return r.TicketId(); };
// An animal is identified by its slot, so an update can put another character into the same slot.
const auto kSlot = [](const M::UserAnimal& r) { return r.Slot(); };
const auto kPhotoId = [](const M::UserPhoto& r) { return r.Id(); };
const auto kDestinationId = [](const M::UserZellDestination& r) { return r.ZellDestinationId(); };
const auto kAreaId = [](const M::UserZellArea& r) { return r.ZellAreaId(); };

// The quantity tables take their key and quantity.
template <class R, class KeyOf>
void UpdateQuantities(M::UserDataSet& copy, const M::UserDataSet& updated, const Table<R>& table,
                      std::string_view tableName, KeyOf keyOf) {
    UpdateOrLog(copy, updated, table, tableName, keyOf, [](R& have, const R& row) {
        // Each of these lines is compiled only for row types that have the setter, which lets one
        // body serve all the quantity tables; the baggage and feature items share SetItemId. The
        // key was matched already, so writing it changes nothing, and the quantity is what the
        // update brings.
        if constexpr (requires { have.SetAccessoryId(0); }) have.SetAccessoryId(row.AccessoryId());
        if constexpr (requires { have.SetFoodId(0); }) have.SetFoodId(row.FoodId());
        if constexpr (requires { have.SetFurnitureId(0); }) have.SetFurnitureId(row.FurnitureId());
        if constexpr (requires { have.SetItemId(0); }) have.SetItemId(row.ItemId());
        if constexpr (requires { have.SetTicketId(0); }) have.SetTicketId(row.TicketId());
        have.SetQuantity(row.Quantity());
    });
}

// The tables whose created and removed rows are merged as whole rows: the quantities and the
// home's visitors, in this order.
template <class Apply>
void ForEachWholeRowTable(Apply apply) {
    // Each call passes a different Table type, so apply must be a generic callable. Both
    // MergeCreated and MergeRemoved go through this list: a table added here gets both steps, but
    // its updates need their own line in MergeUpdated.
    apply(WAMELO_TABLE(UserAccessory));
    apply(WAMELO_TABLE(UserFood));
    apply(WAMELO_TABLE(UserFurniture));
    apply(WAMELO_TABLE(UserBaggageItem));
    apply(WAMELO_TABLE(UserFeatureItem));
    apply(WAMELO_TABLE(UserTicket));
    apply(WAMELO_TABLE(UserAnimal));
    apply(WAMELO_TABLE(UserFoodAnimal));
}

void MergeCreated(M::UserDataSet& copy, const M::UserDataSet& created) {
    ForEachWholeRowTable([&](const auto& table) { AppendUnlessPresent(copy, created, table); });
    AppendUnlessPresent(copy, created, WAMELO_TABLE(UserPhoto));
    // A destination that is new to the copy has no earlier count to compare with, so its own count
    // decides: 1 souvenir sets the mark, 0 clears it. The areas below do the same with their
    // foods.
    AppendUnlessPresent(copy, created, WAMELO_TABLE(UserZellDestination),
                        [](M::UserZellDestination& row) { row.SetIsFirstSouvenir(row.SouvenirCount() > 0); });
    AppendUnlessPresent(copy, created, WAMELO_TABLE(UserZellArea),
                        [](M::UserZellArea& row) { row.SetIsFirstFood(row.FoodCount() > 0); });
    // Coins and player are read as single-row tables, so the new row takes the old one's place
    // instead of being added behind it.
    ReplaceFirst(copy, created, WAMELO_TABLE(UserZellCoin));
    ReplaceFirst(copy, created, WAMELO_TABLE(User));
}

// Treats an unknown key in three ways: the quantity and animal tables log and skip it, photos,
// destinations and areas take the row in, and the food visitor, coins and player ignore keys and
// use the first row. The flag setMarks is false when the diff is the one merged last.
void MergeUpdated(M::UserDataSet& copy, const M::UserDataSet& updated, bool setMarks) {
    UpdateQuantities(copy, updated, WAMELO_TABLE(UserAccessory), "UserAccessory", kAccessoryId);
    UpdateQuantities(copy, updated, WAMELO_TABLE(UserFood), "UserFood", kFoodId);
    UpdateQuantities(copy, updated, WAMELO_TABLE(UserFurniture), "UserFurniture", kFurnitureId);
    UpdateQuantities(copy, updated, WAMELO_TABLE(UserBaggageItem), "UserBaggageItem", kBaggageItemId);
    UpdateQuantities(copy, updated, WAMELO_TABLE(UserFeatureItem), "UserFeatureItem", kFeatureItemId);
    UpdateQuantities(copy, updated, WAMELO_TABLE(UserTicket), "UserTicket", kTicketId);
    UpdateOrLog(copy, updated, WAMELO_TABLE(UserAnimal), "UserAnimal", kSlot,
                [](M::UserAnimal& have, const M::UserAnimal& row) {
                    have.SetCharacterId(row.CharacterId());
                    have.SetEnableReward(row.EnableReward());
                });

    // Every food visitor row lands on the copy's first row, whatever its character.
    const auto foodAnimal = WAMELO_TABLE(UserFoodAnimal);
    ForEachRow(foodAnimal.Of(updated), [&](const std::shared_ptr<M::UserFoodAnimal>& row) {
        // Called inside the loop, so the table is created only once there is a row to put in it.
        std::vector<std::shared_ptr<M::UserFoodAnimal>>& target = foodAnimal.Ensure(copy);
        // Covers both an empty list and a list whose first slot is null; in either case the diff's
        // own row becomes the first row.
        if (target.empty() || !target.front()) {
            if (target.empty())
                target.push_back(row);
            else
                target.front() = row;
            return;
        }
        // With several updated rows the values of the last one remain. If the first of them has
        // just entered the copy, the next is written into that same object.
        M::UserFoodAnimal& have = *target.front();
        have.SetCharacterId(row->CharacterId());
        have.SetFoodId(row->FoodId());
        have.SetEnableReward(row->EnableReward());
        have.SetUpdateTime(row->UpdateTime());
    });

    UpdateOrAppend(copy, updated, WAMELO_TABLE(UserPhoto), kPhotoId,
                   [](M::UserPhoto& have, const M::UserPhoto& row) {
                       have.SetId(row.Id());
                       have.SetZellAreaId(row.ZellAreaId());
                       have.SetZellDestinationId(row.ZellDestinationId());
                       have.SetCharacterId(row.CharacterId());
                       have.SetCharacterXpos(row.CharacterXpos());
                       have.SetSeason(row.Season());
                       have.SetIsFavorite(row.IsFavorite());
                   });
    UpdateOrAppend(copy, updated, WAMELO_TABLE(UserZellDestination), kDestinationId,
                   [setMarks](M::UserZellDestination& have, const M::UserZellDestination& row) {
                       have.SetZellDestinationId(row.ZellDestinationId());
                       have.SetVisitCount(row.VisitCount());
                       // Has to come before SetSouvenirCount, as it compares the old count with
                       // the new one. With 0 in the copy and 2 in the row the mark is set; merging
                       // the same diff again would compare 2 with 2 and clear it, which setMarks
                       // prevents.
                       if (setMarks)
                           have.SetIsFirstSouvenir(have.SouvenirCount() == 0 && row.SouvenirCount() > 0);
                       have.SetSouvenirCount(row.SouvenirCount());
                       have.SetSeasonPhotoCount(row.SeasonPhotoCount());
                       have.SetFramePhotoId(row.FramePhotoId());
                       have.SetHints(row.Hints());
                   });
    UpdateOrAppend(copy, updated, WAMELO_TABLE(UserZellArea), kAreaId,
                   [setMarks](M::UserZellArea& have, const M::UserZellArea& row) {
                       have.SetZellAreaId(row.ZellAreaId());
                       // Same order as for the souvenirs: the old food count is needed before the
                       // next line overwrites it. Going from 0 to 1 sets the mark, from 1 to 2
                       // clears it.
                       if (setMarks) have.SetIsFirstFood(have.FoodCount() == 0 && row.FoodCount() > 0);
                       have.SetFoodCount(row.FoodCount());
                   });
    ReplaceFirst(copy, updated, WAMELO_TABLE(UserZellCoin));
    ReplaceFirst(copy, updated, WAMELO_TABLE(User));
}

// Photos, destinations and areas go by key, whatever their other fields hold. The other tables
// need an equal row, and since updates are merged first, the comparison is with the values after
// the update.
void MergeRemoved(M::UserDataSet& copy, const M::UserDataSet& removed) {
    ForEachWholeRowTable([&](const auto& table) { RemoveEqual(copy, removed, table); });
    RemoveFirst(copy, removed, WAMELO_TABLE(UserPhoto), SameKey(kPhotoId));
    RemoveFirst(copy, removed, WAMELO_TABLE(UserZellDestination), SameKey(kDestinationId));
    RemoveFirst(copy, removed, WAMELO_TABLE(UserZellArea), SameKey(kAreaId));
    // The coins are never removed.
    RemoveEqual(copy, removed, WAMELO_TABLE(User));
}

#undef WAMELO_TABLE

}  // namespace

// The reference is to the pointer in State, so it shows a later SetUserdataInit as well. Copy the
// pointer to hold on to one particular set.
const std::shared_ptr<M::UserDataSet>& APIItemManager::UserData() { return S().copy; }

// Raises no event and leaves the remembered diff as it is.
void APIItemManager::SetUserdataInit() { S().copy = APIServer::UserDataSet(); }

void APIItemManager::UpdateUserData() {
    State& s = S();
    const std::shared_ptr<M::UserDataDiff>& diff = APIServer::UserDataDiff();
    if (diff && s.copy) {
        // Compares the objects, not their contents: an equal diff in a new object counts as new.
        // Because lastDiff shares ownership, the remembered diff stays alive and a later one
        // cannot turn up at its address.
        const bool setMarks = diff != s.lastDiff;
        s.lastDiff = diff;
        M::UserDataSet& copy = *s.copy;
        // Created rows go in first so that an update in the same diff can find them: a food
        // created with quantity 1 and updated to 3 ends at 3. The other way round, the update
        // would be logged as unmatched.
        if (diff->Created()) MergeCreated(copy, *diff->Created());
        if (diff->Updated()) MergeUpdated(copy, *diff->Updated(), setMarks);
        if (diff->Removed()) MergeRemoved(copy, *diff->Removed());
    }
    if (!s.onUpdate.HandlerIsEmpty()) s.onUpdate.Dispatch(UpdateEventArgs{});
}

Pallex::EventDispatcher<APIItemManager::UpdateEventArgs>& APIItemManager::OnUpdate() { return S().onUpdate; }

std::int32_t APIItemManager::GetItemQuantity(APIHelper::ItemCategory itemCategory, std::int32_t id) {
    const M::UserDataSet* copy = S().copy.get();
    if (copy == nullptr) return 0;
    // Gives a plain pointer that the copy still owns, and null for a missing table, an empty one
    // or a null first row.
    auto first = [](const auto& rows) { return rows && !rows->empty() ? rows->front().get() : nullptr; };
    switch (itemCategory) {
        case APIHelper::ItemCategory::TravelCoin: {
            const M::UserZellCoin* coins = first(copy->UserZellCoin());
            return coins ? coins->TotalCoin() : 0;
        }
        case APIHelper::ItemCategory::Mile: {
            const M::User* user = first(copy->User());
            return user ? user->Miles() : 0;
        }
        case APIHelper::ItemCategory::RecyclePoint: {
            const M::User* user = first(copy->User());
            return user ? user->RecyclePoint() : 0;
        }
        default:
            // Here a missing row counts as 0, whereas APIHelper::GetItemQuantity answers -1 for
            // it. A category without a table also ends as 0.
            return ItemTables::OwnedQuantity(copy, itemCategory, id).value_or(0);
    }
}

void APIItemManager::ResetForTests() {
    State& s = S();
    s.copy = std::make_shared<M::UserDataSet>();
    // Forgetting the diff makes the next merge set the marks, even if the hub still holds the same
    // diff.
    s.lastDiff.reset();
    s.onUpdate.RemoveAllHandlers();
}

}  // namespace Wamelo
