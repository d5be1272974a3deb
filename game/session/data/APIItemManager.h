// The client's copy of the player's data: after the title's login the very data set the
// session hub received, kept in step with the server by merging the diff of created, updated
// and removed rows that each state-changing call answers with. Views that show counters
// subscribe to OnUpdate, raised after every merge.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/observable/EventDispatcher.h"
#include "game/api/model/UserDataSet.h"
#include "game/session/data/APIHelper.h"

namespace Wamelo {

class APIItemManager {
public:
    // The notification of a merge carries nothing.
    struct UpdateEventArgs {};

    APIItemManager() = delete;

    // The copy: an empty set until SetUserdataInit first runs, then the hub's data set of
    // that moment (null when no login has delivered one).
    static const std::shared_ptr<OpenApi::Model::UserDataSet>& UserData();
    // Makes the hub's current data set object the copy; nothing is cloned.
    static void SetUserdataInit();

    // Merges the hub's last diff into the copy (created rows, then updated, then removed), then
    // raises OnUpdate once, also when there was nothing to merge. Rows taken from the diff
    // enter the copy as the diff's own objects; rows updated in place stay the copy's. An
    // updated item or animal row whose key the copy lacks is logged to the engine log as an
    // error and skipped. Merging the diff merged last once more leaves the marks of new
    // souvenirs and foods as that first merge set them; a new diff sets them anew.
    static void UpdateUserData();

    static Pallex::EventDispatcher<UpdateEventArgs>& OnUpdate();

    // Owned quantity in the copy, for the headers' counters: the first row of the category's
    // table with that id, or for the currencies the coin or player row (id ignored); 0 when
    // there is no copy, table or row.
    static std::int32_t GetItemQuantity(APIHelper::ItemCategory itemCategory, std::int32_t id);

    // Back to a fresh process: the empty copy, no subscribers, no diff remembered.
    static void ResetForTests();
};

}  // namespace Wamelo
