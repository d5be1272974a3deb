// The collection's rules: frame photos and hint unlocks, each a read, a change and a write of
// the player's data; the day's hint ads live in the store beside it. The seeding controls of
// the collection are here too.
#include "devserver/Collection.h"

#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <vector>

#include "devserver/Controls.h"
#include "devserver/RecordFill.h"
#include "devserver/Rewards.h"
#include "devserver/RuleSupport.h"
#include "devserver/Store.h"
#include "game/api/model/Model.h"
#include "host/engine/Clock.h"

namespace devserver::detail {

using namespace Wamelo::OpenApi::Model;

namespace {

// Each rule reads the player's data, changes it and writes it back: two taps at once must not
// both start from the same reading.
std::mutex& RuleMutex() {
    // One mutex serves the whole process, so pins and unlocks of different players wait for one
    // another too.
    static std::mutex mutex;
    return mutex;
}

// The server day is part of the name, so each day has a count of its own and nothing has to reset
// yesterday's.
std::string HintAdsName(std::int64_t now) { return "collection.hint_ads.d" + std::to_string(ServerDay(now)); }

int HintAdsLeft(Store& store, const std::string& player, std::int64_t now) {
    return StoredCount(store, player, HintAdsName(now), kDailyHintAds);
}

// The player's record of the destination as a copy to change, and its place in the list;
// none when the player has no record.
std::shared_ptr<UserZellDestination>* RecordOf(const Rows<UserZellDestination>& rows, int destinationId) {
    // Gives the address of the slot inside the vector, so that the caller can put a changed record
    // there. The pointer dies when the vector grows, and rows itself must not be null.
    for (auto& row : *rows)
        if (row && row->ZellDestinationId() == destinationId) return &row;
    return nullptr;
}

// Whether the destination has the hint of this type.
bool HasHint(const ZellDestination& destination, int type) {
    if (type == 0) return true;
    if (type == 1) return destination.BaggageItemIds() && !destination.BaggageItemIds()->empty();
    // Feature types start at 2: with three feature items, types 2, 3 and 4 pass, while 5 fails
    // because 5 - 2 = 3 is not below 3. Testing type >= 2 first keeps the cast from seeing a
    // negative number.
    return type >= 2 && destination.FeatureItemIds() &&
           static_cast<std::size_t>(type - 2) < destination.FeatureItemIds()->size();
}

// The start for a destination the player has no record of: default fields, its id, and each of its
// hints locked.
std::shared_ptr<UserZellDestination> NewRecord(const ZellDestination& destination) {
    auto row = std::make_shared<UserZellDestination>(Filled<UserZellDestination>());
    row->SetZellDestinationId(destination.Id());
    row->SetHints(LockedHints(destination));
    return row;
}

}  // namespace

// Tries each type from 0 to 1 + the number of features and keeps those HasHint accepts. With two
// features and no baggage item the list holds types 0, 2 and 3, so a hint's place in the list is
// not its type; look hints up by Type().
Rows<UserZellDestinationHintsInner> LockedHints(const ZellDestination& destination) {
    auto hints = std::make_shared<std::vector<std::shared_ptr<UserZellDestinationHintsInner>>>();
    const int features =
        destination.FeatureItemIds() ? static_cast<int>(destination.FeatureItemIds()->size()) : 0;
    for (int type = 0; type < 2 + features; ++type)
        if (HasHint(destination, type))
            hints->push_back(std::make_shared<UserZellDestinationHintsInner>(type, false));
    return hints;
}

// Finds the photo among the player's own, then the record of that photo's destination, and stops
// with 2 before any write when either is absent. The request names the photo alone; the
// destination comes from the photo.
std::string AlbumSetPin(Core& core, Exchange& exchange) {
    const std::lock_guard lock(RuleMutex());
    const auto request = Body<PostAlbumSetFavoriteRequest1>(exchange);
    UserDataSet set = PlayerDataOf(core, exchange.PlayerId);
    std::shared_ptr<UserPhoto> photo;
    if (set.UserPhoto())
        for (const auto& row : *set.UserPhoto())
            if (row && row->Id() == request.PhotoId()) photo = row;
    if (!photo) return CodeAnswer<PostAlbumSetFavorite200Response>(2);
    auto records = Copy(set.UserZellDestination());
    auto* slot = RecordOf(records, photo->ZellDestinationId());
    if (!slot) return CodeAnswer<PostAlbumSetFavorite200Response>(2);
    // The change is made on a copy that then takes the slot, so a holder of the old shared row
    // does not see it change.
    auto record = std::make_shared<UserZellDestination>(**slot);
    // Frame photo 0 stands for none. Unpinning photo 7 while photo 9 is the frame leaves 9 in
    // place.
    if (request.IsPinned())
        record->SetFramePhotoId(photo->Id());
    else if (record->FramePhotoId() == photo->Id())
        record->SetFramePhotoId(0);
    *slot = record;
    set.SetUserZellDestination(records);
    core.Data().SetUserData(exchange.PlayerId, Wamelo::Json::Write(set));
    UserDataDiff diff = EmptyDiff();
    diff.Updated()->SetUserZellDestination(One(record));
    return CodeAnswer<PostAlbumSetFavorite200Response>(1, diff);
}

// Runs its refusals first, then takes payment and unlocks on the data in memory, and writes at the
// end. A return before that write therefore costs the player nothing. The lock spans it all, so
// two requests cannot both spend the same ticket or the same last ad.
std::string AlbumUnlockHint(Core& core, Exchange& exchange) {
    const std::lock_guard lock(RuleMutex());
    const auto request = Body<PostAlbumUnlockHintRequest>(exchange);
    const auto destination = SampleDestination(request.ZellDestinationId());
    if (!destination || !HasHint(*destination, request.Type()))
        return CodeAnswer<PostAlbumDelete200Response>(4);

    UserDataSet set = PlayerDataOf(core, exchange.PlayerId);
    auto records = Copy(set.UserZellDestination());
    auto* slot = RecordOf(records, destination->Id());
    const bool existed = slot != nullptr;
    auto record = existed ? std::make_shared<UserZellDestination>(**slot) : NewRecord(*destination);
    auto hints = Copy(record->Hints());
    // Points into hints, so it holds only as long as that vector does not grow; the push below
    // happens only when it is null.
    std::shared_ptr<UserZellDestinationHintsInner>* entry = nullptr;
    for (auto& hint : *hints)
        if (hint && hint->Type() == request.Type()) entry = &hint;
    // Asked before payment, so an unlocked hint is never paid for twice.
    if (entry && (*entry)->Unlocked()) return CodeAnswer<PostAlbumDelete200Response>(3);

    Store& store = core.Data();
    // Read once, so that the ad count is read and written under the same day's name even if
    // midnight passes in between.
    const std::int64_t now = ServerNow(core, exchange);
    const int adsLeft = HintAdsLeft(store, exchange.PlayerId, now);
    UserDataSet created, updated;
    // The two ways of paying are separate: with a ticket the ad count is neither tested nor
    // lowered, and without one the player's tickets are left alone.
    if (request.UseSkipTicket()) {
        bool held = false;
        if (set.UserTicket())
            for (const auto& row : *set.UserTicket())
                if (row && row->TicketId() == kAdSkipTicket && row->Quantity() > 0) held = true;
        if (!held) return CodeAnswer<PostAlbumDelete200Response>(2);
        // Takes the ticket from the set in memory and notes the change for the diff. The one write
        // below saves the ticket and the hint together.
        GrantItem(set, kTicket, kAdSkipTicket, -1, created, updated);
    } else if (adsLeft <= 0) {
        return CodeAnswer<PostAlbumDelete200Response>(2);
    }

    auto unlocked = std::make_shared<UserZellDestinationHintsInner>(request.Type(), true);
    if (entry)
        *entry = unlocked;
    else
        hints->push_back(unlocked);
    record->SetHints(hints);
    // The slot is still valid here, as records has not grown since the lookup; a new record is
    // appended only when there was no slot.
    if (existed)
        *slot = record;
    else
        records->push_back(record);
    set.SetUserZellDestination(records);
    store.SetUserData(exchange.PlayerId, Wamelo::Json::Write(set));
    // Lowers the count read above, which the lock kept current: the first ad of a day turns 3 into
    // "2".
    if (!request.UseSkipTicket())
        store.SetPlayerValue(exchange.PlayerId, HintAdsName(now), std::to_string(adsLeft - 1));

    UserDataDiff diff = EmptyDiff();
    // Both sets must be in place before the record is added, since it is added through them;
    // setting them later would replace the set that holds it. For an unlock paid by an ad they
    // start out empty.
    diff.SetCreated(std::make_shared<UserDataSet>(created));
    diff.SetUpdated(std::make_shared<UserDataSet>(updated));
    (existed ? diff.Updated() : diff.Created())->SetUserZellDestination(One(record));
    return CodeAnswer<PostAlbumDelete200Response>(1, diff);
}

// Works on a copy of the ad state already in the answer, so fields filled in by others, such as
// the commercials' ones, survive whichever runs first.
void FillCollectionStatus(Core& core, const Exchange& exchange, GetHomeStatus200Response& answer) {
    auto ad = answer.UserAd() ? std::make_shared<UserAd>(*answer.UserAd())
                              : std::make_shared<UserAd>(Filled<UserAd>());
    ad->SetHintCount(HintAdsLeft(core.Data(), exchange.PlayerId, ServerNow(core, exchange)));
    answer.SetUserAd(ad);
}

}  // namespace devserver::detail

namespace devserver {

namespace M = Wamelo::OpenApi::Model;

// Replaces the whole list: a destination not among the rows loses its record, and an empty vector
// leaves the player with none. Hints are stored as given, without a check against the
// destination's own.
void Controls::SetDestinations(const std::string& playerId, const std::vector<DestinationSeed>& rows) {
    Store& store = RunningStore();
    auto set = detail::ControlledSet(store, playerId);
    auto list = std::make_shared<std::vector<std::shared_ptr<M::UserZellDestination>>>();
    for (const DestinationSeed& seed : rows) {
        auto hints = std::make_shared<std::vector<std::shared_ptr<M::UserZellDestinationHintsInner>>>();
        for (const auto& [type, unlocked] : seed.Hints)
            hints->push_back(std::make_shared<M::UserZellDestinationHintsInner>(type, unlocked));
        list->push_back(std::make_shared<M::UserZellDestination>(seed.DestinationId, seed.VisitCount,
                                                                 seed.SouvenirCount, seed.SeasonPhotoCount,
                                                                 seed.FramePhotoId, hints));
    }
    set.SetUserZellDestination(list);
    store.SetUserData(playerId, Wamelo::Json::Write(set));
}

// The reverse of SetDestinations. Null rows and null hints are skipped, and a player without a
// list gives an empty vector.
std::vector<DestinationSeed> Controls::Destinations(const std::string& playerId) {
    const auto set = detail::ControlledSet(RunningStore(), playerId);
    std::vector<DestinationSeed> out;
    if (set.UserZellDestination())
        for (const auto& row : *set.UserZellDestination()) {
            if (!row) continue;
            DestinationSeed seed{row->ZellDestinationId(), row->VisitCount(),   row->SouvenirCount(),
                                 row->SeasonPhotoCount(),  row->FramePhotoId(), {}};
            if (row->Hints())
                for (const auto& hint : *row->Hints())
                    if (hint) seed.Hints.emplace_back(hint->Type(), hint->Unlocked());
            out.push_back(std::move(seed));
        }
    return out;
}

// Replaces the whole stock of foods; those not named are gone afterwards.
void Controls::SetFoods(const std::string& playerId, const std::vector<std::pair<int, int>>& foods) {
    Store& store = RunningStore();
    auto set = detail::ControlledSet(store, playerId);
    auto list = std::make_shared<std::vector<std::shared_ptr<M::UserFood>>>();
    for (const auto& [id, quantity] : foods) list->push_back(std::make_shared<M::UserFood>(id, quantity));
    set.SetUserFood(list);
    store.SetUserData(playerId, Wamelo::Json::Write(set));
}

// The count holds for one day only, found from the host clock plus the clock offset. Set the
// offset first: moving it to another day afterwards makes the rules look under another name.
void Controls::SetHintCount(const std::string& playerId, int left) {
    const std::int64_t now = host::Clock::UnixTimeSeconds() + ClockOffset();
    RunningStore().SetPlayerValue(playerId, detail::HintAdsName(now), std::to_string(left));
}

int Controls::HintCount(const std::string& playerId) {
    return detail::HintAdsLeft(RunningStore(), playerId, host::Clock::UnixTimeSeconds() + ClockOffset());
}

}  // namespace devserver
