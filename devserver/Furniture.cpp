/*
 * Adds furniture and accessories to a player's UserDataSet, either while a starting set is built
 * or through a test control on a stored player. Both kinds go through AddTo, which raises the
 * quantity of an existing row or appends a new one. The grant functions change only the set they
 * are given; GrantRoomItems also loads the set and writes it back.
 */
#include "devserver/Furniture.h"

#include <memory>
#include <vector>

#include "devserver/Controls.h"
#include "devserver/RuleSupport.h"
#include "devserver/Store.h"
#include "game/api/model/records/Json.h"

namespace devserver {

namespace {

using namespace Wamelo::OpenApi::Model;

// Row is named by the caller and the rest deduced from the member pointers, so one body serves
// both lists. With a row of id 3 and quantity 2, adding 1 leaves one row with 3.
template <class Row, class Get, class SetRows, class Key>
void AddTo(UserDataSet& set, Get get, SetRows put, Key key, int id, int quantity) {
    auto rows = std::make_shared<std::vector<std::shared_ptr<Row>>>();
    // Copies the row pointers, not the rows; a set without a list starts from an empty one.
    if (const auto& old = (set.*get)()) *rows = *old;
    for (auto& row : *rows) {
        if (row && ((*row).*key)() == id) {
            // The row is copied before the change because the old list still shares it.
            auto changed = std::make_shared<Row>(*row);
            changed->SetQuantity(changed->Quantity() + quantity);
            row = changed;
            (set.*put)(rows);
            return;
        }
    }
    rows->push_back(std::make_shared<Row>(id, quantity));
    (set.*put)(rows);
}

}  // namespace

void GrantFurniture(UserDataSet& set, int furnitureId, int quantity) {
    AddTo<UserFurniture>(set, &UserDataSet::UserFurniture, &UserDataSet::SetUserFurniture,
                         &UserFurniture::FurnitureId, furnitureId, quantity);
}

void GrantAccessory(UserDataSet& set, int accessoryId, int quantity) {
    AddTo<UserAccessory>(set, &UserDataSet::UserAccessory, &UserDataSet::SetUserAccessory,
                         &UserAccessory::AccessoryId, accessoryId, quantity);
}

void AddStartingRoom(UserDataSet& set) {
    for (int i = 0; i < kDefaultFurnitureCount; ++i) GrantFurniture(set, kFirstDefaultFurniture + i, 1);
    GrantFurniture(set, kSecondWall1, 1);
    // Not the journeys' souvenirs (1 and 2): a journey's reward of one is then its first row.
    GrantAccessory(set, 3, 1);
    GrantAccessory(set, 4, 1);
}

void Controls::GrantRoomItems(const std::string& playerId, const std::vector<std::pair<int, int>>& furniture,
                              const std::vector<std::pair<int, int>>& accessories) {
    Store& store = RunningStore();
    auto set = detail::ControlledSet(store, playerId);
    // An id listed twice adds up, as each grant sees the one before.
    for (const auto& [id, quantity] : furniture) GrantFurniture(set, id, quantity);
    for (const auto& [id, quantity] : accessories) GrantAccessory(set, id, quantity);
    Wamelo::OpenApi::Model::UserDataSet ignored;
    detail::RecountItemTotal(set, ignored);
    // Nothing is stored until this write, after the total has been recounted.
    store.SetUserData(playerId, Wamelo::Json::Write(set));
}

}  // namespace devserver
