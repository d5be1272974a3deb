// The TV ad channels of the game server: two channels, each unlocked at a time of the server's
// and showing one commercial of the master data; a watch (or an ad-skip ticket) pays the
// commercial's reward and locks the channel for a while with another commercial.
#pragma once

#include <string>

#include "devserver/ServerCore.h"
#include "game/api/model/Model.h"

namespace devserver::detail {

// "/commercial/watch": a locked or unknown channel 2; a ticket asked for without an ad-skip
// ticket 2 (else one is spent); no views left today 3; else 1 with a quantity between the
// commercial's least and most in "items", the diff, one view less, and the channel locked.
std::string CommercialWatch(Core& core, Exchange& exchange);

// The home status's ad state: today's views left, the channels' commercials and unlock times,
// and the next channel update.
void FillHomeCommercials(Core& core, const Exchange& exchange, Wamelo::OpenApi::Model::GetHomeStatus200Response& answer);

}  // namespace devserver::detail
