// The collection on the server: a destination's frame photo and the hints of a destination
// unlocked for an ad-skip ticket or one of the day's hint ads, with the hint ads the home
// status reports.
#pragma once

#include <string>

#include "devserver/RuleSupport.h"
#include "devserver/ServerCore.h"
#include "game/api/model/bodies/HomeBodies.h"

namespace devserver::detail {

// Hint ads a player may watch a server day.
inline constexpr int kDailyHintAds = 3;

// "/album/set_pin": an owned photo made its destination's frame photo (pinned) or, unpinned
// while it is the frame photo, the destination left without one: 1 with the destination's
// record in the diff (also when nothing changed); 2 for a photo the player does not own or
// whose destination has no record.
std::string AlbumSetPin(Core& core, Exchange& exchange);
// "/album/unlock_hint": the hint of a known destination (type 0 the season, 1 the baggage
// item when the destination has one, 2 + i its feature item i) unlocked in the destination's
// record (the entry, and the record, added when absent), paid with one ad-skip ticket or one
// of the day's hint ads: 1 with the diff; 2 nothing to pay with; 3 the hint is unlocked
// already; 4 no such destination or hint.
std::string AlbumUnlockHint(Core& core, Exchange& exchange);

// Every hint of the destination, each locked: the hints of a record the destination's first
// visit creates.
Rows<Wamelo::OpenApi::Model::UserZellDestinationHintsInner> LockedHints(
    const Wamelo::OpenApi::Model::ZellDestination& destination);

// The home status's hint ads left today.
void FillCollectionStatus(Core& core, const Exchange& exchange,
                          Wamelo::OpenApi::Model::GetHomeStatus200Response& answer);

}  // namespace devserver::detail
