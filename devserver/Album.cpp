/*
 * Deletes and favourites photos, extends the album's capacity, and gives Controls direct access to
 * the same state. An operation loads the player's data set, makes its checks, edits and saves the
 * set, then answers with a code and a diff of the rows it touched. The number of ad extensions
 * left is not part of that set: it is a separate player value, so an extension paid by ad writes
 * to the store twice. The Controls functions skip the operations' checks.
 */
#include "devserver/Album.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "devserver/Controls.h"
#include "devserver/RecordFill.h"
#include "devserver/Rewards.h"
#include "devserver/RuleSupport.h"
#include "devserver/Store.h"
#include "game/api/model/records/Json.h"

namespace devserver::detail {

using namespace Wamelo::OpenApi::Model;

namespace {

constexpr int kCapacityStep = 5;
constexpr int kCapacityLimit = 2000;
// Ad extensions a new player has.
constexpr int kStartingAdExtensions = 3;
// The extension, the home answer and Controls all reach the count through this name; another name
// would make stored counts read as the starting 3.
constexpr const char* kAdCountName = "album.ad_count";

// The ids named, each once, in the order given; empty when none is named.
std::vector<int> Named(const List<Int>& ids) {
    std::vector<int> out;
    if (!ids) return out;
    for (const auto id : *ids)
        if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    return out;
}

// True only when each id has a photo row, so for a list that is not empty it also proves that
// UserPhoto() is there. AlbumDelete and AlbumSetFavorite dereference the list on that ground,
// after refusing an empty one.
bool OwnsAll(const UserDataSet& set, const std::vector<int>& ids) {
    std::set<int> owned;
    if (set.UserPhoto())
        for (const auto& photo : *set.UserPhoto())
            if (photo) owned.insert(photo->Id());
    return std::all_of(ids.begin(), ids.end(), [&](int id) { return owned.count(id) > 0; });
}

// True when one of the player's destination rows names the photo as its frame photo. AlbumDelete
// refuses such photos, so no row is left pointing at a deleted one.
bool IsFramePhoto(const UserDataSet& set, int photoId) {
    if (!set.UserZellDestination()) return false;
    return std::any_of(set.UserZellDestination()->begin(), set.UserZellDestination()->end(),
                       [photoId](const auto& d) { return d && d->FramePhotoId() == photoId; });
}

// A player without a stored count has the starting 3.
int AdExtensionsLeft(Store& store, const std::string& player) {
    return StoredCount(store, player, kAdCountName, kStartingAdExtensions);
}

int TicketsHeld(const UserDataSet& set, int ticketId) {
    return Owned(set.UserTicket(), &UserTicket::TicketId, ticketId);
}

}  // namespace

// All or nothing: one photo that is not owned or is in a frame refuses the whole request with 2,
// and no photo goes. An empty list answers 4.
std::string AlbumDelete(Core& core, Exchange& exchange) {
    const auto request = Body<PostAlbumDeleteRequest>(exchange);
    const std::vector<int> ids = Named(request.PhotoIds());
    if (ids.empty()) return CodeAnswer<PostAlbumDelete200Response>(4);
    UserDataSet set = PlayerDataOf(core, exchange.PlayerId);
    if (!OwnsAll(set, ids)) return CodeAnswer<PostAlbumDelete200Response>(2);
    for (const int id : ids)
        if (IsFramePhoto(set, id)) return CodeAnswer<PostAlbumDelete200Response>(2);
    auto user = First(set.User());
    if (!user) return CodeAnswer<PostAlbumDelete200Response>(2);

    auto kept = std::make_shared<std::vector<std::shared_ptr<UserPhoto>>>();
    auto gone = std::make_shared<std::vector<std::shared_ptr<UserPhoto>>>();
    // Splits the rows into those that stay and those that go. Null rows land in neither list and
    // so vanish from the saved data.
    for (const auto& photo : *set.UserPhoto()) {
        if (!photo) continue;
        (std::find(ids.begin(), ids.end(), photo->Id()) != ids.end() ? gone : kept)->push_back(photo);
    }
    // Counts the rows actually removed and stops at 0: a total of 2 with 3 rows gone becomes 0,
    // not -1.
    user->SetAlbumTotal(std::max(0, user->AlbumTotal() - static_cast<int>(gone->size())));
    set.SetUserPhoto(kept);
    set.SetUser(One(user));
    core.Data().SetUserData(exchange.PlayerId, Wamelo::Json::Write(set));

    // The client learns of the lowered total through the updated user row and of the photos
    // through the removed rows.
    UserDataSet updated, removed;
    updated.SetUser(One(user));
    removed.SetUserPhoto(gone);
    return CodeAnswer<PostAlbumDelete200Response>(1, DiffOf({}, std::move(updated), std::move(removed)));
}

// Same refusals as a deletion except that frame photos are allowed. It also answers with the
// deletion's response type, as does AlbumExtendCapacity.
std::string AlbumSetFavorite(Core& core, Exchange& exchange) {
    const auto request = Body<PostAlbumSetFavoriteRequest>(exchange);
    const std::vector<int> ids = Named(request.PhotoIds());
    if (ids.empty()) return CodeAnswer<PostAlbumDelete200Response>(4);
    UserDataSet set = PlayerDataOf(core, exchange.PlayerId);
    if (!OwnsAll(set, ids)) return CodeAnswer<PostAlbumDelete200Response>(2);

    auto photos = std::make_shared<std::vector<std::shared_ptr<UserPhoto>>>(*set.UserPhoto());
    auto changed = std::make_shared<std::vector<std::shared_ptr<UserPhoto>>>();
    for (auto& photo : *photos) {
        if (!photo || std::find(ids.begin(), ids.end(), photo->Id()) == ids.end()) continue;
        // The copied list still shares its rows with the old one, so a row is cloned before its
        // flag changes. A photo that already had the asked flag is sent in the diff too.
        photo = std::make_shared<UserPhoto>(*photo);
        photo->SetIsFavorite(request.IsFavorite());
        changed->push_back(photo);
    }
    set.SetUserPhoto(photos);
    core.Data().SetUserData(exchange.PlayerId, Wamelo::Json::Write(set));

    UserDataSet updated;
    updated.SetUserPhoto(changed);
    return CodeAnswer<PostAlbumDelete200Response>(1, DiffOf({}, std::move(updated)));
}

// Pays with one skip ticket or one ad extension, as the request asks, and never falls back from
// one to the other: without a ticket the answer is 2 even when ad extensions are left.
std::string AlbumExtendCapacity(Core& core, Exchange& exchange) {
    const auto request = Body<PostAlbumExtendCapacityRequest>(exchange);
    Store& store = core.Data();
    const std::string& player = exchange.PlayerId;
    UserDataSet set = PlayerDataOf(core, player);
    auto user = First(set.User());
    if (!user) return CodeAnswer<PostAlbumDelete200Response>(2);
    // Checked before any payment, so a full album costs neither a ticket nor an ad extension.
    if (user->AlbumCapacity() >= kCapacityLimit) return CodeAnswer<PostAlbumDelete200Response>(3);

    UserDataSet created, updated;
    const int adsLeft = AdExtensionsLeft(store, player);
    if (request.UseSkipTicket()) {
        if (TicketsHeld(set, kAdSkipTicket) <= 0) return CodeAnswer<PostAlbumDelete200Response>(2);
        // Takes one ticket from the set and hands over both diff sets, so the ticket's change goes
        // out in the same answer as the new capacity.
        GrantItem(set, kTicket, kAdSkipTicket, -1, created, updated);
    } else if (adsLeft <= 0) {
        return CodeAnswer<PostAlbumDelete200Response>(2);
    }
    // The last step is cut short at the limit: 1998 + 5 gives 2000.
    user->SetAlbumCapacity(std::min(kCapacityLimit, user->AlbumCapacity() + kCapacityStep));
    set.SetUser(One(user));
    store.SetUserData(player, Wamelo::Json::Write(set));
    // The ad count drops only after the new capacity is saved, and stays as it is when a ticket
    // paid.
    if (!request.UseSkipTicket()) store.SetPlayerValue(player, kAdCountName, std::to_string(adsLeft - 1));

    updated.SetUser(One(user));
    return CodeAnswer<PostAlbumDelete200Response>(1, DiffOf(std::move(created), std::move(updated)));
}

void FillHomeAlbum(Core& core, const Exchange& exchange, GetHomeStatus200Response& answer) {
    // Works on a copy of the answer's ad record, so its other fields are kept and whoever shares
    // the old record sees no change. A fresh record is used when there is none.
    auto ad = answer.UserAd() ? std::make_shared<UserAd>(*answer.UserAd()) : std::make_shared<UserAd>();
    ad->SetAlbumCount(AdExtensionsLeft(core.Data(), exchange.PlayerId));
    answer.SetUserAd(ad);
}

}  // namespace devserver::detail

namespace devserver {

namespace {

namespace M = Wamelo::OpenApi::Model;

// Hands out the set's own row, not a copy, so the setters below edit it in place and need no
// SetUser before saving. Throws instead of returning null.
std::shared_ptr<M::User> FirstUser(const M::UserDataSet& set) {
    if (!set.User() || set.User()->empty() || !set.User()->front()) throw std::logic_error("no user row");
    return set.User()->front();
}

}  // namespace

// Replaces the whole album and sets the total to match. The capacity is not consulted, so a test
// can overfill the album.
void Controls::SetPhotos(const std::string& playerId,
                         const std::vector<Wamelo::OpenApi::Model::UserPhoto>& photos) {
    Store& store = RunningStore();
    auto set = detail::ControlledSet(store, playerId);
    auto rows = std::make_shared<std::vector<std::shared_ptr<M::UserPhoto>>>();
    for (const auto& photo : photos) rows->push_back(std::make_shared<M::UserPhoto>(photo));
    set.SetUserPhoto(rows);
    FirstUser(set)->SetAlbumTotal(static_cast<int>(rows->size()));
    store.SetUserData(playerId, Wamelo::Json::Write(set));
}

std::vector<Wamelo::OpenApi::Model::UserPhoto> Controls::Photos(const std::string& playerId) {
    const auto set = detail::ControlledSet(RunningStore(), playerId);
    std::vector<M::UserPhoto> out;
    if (set.UserPhoto())
        for (const auto& photo : *set.UserPhoto())
            if (photo) out.push_back(*photo);
    return out;
}

void Controls::SetTickets(const std::string& playerId, int ticketId, int quantity) {
    Store& store = RunningStore();
    auto set = detail::ControlledSet(store, playerId);
    auto rows =
        set.UserTicket() ? set.UserTicket() : std::make_shared<std::vector<std::shared_ptr<M::UserTicket>>>();
    // Drops each row of this ticket, duplicates and nulls included, so at most one is left
    // afterwards. A quantity of 0 or less therefore leaves no row at all, and Tickets finds none
    // to count.
    rows->erase(std::remove_if(rows->begin(), rows->end(),
                               [ticketId](const auto& row) { return !row || row->TicketId() == ticketId; }),
                rows->end());
    if (quantity > 0) rows->push_back(std::make_shared<M::UserTicket>(ticketId, quantity));
    set.SetUserTicket(rows);
    store.SetUserData(playerId, Wamelo::Json::Write(set));
}

int Controls::Tickets(const std::string& playerId, int ticketId) {
    return detail::TicketsHeld(detail::ControlledSet(RunningStore(), playerId), ticketId);
}

// Stored as text and unchecked; at 0 or below, an extension by ad is refused.
void Controls::SetAlbumAdCount(const std::string& playerId, int count) {
    RunningStore().SetPlayerValue(playerId, detail::kAdCountName, std::to_string(count));
}

int Controls::AlbumAdCount(const std::string& playerId) {
    return detail::AdExtensionsLeft(RunningStore(), playerId);
}

// Not held to the limit of 2000. From that value up, AlbumExtendCapacity answers 3.
void Controls::SetAlbumCapacity(const std::string& playerId, int capacity) {
    Store& store = RunningStore();
    auto set = detail::ControlledSet(store, playerId);
    FirstUser(set)->SetAlbumCapacity(capacity);
    store.SetUserData(playerId, Wamelo::Json::Write(set));
}

int Controls::AlbumCapacity(const std::string& playerId) {
    return FirstUser(detail::ControlledSet(RunningStore(), playerId))->AlbumCapacity();
}

}  // namespace devserver
