#include "devserver/Album.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "devserver/Controls.h"
#include "devserver/RecordFill.h"
#include "devserver/Rewards.h"
#include "devserver/Store.h"
#include "game/api/model/records/Json.h"

namespace devserver::detail {

using namespace Wamelo::OpenApi::Model;

namespace {

constexpr int kAdSkipTicket = 10001;
constexpr int kTicketItemType = 2;
constexpr int kCapacityStep = 5;
constexpr int kCapacityLimit = 2000;
// Ad extensions a new player has.
constexpr int kStartingAdExtensions = 3;
constexpr const char* kAdCountName = "album.ad_count";

template <class T>
using Rows = std::shared_ptr<std::vector<std::shared_ptr<T>>>;

template <class T>
Rows<T> One(std::shared_ptr<T> row) {
    return std::make_shared<std::vector<std::shared_ptr<T>>>(std::vector<std::shared_ptr<T>>{std::move(row)});
}

template <class T>
T Body(const Exchange& exchange) {
    try {
        return Wamelo::Json::Read<T>(exchange.Body.empty() ? std::string_view("{}")
                                                           : std::string_view(exchange.Body));
    } catch (const Wamelo::Json::ReadException&) {
        throw HttpFailure{400, ErrorBody(400, "malformed request body")};
    }
}

template <class Answer>
std::string Coded(int code) {
    Answer answer;
    answer.SetResultCode(code);
    return Wamelo::Json::Write(answer);
}

std::shared_ptr<UserDataDiff> Diff(UserDataSet created, UserDataSet updated, UserDataSet removed) {
    return std::make_shared<UserDataDiff>(std::make_shared<UserDataSet>(std::move(created)),
                                          std::make_shared<UserDataSet>(std::move(updated)),
                                          std::make_shared<UserDataSet>(std::move(removed)));
}

// The ids named, each once, in the order given; empty when none is named.
std::vector<int> Named(const List<Int>& ids) {
    std::vector<int> out;
    if (!ids) return out;
    for (const auto id : *ids)
        if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    return out;
}

bool OwnsAll(const UserDataSet& set, const std::vector<int>& ids) {
    std::set<int> owned;
    if (set.UserPhoto())
        for (const auto& photo : *set.UserPhoto())
            if (photo) owned.insert(photo->Id());
    return std::all_of(ids.begin(), ids.end(), [&](int id) { return owned.count(id) > 0; });
}

bool IsFramePhoto(const UserDataSet& set, int photoId) {
    if (!set.UserZellDestination()) return false;
    return std::any_of(set.UserZellDestination()->begin(), set.UserZellDestination()->end(),
                       [photoId](const auto& d) { return d && d->FramePhotoId() == photoId; });
}

// The player's user row, copied: the kept reading is shared.
std::shared_ptr<User> UserCopy(const UserDataSet& set) {
    if (!set.User() || set.User()->empty() || !set.User()->front()) return nullptr;
    return std::make_shared<User>(*set.User()->front());
}

int AdExtensionsLeft(Store& store, const std::string& player) {
    const auto text = store.PlayerValue(player, kAdCountName);
    if (!text) return kStartingAdExtensions;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    return ec == std::errc() && ptr == text->data() + text->size() ? value : kStartingAdExtensions;
}

int TicketsHeld(const UserDataSet& set, int ticketId) {
    if (!set.UserTicket()) return 0;
    for (const auto& row : *set.UserTicket())
        if (row && row->TicketId() == ticketId) return row->Quantity();
    return 0;
}

}  // namespace

std::string AlbumDelete(Core& core, Exchange& exchange) {
    const auto request = Body<PostAlbumDeleteRequest>(exchange);
    const std::vector<int> ids = Named(request.PhotoIds());
    if (ids.empty()) return Coded<PostAlbumDelete200Response>(4);
    UserDataSet set = PlayerDataOf(core, exchange.PlayerId);
    if (!OwnsAll(set, ids)) return Coded<PostAlbumDelete200Response>(2);
    for (const int id : ids)
        if (IsFramePhoto(set, id)) return Coded<PostAlbumDelete200Response>(2);
    auto user = UserCopy(set);
    if (!user) return Coded<PostAlbumDelete200Response>(2);

    auto kept = std::make_shared<std::vector<std::shared_ptr<UserPhoto>>>();
    auto gone = std::make_shared<std::vector<std::shared_ptr<UserPhoto>>>();
    for (const auto& photo : *set.UserPhoto()) {
        if (!photo) continue;
        (std::find(ids.begin(), ids.end(), photo->Id()) != ids.end() ? gone : kept)->push_back(photo);
    }
    user->SetAlbumTotal(std::max(0, user->AlbumTotal() - static_cast<int>(gone->size())));
    set.SetUserPhoto(kept);
    set.SetUser(One(user));
    core.Data().SetUserData(exchange.PlayerId, Wamelo::Json::Write(set));

    UserDataSet updated, removed;
    updated.SetUser(One(user));
    removed.SetUserPhoto(gone);
    PostAlbumDelete200Response answer;
    answer.SetResultCode(1);
    answer.SetUserDataDiff(Diff({}, std::move(updated), std::move(removed)));
    return Wamelo::Json::Write(answer);
}

std::string AlbumSetFavorite(Core& core, Exchange& exchange) {
    const auto request = Body<PostAlbumSetFavoriteRequest>(exchange);
    const std::vector<int> ids = Named(request.PhotoIds());
    if (ids.empty()) return Coded<PostAlbumDelete200Response>(4);
    UserDataSet set = PlayerDataOf(core, exchange.PlayerId);
    if (!OwnsAll(set, ids)) return Coded<PostAlbumDelete200Response>(2);

    auto photos = std::make_shared<std::vector<std::shared_ptr<UserPhoto>>>(*set.UserPhoto());
    auto changed = std::make_shared<std::vector<std::shared_ptr<UserPhoto>>>();
    for (auto& photo : *photos) {
        if (!photo || std::find(ids.begin(), ids.end(), photo->Id()) == ids.end()) continue;
        photo = std::make_shared<UserPhoto>(*photo);
        photo->SetIsFavorite(request.IsFavorite());
        changed->push_back(photo);
    }
    set.SetUserPhoto(photos);
    core.Data().SetUserData(exchange.PlayerId, Wamelo::Json::Write(set));

    UserDataSet updated;
    updated.SetUserPhoto(changed);
    PostAlbumDelete200Response answer;
    answer.SetResultCode(1);
    answer.SetUserDataDiff(Diff({}, std::move(updated), {}));
    return Wamelo::Json::Write(answer);
}

std::string AlbumExtendCapacity(Core& core, Exchange& exchange) {
    const auto request = Body<PostAlbumExtendCapacityRequest>(exchange);
    Store& store = core.Data();
    const std::string& player = exchange.PlayerId;
    UserDataSet set = PlayerDataOf(core, player);
    auto user = UserCopy(set);
    if (!user) return Coded<PostAlbumDelete200Response>(2);
    if (user->AlbumCapacity() >= kCapacityLimit) return Coded<PostAlbumDelete200Response>(3);

    UserDataSet created, updated;
    const int adsLeft = AdExtensionsLeft(store, player);
    if (request.UseSkipTicket()) {
        if (TicketsHeld(set, kAdSkipTicket) <= 0) return Coded<PostAlbumDelete200Response>(2);
        GrantItem(set, kTicketItemType, kAdSkipTicket, -1, created, updated);
    } else if (adsLeft <= 0) {
        return Coded<PostAlbumDelete200Response>(2);
    }
    user->SetAlbumCapacity(std::min(kCapacityLimit, user->AlbumCapacity() + kCapacityStep));
    set.SetUser(One(user));
    store.SetUserData(player, Wamelo::Json::Write(set));
    if (!request.UseSkipTicket()) store.SetPlayerValue(player, kAdCountName, std::to_string(adsLeft - 1));

    updated.SetUser(One(user));
    PostAlbumDelete200Response answer;
    answer.SetResultCode(1);
    answer.SetUserDataDiff(Diff(std::move(created), std::move(updated), {}));
    return Wamelo::Json::Write(answer);
}

void FillHomeAlbum(Core& core, const Exchange& exchange, GetHomeStatus200Response& answer) {
    auto ad = answer.UserAd() ? std::make_shared<UserAd>(*answer.UserAd()) : std::make_shared<UserAd>();
    ad->SetAlbumCount(AdExtensionsLeft(core.Data(), exchange.PlayerId));
    answer.SetUserAd(ad);
}

}  // namespace devserver::detail

namespace devserver {

namespace {

namespace M = Wamelo::OpenApi::Model;

M::UserDataSet ReadSet(Store& store, const std::string& playerId) {
    const auto account = store.FindByPlayer(playerId);
    if (!account) throw std::invalid_argument("no player " + playerId);
    return Wamelo::Json::Read<M::UserDataSet>(account->UserData);
}

std::shared_ptr<M::User> FirstUser(const M::UserDataSet& set) {
    if (!set.User() || set.User()->empty() || !set.User()->front()) throw std::logic_error("no user row");
    return set.User()->front();
}

}  // namespace

void Controls::SetPhotos(const std::string& playerId,
                         const std::vector<Wamelo::OpenApi::Model::UserPhoto>& photos) {
    Store& store = RunningStore();
    auto set = ReadSet(store, playerId);
    auto rows = std::make_shared<std::vector<std::shared_ptr<M::UserPhoto>>>();
    for (const auto& photo : photos) rows->push_back(std::make_shared<M::UserPhoto>(photo));
    set.SetUserPhoto(rows);
    FirstUser(set)->SetAlbumTotal(static_cast<int>(rows->size()));
    store.SetUserData(playerId, Wamelo::Json::Write(set));
}

std::vector<Wamelo::OpenApi::Model::UserPhoto> Controls::Photos(const std::string& playerId) {
    const auto set = ReadSet(RunningStore(), playerId);
    std::vector<M::UserPhoto> out;
    if (set.UserPhoto())
        for (const auto& photo : *set.UserPhoto())
            if (photo) out.push_back(*photo);
    return out;
}

void Controls::SetTickets(const std::string& playerId, int ticketId, int quantity) {
    Store& store = RunningStore();
    auto set = ReadSet(store, playerId);
    auto rows =
        set.UserTicket() ? set.UserTicket() : std::make_shared<std::vector<std::shared_ptr<M::UserTicket>>>();
    rows->erase(std::remove_if(rows->begin(), rows->end(),
                               [ticketId](const auto& row) { return !row || row->TicketId() == ticketId; }),
                rows->end());
    if (quantity > 0) rows->push_back(std::make_shared<M::UserTicket>(ticketId, quantity));
    set.SetUserTicket(rows);
    store.SetUserData(playerId, Wamelo::Json::Write(set));
}

int Controls::Tickets(const std::string& playerId, int ticketId) {
    return detail::TicketsHeld(ReadSet(RunningStore(), playerId), ticketId);
}

void Controls::SetAlbumAdCount(const std::string& playerId, int count) {
    RunningStore().SetPlayerValue(playerId, detail::kAdCountName, std::to_string(count));
}

int Controls::AlbumAdCount(const std::string& playerId) {
    return detail::AdExtensionsLeft(RunningStore(), playerId);
}

void Controls::SetAlbumCapacity(const std::string& playerId, int capacity) {
    Store& store = RunningStore();
    auto set = ReadSet(store, playerId);
    FirstUser(set)->SetAlbumCapacity(capacity);
    store.SetUserData(playerId, Wamelo::Json::Write(set));
}

int Controls::AlbumCapacity(const std::string& playerId) {
    return FirstUser(ReadSet(RunningStore(), playerId))->AlbumCapacity();
}

}  // namespace devserver
