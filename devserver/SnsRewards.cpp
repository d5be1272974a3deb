// The share rewards keep, per account and type, how far they have been claimed: the home's 1
// once taken, the journey photo's the journey count of the result last claimed. A new result
// raises the journey count past it and so opens the reward again.
#include "devserver/SnsRewards.h"

#include <memory>
#include <vector>

#include "devserver/RuleSupport.h"
#include "devserver/Store.h"
#include "game/api/model/Model.h"

namespace devserver::detail {

using namespace Wamelo::OpenApi::Model;

namespace {

constexpr int kTypeHome = 1;
constexpr int kTypeZell = 2;

// The journeys ended so far: each result counts one.
int JourneyCount(const UserDataSet& set) {
    const auto zell = First(set.UserZell());
    return zell ? zell->ZellCount() : 0;
}

std::string Answer(int code, std::shared_ptr<std::vector<std::shared_ptr<RewardItem>>> items = nullptr,
                   std::shared_ptr<UserDataDiff> diff = nullptr) {
    PostHomeAcceptCharacterReward200Response answer;
    if (items) answer.SetItems(std::move(items));
    return CodeAnswerOn(std::move(answer), code, std::move(diff));
}

}  // namespace

std::string AcceptSnsReward(Core& core, Exchange& exchange) {
    const auto request = Body<PostAcceptSnsRewardRequest>(exchange);
    const int type = request.Type();
    if (type != kTypeHome && type != kTypeZell) return Answer(2);

    UserDataSet set = PlayerDataOf(core, exchange.PlayerId);
    auto player = First(set.User());
    if (!player) return Answer(2);
    // The home's reward once; the journey photo's once per result, and none before the first.
    const int upTo = type == kTypeHome ? 1 : JourneyCount(set);
    if (upTo < 1 || !core.Data().ClaimSnsReward(exchange.PlayerId, type, upTo)) return Answer(2);

    player->SetMiles(player->Miles() + kSnsRewardMiles);
    PutUser(set, player);
    core.Data().SetUserData(exchange.PlayerId, Wamelo::Json::Write(set));

    auto diff = std::make_shared<UserDataDiff>(EmptyDiff());
    diff->Updated()->SetUser(One(player));
    return Answer(1, One(RewardOf(kMiles, 0, kSnsRewardMiles)), std::move(diff));
}

bool SnsHomeTaken(Core& core, const std::string& playerId) {
    return core.Data().SnsRewardClaimed(playerId, kTypeHome) >= 1;
}

bool SnsZellTaken(Core& core, const std::string& playerId) {
    const auto account = core.Data().FindByPlayer(playerId);
    if (!account) return true;
    return core.Data().SnsRewardClaimed(playerId, kTypeZell) >= JourneyCount(PlayerDataOf(core, playerId));
}

}  // namespace devserver::detail
