// The journey rules: departure, the skip ticket and the result. The player's journey row lives
// in its data set; where the pair went and what they packed lives in the journeys table.
#include "devserver/Journeys.h"

#include <algorithm>
#include <ctime>
#include <cstdio>

#include "devserver/Collection.h"
#include "devserver/Missions.h"
#include "devserver/RecordFill.h"
#include "devserver/RuleSupport.h"
#include "game/api/model/Model.h"

namespace devserver::detail {

using namespace Wamelo::OpenApi::Model;
namespace Records = Wamelo::Records;

namespace {

// The highest photo id the player has been given.
constexpr const char* kLastPhotoId = "album.last_photo_id";

// The player's data as a working copy whose rows may be replaced (the kept reading is shared).
struct Working {
    // Set is what gets stored and Diff is what the client is told. A change must reach both, which
    // is why the helpers below update them together.
    UserDataSet Set;
    UserDataDiff Diff;

    explicit Working(UserDataSet set) : Set(std::move(set)), Diff(EmptyDiff()) {}

    // Falls back to a filled default row that is not yet in Set; it becomes part of the data only
    // through PutZell.
    std::shared_ptr<UserZell> Zell() const {
        if (auto zell = First(Set.UserZell())) return zell;
        return std::make_shared<UserZell>(Filled<UserZell>());
    }
    // Keeps one journey row per player: the first row is replaced, or added when there is none.
    // The diff files it under updated or created accordingly.
    void PutZell(const std::shared_ptr<UserZell>& zell) {
        auto rows = Copy(Set.UserZell());
        const bool existed = !rows->empty();
        if (existed)
            rows->front() = zell;
        else
            rows->push_back(zell);
        Set.SetUserZell(rows);
        AddTo(existed ? *Diff.Updated() : *Diff.Created(), &UserDataSet::UserZell, &UserDataSet::SetUserZell,
              zell);
    }

    // The player's record of a destination or area, found by `key` or created fresh; changed by
    // `change` and carried in the diff (created when new, else updated).
    template <class Row, class Get, class Set_, class Key, class Change>
    void Record(Get get, Set_ set, Key key, int id, Change change) {
        // Only the list is copied here; its rows are still shared with the reading.
        auto rows = Copy((Set.*get)());
        std::shared_ptr<Row> row;
        bool existed = false;
        for (auto& have : *rows)
            if (have && ((*have).*key)() == id) {
                // The matching row is swapped for its own copy, so `change` never alters the
                // shared one.
                have = row = std::make_shared<Row>(*have);
                existed = true;
                break;
            }
        if (!row) {
            row = std::make_shared<Row>(Filled<Row>());
            rows->push_back(row);
        }
        // `change` learns whether the row existed, because a fresh row does not have its id yet
        // and the callback must set it.
        change(*row, existed);
        (Set.*set)(rows);
        AddTo(existed ? *Diff.Updated() : *Diff.Created(), get, set, row);
    }

    std::shared_ptr<User> Player() const { return First(Set.User()); }
    // The diff gets the player only if PutUser accepted the row.
    void PutPlayer(const std::shared_ptr<User>& user) {
        if (PutUser(Set, user)) AddTo(*Diff.Updated(), &UserDataSet::User, &UserDataSet::SetUser, user);
    }

    template <class Row, class Get, class Set_, class Key>
    void Count(Get get, Set_ set, Key key, int id, int delta) {
        CountRow<Row>(Set, Diff, get, set, key, id, delta);
    }
};

// Counts express tickets, the only kind that shortens a journey here.
int Tickets(const UserDataSet& set) { return Owned(set.UserTicket(), &UserTicket::TicketId, kExpressTicket); }

std::vector<int> Ids(const Records::List<Records::Int>& list) {
    return list ? std::vector<int>(list->begin(), list->end()) : std::vector<int>();
}

// Each id as often as it is packed must be owned that often.
template <class Row>
bool AllOwned(const Rows<Row>& rows, const std::vector<int>& ids) {
    // Ids packed twice need two pieces: {7, 7} with one 7 owned fails, although each 7 taken alone
    // would pass. Nothing packed always passes.
    for (int id : ids)
        if (std::count(ids.begin(), ids.end(), id) > Owned(rows, &Row::ItemId, id)) return false;
    return true;
}

// True if a packed item belongs to an event that is over. Event id 0 means that the item has no
// event, and an id unknown to the catalogue is passed over. An event still counts as running in
// the second of its end time.
template <class Item>
bool OfEndedEvent(const Rows<Item>& items, const std::vector<int>& ids, std::int64_t now) {
    const auto& events = SampleMaster().VarEvent();
    for (int id : ids) {
        if (!items) continue;
        for (const auto& item : *items) {
            if (!item || item->Id() != id || item->EventId() == 0) continue;
            if (!events) continue;
            for (const auto& event : *events)
                if (event && event->Id() == item->EventId() && event->EndTime() < now) return true;
        }
    }
    return false;
}

// The destination whose item ids hold most of what was packed; ties are drawn.
int ChooseDestination(Core& core, const std::vector<int>& baggage, const std::vector<int>& features) {
    // A destination set through the controls skips the scoring and is taken without a look at the
    // master data, so later code must cope with an id that has no row there.
    if (const auto forced = core.Control().TakeNextDestination()) return *forced;
    const auto& destinations = SampleMaster().ZellDestination();
    if (!destinations || destinations->empty()) return 0;
    std::vector<int> best;
    // Starts below 0 so that a destination matching nothing can still lead. With nothing packed
    // every destination scores 0, and the draw is among all of them.
    int bestScore = -1;
    for (const auto& destination : *destinations) {
        if (!destination) continue;
        int score = 0;
        const auto baggageIds = Ids(destination->BaggageItemIds());
        // A destination earns one point per match, and repeated ids count each time: features {7,
        // 7} give 2 points where 7 is listed once.
        for (int id : baggage) score += static_cast<int>(std::count(baggageIds.begin(), baggageIds.end(), id));
        if (destination->FeatureItemIds())
            for (int id : features)
                for (const auto& value : *destination->FeatureItemIds())
                    if (value.ToInt64() == id) ++score;
        // A higher score empties the list, and an equal one joins it. Scores of 1, 3 and 3 leave
        // the second and third destinations for the draw.
        if (score > bestScore) {
            bestScore = score;
            best.clear();
        }
        if (score == bestScore) best.push_back(destination->Id());
    }
    return best[static_cast<std::size_t>(core.Control().Draw(static_cast<int>(best.size())))];
}

std::shared_ptr<ZellArea> Area(int id) {
    if (const auto& list = SampleMaster().ZellArea())
        for (const auto& row : *list)
            if (row && row->Id() == id) return row;
    return nullptr;
}

// Without a diff the answer is only the code, as the refusals use it.
template <class Answer>
std::string Coded(int code, const std::optional<UserDataDiff>& diff = std::nullopt) {
    return CodeAnswerOn(Filled<Answer>(), code, diff ? std::make_shared<UserDataDiff>(*diff) : nullptr);
}

// Status 1 means under way, and it remains so after the return time has passed: only ZellResult
// sets it back.
bool Travelling(const Working& data) { return data.Zell()->Status() == UserZell::StatusEnum::NUMBER_1; }

}  // namespace

int SeasonOf(std::int64_t unixSeconds) {
    const std::time_t time = static_cast<std::time_t>(unixSeconds);
    std::tm parts{};
    // The month is taken in UTC, so near a month's end the season can differ from the one on the
    // player's calendar.
    gmtime_r(&time, &parts);
    const int month = parts.tm_mon + 1;
    if (month >= 3 && month <= 5) return 1;
    if (month >= 6 && month <= 8) return 2;
    if (month >= 9 && month <= 11) return 3;
    // December, January and February, which wrap around the year's end and so are left to the end.
    return 4;
}

std::string ZellGo(Core& core, Exchange& exchange) {
    const auto request = Body<PostZellGoRequest>(exchange);
    const std::int64_t now = ServerNow(core, exchange);
    // All changes are made on this working copy and stored at the end, so a refusal before that
    // leaves the player's stored data as it was.
    Working data(PlayerDataOf(core, exchange.PlayerId));
    if (Travelling(data)) {
        // The journey already under way, so that the client can take it over.
        auto zell = data.Zell();
        // Puts the unchanged row into the diff only; this path stores nothing.
        data.PutZell(zell);
        return Coded<PostZellSkip200Response>(2, data.Diff);
    }
    const std::vector<int> baggage = Ids(request.BaggageItems());
    const std::vector<int> features = Ids(request.FeatureItems());
    // The limits are one baggage item and three features. Ownership is checked in full before
    // anything is spent.
    if (baggage.size() > 1 || features.size() > 3 || !AllOwned(data.Set.UserBaggageItem(), baggage) ||
        !AllOwned(data.Set.UserFeatureItem(), features))
        return Coded<PostZellSkip200Response>(3);
    // Checked before the items are spent, so a missing ticket costs the player nothing.
    if (request.UseSkipTicket() && Tickets(data.Set) < 1) return Coded<PostZellSkip200Response>(4);
    if (OfEndedEvent(SampleMaster().BaggageItem(), baggage, now) ||
        OfEndedEvent(SampleMaster().FeatureItem(), features, now))
        return Coded<PostZellSkip200Response>(5);

    // Packed items are spent at departure; the result reports them as consumed.
    for (int id : baggage)
        data.Count<UserBaggageItem>(&UserDataSet::UserBaggageItem, &UserDataSet::SetUserBaggageItem,
                                    &UserBaggageItem::ItemId, id, -1);
    for (int id : features)
        data.Count<UserFeatureItem>(&UserDataSet::UserFeatureItem, &UserDataSet::SetUserFeatureItem,
                                    &UserFeatureItem::ItemId, id, -1);
    if (request.UseSkipTicket())
        data.Count<UserTicket>(&UserDataSet::UserTicket, &UserDataSet::SetUserTicket, &UserTicket::TicketId,
                               kExpressTicket, -1);
    auto zell = data.Zell();
    zell->SetStatus(UserZell::StatusEnum::NUMBER_1);
    // With a ticket the return time is now, so ZellResult can be called straight away. The journey
    // still passes through the travelling status, as its rewards are only given there.
    zell->SetComebackTime(request.UseSkipTicket() ? now : now + core.Control().JourneySeconds());
    data.PutZell(zell);
    // The destination is settled at departure, not on return. The packed ids are kept with it
    // because they have already left the player's inventory and the result needs them for rewards
    // and for its report.
    core.Data().SetJourney(exchange.PlayerId,
                           Journey{ChooseDestination(core, baggage, features), baggage, features, request.UseSkipTicket()});
    core.Data().SetUserData(exchange.PlayerId, Wamelo::Json::Write(data.Set));
    return Coded<PostZellSkip200Response>(1, data.Diff);
}

std::string ZellSkip(Core& core, Exchange& exchange) {
    Working data(PlayerDataOf(core, exchange.PlayerId));
    // The order decides the code: a player who is not travelling gets 2 even without a ticket.
    if (!Travelling(data)) return Coded<PostZellSkip200Response>(2);
    if (Tickets(data.Set) < 1) return Coded<PostZellSkip200Response>(3);
    data.Count<UserTicket>(&UserDataSet::UserTicket, &UserDataSet::SetUserTicket, &UserTicket::TicketId,
                           kExpressTicket, -1);
    auto zell = data.Zell();
    // Only the return time moves. The journey stays open until its result is fetched.
    zell->SetComebackTime(ServerNow(core, exchange));
    data.PutZell(zell);
    core.Data().SetUserData(exchange.PlayerId, Wamelo::Json::Write(data.Set));
    return Coded<PostZellSkip200Response>(1, data.Diff);
}

std::string ZellResult(Core& core, Exchange& exchange) {
    const std::int64_t now = ServerNow(core, exchange);
    Working data(PlayerDataOf(core, exchange.PlayerId));
    const auto journey = core.Data().FindJourney(exchange.PlayerId);
    // Both the status and the journey's record are needed. A repeated request after a finished
    // journey ends here, so the rewards are not given twice.
    if (!Travelling(data) || !journey) return Coded<PostZellResult200Response>(3);
    auto zell = data.Zell();
    // The result is available from the very second of the return time.
    if (now < zell->ComebackTime()) return Coded<PostZellResult200Response>(2);

    // May be null for an id the master data lacks; the destination's and area's parts are then
    // skipped.
    const auto destination = SampleDestination(journey->DestinationId);
    const auto area = destination ? Area(destination->ZellAreaId()) : nullptr;
    std::vector<JourneyReward> rewards;
    // Taken only after the checks above, so a request that comes too early does not use up the
    // rewards set through the controls.
    if (auto forced = core.Control().TakeNextRewards()) {
        rewards = std::move(*forced);
    } else {
        // The miles grow with what was packed: one baggage item and two features make 10 + 5 * 3 =
        // 25.
        const int packed = static_cast<int>(journey->BaggageItems.size() + journey->FeatureItems.size());
        // Miles are a currency: like every currency reward they carry item id 0, whose icon
        // the catalogue has.
        rewards.push_back({kMiles, 0, 10 + 5 * packed});
        if (destination && destination->AccessoryId() != 0)
            rewards.push_back({kAccessory, destination->AccessoryId(), 1});
        // Food needs a packed baggage item; features alone do not bring any.
        if (area && area->FoodId() != 0 && !journey->BaggageItems.empty())
            rewards.push_back({kFood, area->FoodId(), 1});
    }

    auto items = std::make_shared<std::vector<std::shared_ptr<RewardItem>>>();
    // The miles are added to this row directly, but it enters the diff only with PutPlayer further
    // down.
    auto player = data.Player();
    for (const JourneyReward& reward : rewards) {
        items->push_back(RewardOf(reward.ItemType, reward.ItemId, reward.Quantity));
        if (reward.ItemType == kMiles && player) player->SetMiles(player->Miles() + reward.Quantity);
        if (reward.ItemType == kAccessory)
            data.Count<UserAccessory>(&UserDataSet::UserAccessory, &UserDataSet::SetUserAccessory,
                                      &UserAccessory::AccessoryId, reward.ItemId, reward.Quantity);
        if (reward.ItemType == kFood)
            data.Count<UserFood>(&UserDataSet::UserFood, &UserDataSet::SetUserFood, &UserFood::FoodId,
                                 reward.ItemId, reward.Quantity);
    }

    // The player's records of the destination (one more visit, its souvenirs) and of the area
    // (its foods), which carry the result's new marks.
    int souvenirs = 0, foods = 0;
    bool newDestination = false;
    // Compares the destination's season with the one stored in the journey row, so it must be read
    // before SetSeason replaces that near the end. 0 marks a photo without a season.
    const int photoSeason = destination && destination->SeasonId() == zell->Season() ? zell->Season() : 0;
    for (const JourneyReward& reward : rewards) {
        if (reward.ItemType == kAccessory) souvenirs += reward.Quantity;
        if (reward.ItemType == kFood) foods += reward.Quantity;
    }
    // The visit is recorded even when the destination is not in the master data, with no hints in
    // that case.
    data.Record<UserZellDestination>(&UserDataSet::UserZellDestination, &UserDataSet::SetUserZellDestination,
                                     &UserZellDestination::ZellDestinationId, journey->DestinationId,
                                     [&](UserZellDestination& row, bool existed) {
                                         // A new row starts from zeros, and the additions below
                                         // then apply to new and old rows alike, so a first visit
                                         // ends with a count of 1.
                                         if (!existed) {
                                             newDestination = true;
                                             row.SetZellDestinationId(journey->DestinationId);
                                             row.SetVisitCount(0);
                                             row.SetSouvenirCount(0);
                                             row.SetSeasonPhotoCount(0);
                                             row.SetFramePhotoId(0);
                                             row.SetHints(destination ? LockedHints(*destination)
                                                                      : Copy(Rows<UserZellDestinationHintsInner>()));
                                         }
                                         row.SetVisitCount(row.VisitCount() + 1);
                                         row.SetSouvenirCount(row.SouvenirCount() + souvenirs);
                                         if (photoSeason != 0) row.SetSeasonPhotoCount(row.SeasonPhotoCount() + 1);
                                     });
    // The area is known only through the destination, so without one there is no area record to
    // update.
    if (destination)
        data.Record<UserZellArea>(&UserDataSet::UserZellArea, &UserDataSet::SetUserZellArea, &UserZellArea::ZellAreaId,
                                  destination->ZellAreaId(), [&](UserZellArea& row, bool existed) {
                                      if (!existed) {
                                          row.SetZellAreaId(destination->ZellAreaId());
                                          row.SetFoodCount(0);
                                      }
                                      row.SetFoodCount(row.FoodCount() + foods);
                                  });

    // The photo: one of the photo characters the player has unlocked, drawn at a drawn place.
    std::vector<int> characters;
    // Uses the journey count before this journey is added: a character with an unlock count of 5
    // can first appear in the sixth journey's photo.
    if (const auto& list = SampleMaster().CharacterPhoto())
        for (const auto& row : *list)
            if (row && row->UnlockCount() <= zell->ZellCount()) characters.push_back(row->Id());
    // Past every photo the player has held, deleted ones too: an id never comes back.
    int photoId = StoredCount(core.Data(), exchange.PlayerId, kLastPhotoId, 0) + 1;
    // The stored number covers deleted photos, and this loop covers rows it does not know of. With
    // 7 stored the id is 8, but a held photo 9 raises it to 10.
    if (data.Set.UserPhoto())
        for (const auto& row : *data.Set.UserPhoto())
            if (row) photoId = std::max(photoId, row->Id() + 1);
    core.Data().SetPlayerValue(exchange.PlayerId, kLastPhotoId, std::to_string(photoId));
    auto photo = std::make_shared<UserPhoto>(Filled<UserPhoto>());
    photo->SetId(photoId);
    photo->SetZellAreaId(destination ? destination->ZellAreaId() : 0);
    photo->SetZellDestinationId(journey->DestinationId);
    // 0 when no character is unlocked yet; the photo is made all the same.
    photo->SetCharacterId(characters.empty() ? 0
                                             : characters[static_cast<std::size_t>(
                                                   core.Control().Draw(static_cast<int>(characters.size())))]);
    photo->SetCharacterXpos(core.Control().Draw(101));
    photo->SetSeason(photoSeason);
    photo->SetIsFavorite(false);
    auto photos = Copy(data.Set.UserPhoto());
    photos->push_back(photo);
    data.Set.SetUserPhoto(photos);
    AddTo(*data.Diff.Created(), &UserDataSet::UserPhoto, &UserDataSet::SetUserPhoto, photo);
    if (player) {
        player->SetAlbumTotal(player->AlbumTotal() + 1);
        // Computed after the rewards were counted into the set, so the total includes them.
        // PutPlayer then carries miles, album total and item total together.
        player->SetItemTotal(ItemTotalOf(data.Set));
        data.PutPlayer(player);
    }

    zell->SetStatus(UserZell::StatusEnum::NUMBER_0);
    zell->SetZellCount(zell->ZellCount() + 1);
    // Only a first visit raises this count, which the home's characters compare with their unlock
    // counts.
    if (newDestination) zell->SetDestinationCount(zell->DestinationCount() + 1);
    // The season of the return, which the next journey's photo is compared with.
    zell->SetSeason(SeasonOf(now));
    data.PutZell(zell);
    // Removes the record whose values were already copied to `journey`, which the answer below
    // still uses.
    core.Data().EndJourney(exchange.PlayerId);
    core.Data().SetUserData(exchange.PlayerId, Wamelo::Json::Write(data.Set));
    // Comes after the write, because SetUserData stores the whole working copy and would replace
    // changes made to the stored set in between.
    CountMissionAction(core, exchange.PlayerId, MissionAction::Journey, now);

    PostZellResult200Response answer = Filled<PostZellResult200Response>();
    answer.SetResultCode(1);
    answer.SetIsNewDestination(newDestination);
    answer.SetItems(items);
    answer.SetUserPhoto(photo);
    auto consumed = std::make_shared<Consumed>(Filled<Consumed>());
    // Reports what departure already spent; nothing is taken from the inventory here.
    consumed->SetBaggageItems(std::make_shared<std::vector<Records::Int>>(journey->BaggageItems.begin(),
                                                                          journey->BaggageItems.end()));
    consumed->SetFeatureItems(std::make_shared<std::vector<Records::Int>>(journey->FeatureItems.begin(),
                                                                          journey->FeatureItems.end()));
    consumed->SetUseTicket(journey->UsedTicket);
    answer.SetConsumed(consumed);
    // Copied last, when every change of this request is in the diff.
    answer.SetUserDataDiff(std::make_shared<UserDataDiff>(data.Diff));
    return Wamelo::Json::Write(answer);
}

}  // namespace devserver::detail
