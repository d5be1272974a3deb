// The home's characters on the server: the small animals in their slots with their rewards,
// the food put at home and its gourmet visitor.
#pragma once

#include <cstdint>
#include <string>

#include "devserver/ServerCore.h"
#include "game/api/model/bodies/HomeBodies.h"

namespace devserver::detail {

// How long a claimed animal waits before its next reward: the setting
// WAMELO_DEVSERVER_ANIMAL_REWARD_SECONDS, else 3600.
std::int64_t AnimalRewardSeconds();

// The status's animals and visitor. Slots 1 to 3 hold the animals unlocked by the destinations
// visited, in master order (0 for none), each with its reward waiting unless claimed within the
// reward time; a visitor without a reward leaves with its food 60 s after its time. What
// changed is kept in the player's data.
void HomeCharactersStatus(Core& core, const Exchange& exchange,
                          Wamelo::OpenApi::Model::GetHomeStatus200Response& answer);
// "/home/accept_character_reward": type 1 on a slot whose reward waits, or type 2 on a visitor
// with a reward 10 s after its time: 1 with the items and the diff (the reward taken; the
// visitor's time now, so that it leaves with its food 60 s later); else 2, no diff.
std::string HomeAcceptCharacterReward(Core& core, Exchange& exchange);
// "/home/put_food": 1 for a food owned while none is at home (one spent, a visitor drawn for
// it, its reward drawn, its time now); 2 for a food not owned; 3 while a food is at home.
std::string HomePutFood(Core& core, Exchange& exchange);

}  // namespace devserver::detail
