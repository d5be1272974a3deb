// The daily login bonus as the server keeps it: once a server day, doubling once while offered,
// the home status's flag, and the calendar.
#include <set>

#include "devserver/Controls.h"
#include "game/api/model/Model.h"
#include "tests/devserver/PlayerFixture.h"

namespace devtest {
namespace {

using namespace Wamelo::OpenApi::Model;
using Wamelo::Json::Read;

// Posts to the receive endpoint with the player's session and checks the answers, the home
// status's flag and the ticket count. Receive(false) takes the day's single bonus and
// Receive(true) its doubling, with result code 1 for granted and 2 for refused. The single receive
// has to come first, and each succeeds once a server day. Moving the server's clock brings further
// days without waiting.
class LoginBonusRulesTest : public PlayerTest {
protected:
    PostLoginBonusReceive200Response Receive(bool adWatched) {
        const Reply reply = Call("POST", "/login_bonus/receive",
                                 std::string(R"({"ad_watched":)") + (adWatched ? "true" : "false") + "}", session);
        // A refused receive also comes back with status 200, so only the result code tells whether
        // anything was granted.
        EXPECT_EQ(reply.Status, 200);
        return Read<PostLoginBonusReceive200Response>(reply.Json);
    }
    bool BonusDue() { return HomeStatus().EnableLoginBonus(); }
};

TEST_F(LoginBonusRulesTest, TheDaysBonusIsTakenOnceThenDoubledOnceAndTheHomeStatusFollows) {
    EXPECT_TRUE(BonusDue()) << "a new day's first status offers the bonus";
    EXPECT_TRUE(BonusDue()) << "and every status until it is taken";
    server_->Control().SetLoginBonusToday(player, {7, 2, 10001, 5, 3, "大吉"});

    const auto single = Receive(false);
    ASSERT_EQ(single.ResultCode(), 1);
    EXPECT_TRUE(single.EnableAd());
    ASSERT_TRUE(single.LoginBonusItem());
    EXPECT_EQ(single.LoginBonusItem()->Rank(), 3);
    EXPECT_EQ(single.LoginBonusItem()->RankText().value_or(""), "大吉");
    EXPECT_EQ(single.LoginBonusItem()->ItemQuantity(), 5);
    ASSERT_TRUE(single.UserDataDiff() && single.UserDataDiff()->Created()->UserTicket());
    EXPECT_EQ(single.UserDataDiff()->Created()->UserTicket()->front()->Quantity(), 5);
    EXPECT_FALSE(BonusDue());
    EXPECT_EQ(Receive(false).ResultCode(), 2) << "once a day";

    const auto doubled = Receive(true);
    ASSERT_EQ(doubled.ResultCode(), 1);
    EXPECT_FALSE(doubled.EnableAd());
    ASSERT_TRUE(doubled.LoginBonusItem());
    EXPECT_EQ(doubled.LoginBonusItem()->ItemQuantity(), 5) << "the answer carries the single amount";
    // The first grant came as a created ticket row with 5. The doubling updates that row and
    // carries the new total, 5 + 5 = 10, not the amount added.
    ASSERT_TRUE(doubled.UserDataDiff() && doubled.UserDataDiff()->Updated()->UserTicket());
    EXPECT_EQ(doubled.UserDataDiff()->Updated()->UserTicket()->front()->Quantity(), 10);
    const auto again = Receive(true);
    EXPECT_EQ(again.ResultCode(), 2) << "doubled once";
    EXPECT_FALSE(again.UserDataDiff());
    EXPECT_EQ(Tickets(10001), 10) << "the grants are kept";

    // The next server day brings the calendar's bonus.
    server_->Control().SetClockOffset(86400);
    EXPECT_TRUE(BonusDue());
    const auto tomorrow = Receive(false);
    ASSERT_EQ(tomorrow.ResultCode(), 1);
    ASSERT_TRUE(tomorrow.LoginBonusItem());
    // This day's bonus comes from the calendar and was not set by the test, so only the range of
    // its rank is checked.
    EXPECT_GE(tomorrow.LoginBonusItem()->Rank(), 1);
    EXPECT_LE(tomorrow.LoginBonusItem()->Rank(), 5);
    EXPECT_FALSE(tomorrow.LoginBonusItem()->RankText().value_or("").empty());
    EXPECT_FALSE(BonusDue());
}

TEST_F(LoginBonusRulesTest, DoublingIsRefusedBeforeTheSingleReceiveAndWhenNotOffered) {
    EXPECT_EQ(Receive(true).ResultCode(), 2) << "nothing to double yet";
    EXPECT_TRUE(BonusDue()) << "a refused doubling takes nothing";

    // Turned off before the single receive, whose answer then reports no ad. The doubling after it
    // is refused for that reason, although the single bonus has been taken, unlike the refusal
    // above.
    server_->Control().SetLoginBonusAdOffer(false);
    const auto single = Receive(false);
    ASSERT_EQ(single.ResultCode(), 1);
    EXPECT_FALSE(single.EnableAd());
    const auto refused = Receive(true);
    EXPECT_EQ(refused.ResultCode(), 2);
    EXPECT_FALSE(refused.UserDataDiff());
}

TEST_F(LoginBonusRulesTest, TheCalendarGivesEachDayItsEntryAndTheControlsMarkTheDayTaken) {
    // Seven days of the calendar: every bonus grantable, ranked, worded.
    std::set<int> ids;
    for (int day = 0; day < 7; ++day) {
        // The offset counts from the real time and does not add up between calls, so day 3 is set
        // as 3 x 86400 = 259200 seconds.
        server_->Control().SetClockOffset(86400LL * day);
        const auto bonus = Receive(false);
        ASSERT_EQ(bonus.ResultCode(), 1) << "day " << day;
        ASSERT_TRUE(bonus.LoginBonusItem());
        ASSERT_TRUE(bonus.UserDataDiff());
        EXPECT_GE(bonus.LoginBonusItem()->ItemQuantity(), 1);
        ids.insert(bonus.LoginBonusItem()->Id());
    }
    // A set drops duplicates, so an entry given on two of the days would leave fewer than seven
    // ids.
    EXPECT_EQ(ids.size(), 7u) << "a week of different entries";

    // The loop ended on day 6, so day 8 is one on which nothing has been received.
    server_->Control().SetClockOffset(86400LL * 8);
    EXPECT_TRUE(BonusDue());
    server_->Control().SetLoginBonusReceived(player);
    EXPECT_FALSE(BonusDue());
    EXPECT_EQ(Receive(true).ResultCode(), 2) << "a day marked taken offers no doubling";
}

}  // namespace
}  // namespace devtest
