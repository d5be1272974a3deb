// The local server's share rewards as a device meets them: the journey photo's once per
// result, the home's once per account, and the home status's two flags.
#include <memory>
#include <string>

#include "devserver/SnsRewards.h"
#include "game/api/endpoints/HomeApi.h"
#include "tests/devserver/HubOperationsFixture.h"

namespace devtest {
namespace {

// Each test plays one fresh account through journeys and claims, and reads the outcome from two
// places: the answer of the claim itself and the flags that a new home status leaves in APIServer.
// A flag that is true means there is nothing to claim, so a grant turns it from false to true.
// Claims go straight to the endpoint, while journeys and the status go through APIServer, whose
// static state the tests read after each call.
class SnsRewardsTest : public HubOperationsFixture {
protected:
    void SetUp() override {
        HubOperationsFixture::SetUp();
        const auto login = LoginWith(NewPlayer());
        ASSERT_TRUE(login && login->ResultCode() == 1);
        server_->Control().SetJourneySeconds(600);
    }

    // Type 1 claims the home's reward and type 2 the journey photo's. The whole answer is
    // returned, because the tests look at its code, its items and whether it carries a diff.
    std::shared_ptr<Model::PostHomeAcceptCharacterReward200Response> Claim(int type) {
        Model::PostAcceptSnsRewardRequest request;
        request.SetType(type);
        return Api::HomeApi(Cfg()).PostAcceptSnsReward(std::make_shared<const Model::PostAcceptSnsRewardRequest>(request));
    }
    // The two flags of the home status, home first.
    std::pair<bool, bool> Flags() {
        // The flags are statics filled by the status, so it is asked for again before each
        // reading; without it they would still show the state before the last claim.
        Value(APIServer::HomeStatus());
        return {APIServer::EnableSnsHome, APIServer::EnableSnsZell};
    }
    // Leaves the clock alone between start and result, although journeys are set to 600 seconds.
    // Both codes must be 1, or the claims that follow would have no result to rest on.
    void OneJourney() {
        ASSERT_EQ(Value(APIServer::ZellGo(Ints({}), Ints({}), true, 120)), 1);
        ASSERT_EQ(Value(APIServer::ZellResult()), 1);
    }
    // Gives -1 when the answer has no player row, so that a missing row can't be mistaken for a
    // balance of 0.
    static int Miles(const Model::PostHomeAcceptCharacterReward200Response& answer) {
        const auto& diff = answer.UserDataDiff();
        if (!diff || !diff->Updated() || !diff->Updated()->User() || diff->Updated()->User()->empty()) return -1;
        return diff->Updated()->User()->front()->Miles();
    }
};

TEST_F(SnsRewardsTest, TheJourneyPhotosRewardOpensWithEachResultAndIsGrantedOnce) {
    EXPECT_EQ(Flags(), std::make_pair(false, true)) << "nothing to claim before the first result";
    const auto none = Claim(2);
    EXPECT_EQ(none->ResultCode(), 2) << "no result yet";
    EXPECT_FALSE(none->UserDataDiff());

    OneJourney();
    // The result's diff carries the player's row as the result left it.
    const auto diff = APIServer::UserDataDiff();
    ASSERT_TRUE(diff && diff->Updated() && diff->Updated()->User() && !diff->Updated()->User()->empty());
    // The journey may change the miles too, so the balance is taken after the result and before
    // the claim.
    const int before = diff->Updated()->User()->front()->Miles();
    EXPECT_EQ(Flags().second, false);
    const auto granted = Claim(2);
    ASSERT_EQ(granted->ResultCode(), 1);
    ASSERT_TRUE(granted->Items());
    ASSERT_EQ(granted->Items()->size(), 1u);
    EXPECT_EQ(granted->Items()->front()->ItemType(), 7);
    EXPECT_EQ(granted->Items()->front()->ItemQuantity(), devserver::detail::kSnsRewardMiles);
    // Exactly one reward is added to the balance the journey left; a grant made twice would show
    // here.
    EXPECT_EQ(Miles(*granted), before + devserver::detail::kSnsRewardMiles);
    EXPECT_EQ(Flags().second, true);

    const auto again = Claim(2);
    EXPECT_EQ(again->ResultCode(), 2);
    EXPECT_FALSE(again->UserDataDiff());

    // The next result opens it again.
    OneJourney();
    EXPECT_EQ(Flags().second, false);
    EXPECT_EQ(Claim(2)->ResultCode(), 1);
    EXPECT_EQ(Claim(2)->ResultCode(), 2);
}

TEST_F(SnsRewardsTest, TheHomeRewardIsGrantedOncePerAccountAndUnknownTypesNever) {
    EXPECT_EQ(Flags().first, false);
    const auto granted = Claim(1);
    ASSERT_EQ(granted->ResultCode(), 1);
    // Only a lower bound, as the balance of the new account isn't read beforehand. The -1 of a
    // missing row would fail it.
    EXPECT_GE(Miles(*granted), devserver::detail::kSnsRewardMiles);
    EXPECT_EQ(Flags().first, true);
    EXPECT_EQ(Claim(1)->ResultCode(), 2);
    // The home's reward leaves the journey photo's alone.
    OneJourney();
    EXPECT_EQ(Claim(2)->ResultCode(), 1);
    EXPECT_EQ(Flags(), std::make_pair(true, true));
    // The values on both sides of the two known types, and a negative one. They get the same code
    // 2 as a reward already claimed, and no diff.
    for (int type : {0, 3, -1}) {
        SCOPED_TRACE(type);
        const auto answer = Claim(type);
        EXPECT_EQ(answer->ResultCode(), 2);
        EXPECT_FALSE(answer->UserDataDiff());
    }
}

}  // namespace
}  // namespace devtest
