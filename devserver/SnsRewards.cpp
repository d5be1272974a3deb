// The share rewards keep, per account and type, how far they have been claimed: the home's 1
// once taken, the journey photo's the journey count of the result last claimed. A new result
// raises the journey count past it and so opens the reward again.
#include "devserver/SnsRewards.h"

#include <memory>
#include <vector>

#include "devserver/RecordFill.h"
#include "devserver/Store.h"
#include "game/api/model/Model.h"

namespace devserver::detail {

using namespace Wamelo::OpenApi::Model;

namespace {

constexpr int kTypeHome = 1;
constexpr int kTypeZell = 2;
constexpr int kItemTypeMiles = 7;

UserDataSet LoadSet(Core& core, const std::string& playerId) {
    const auto account = core.Data().FindByPlayer(playerId);
    if (!account) throw HttpFailure{401, ErrorBody(401, "no valid session")};
    try {
        return *core.ReadPlayerData(account->PlayerId, account->UserData);
    } catch (const Wamelo::Json::ReadException&) {
        return Filled<UserDataSet>();
    }
}

// The journeys ended so far: each result counts one.
int JourneyCount(const UserDataSet& set) {
    if (!set.UserZell() || set.UserZell()->empty() || !set.UserZell()->front()) return 0;
    return set.UserZell()->front()->ZellCount();
}

std::string Answer(int code, std::shared_ptr<std::vector<std::shared_ptr<RewardItem>>> items = nullptr,
                   std::shared_ptr<UserDataDiff> diff = nullptr) {
    PostHomeAcceptCharacterReward200Response answer;
    answer.SetResultCode(code);
    if (items) answer.SetItems(std::move(items));
    if (diff) answer.SetUserDataDiff(std::move(diff));
    return Wamelo::Json::Write(answer);
}

}  // namespace

std::string AcceptSnsReward(Core& core, Exchange& exchange) {
    PostAcceptSnsRewardRequest request;
    try {
        request = Wamelo::Json::Read<PostAcceptSnsRewardRequest>(exchange.Body.empty() ? std::string_view("{}")
                                                                                        : std::string_view(exchange.Body));
    } catch (const Wamelo::Json::ReadException&) {
        throw HttpFailure{400, ErrorBody(400, "malformed request body")};
    }
    const int type = request.Type();
    if (type != kTypeHome && type != kTypeZell) return Answer(2);

    UserDataSet set = LoadSet(core, exchange.PlayerId);
    if (!set.User() || set.User()->empty() || !set.User()->front()) return Answer(2);
    // The home's reward once; the journey photo's once per result, and none before the first.
    const int upTo = type == kTypeHome ? 1 : JourneyCount(set);
    if (upTo < 1 || !core.Data().ClaimSnsReward(exchange.PlayerId, type, upTo)) return Answer(2);

    auto player = std::make_shared<User>(*set.User()->front());
    player->SetMiles(player->Miles() + kSnsRewardMiles);
    auto users = std::make_shared<std::vector<std::shared_ptr<User>>>(*set.User());
    users->front() = player;
    set.SetUser(users);
    core.Data().SetUserData(exchange.PlayerId, Wamelo::Json::Write(set));

    auto item = std::make_shared<RewardItem>(Filled<RewardItem>());
    item->SetItemType(kItemTypeMiles);
    item->SetItemId(0);
    item->SetItemQuantity(kSnsRewardMiles);
    auto items = std::make_shared<std::vector<std::shared_ptr<RewardItem>>>(1, item);
    auto diff = std::make_shared<UserDataDiff>();
    diff->SetCreated(std::make_shared<UserDataSet>());
    diff->SetUpdated(std::make_shared<UserDataSet>());
    diff->SetRemoved(std::make_shared<UserDataSet>());
    diff->Updated()->SetUser(std::make_shared<std::vector<std::shared_ptr<User>>>(1, player));
    return Answer(1, std::move(items), std::move(diff));
}

bool SnsHomeTaken(Core& core, const std::string& playerId) {
    return core.Data().SnsRewardClaimed(playerId, kTypeHome) >= 1;
}

bool SnsZellTaken(Core& core, const std::string& playerId) {
    const auto account = core.Data().FindByPlayer(playerId);
    if (!account) return true;
    return core.Data().SnsRewardClaimed(playerId, kTypeZell) >= JourneyCount(LoadSet(core, playerId));
}

}  // namespace devserver::detail
