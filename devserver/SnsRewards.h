// The photo-share rewards of the game server: the journey photo's (type 2), once per journey
// result, and the home screen's (type 1), once per account.
#pragma once

#include <string>

#include "devserver/ServerCore.h"

namespace devserver::detail {

// Miles granted by each share reward.
inline constexpr int kSnsRewardMiles = 10;

// "/home/accept_sns_reward": 1 with the miles in "items" and the User row in the diff when the
// reward of that type is still open; 2 without a diff otherwise (and for an unknown type).
std::string AcceptSnsReward(Core& core, Exchange& exchange);

// The home status's flags: whether the home share reward has been taken (true from then on),
// and whether the share reward of the latest journey result has been taken (true before the
// first result).
bool SnsHomeTaken(Core& core, const std::string& playerId);
bool SnsZellTaken(Core& core, const std::string& playerId);

}  // namespace devserver::detail
