// The missions as the server keeps them: goals counted from what the player does, reached goals
// received all at once or one by one, the player's mission flag, the periods.
#include "devserver/Controls.h"
#include "game/api/model/Model.h"
#include "host/engine/Clock.h"
#include "tests/devserver/PlayerFixture.h"

namespace devtest {
namespace {

using namespace Wamelo::OpenApi::Model;
using Wamelo::Json::Read;

// The helpers speak to the server over HTTP with the player's session and keep nothing between
// calls, so each check sees the state after the step before it. Seeding goes past HTTP, through
// server_->Control().
class MissionRulesTest : public PlayerTest {
protected:
    std::vector<std::shared_ptr<Mission>> Status() {
        const Reply reply = Call("GET", "/mission/status", {}, session);
        EXPECT_EQ(reply.Status, 200);
        const auto answer = Read<GetMissionStatus200Response>(reply.Json);
        // The list is copied out because the answer ends with this call; the missions live on
        // through their shared pointers. An answer without missions gives an empty list.
        std::vector<std::shared_ptr<Mission>> out;
        if (answer.Missions()) out = *answer.Missions();
        return out;
    }
    // Asks for the whole status again on every call, so an entry kept from before a receive does
    // not change with it. An unknown id gives null.
    std::shared_ptr<UserMissionAction> Goal(int id) {
        for (const auto& mission : Status())
            for (const auto& entry : *mission->Entries())
                if (entry->Id() == id) return entry;
        return nullptr;
    }
    // Id 0 sends "{}", which asks for every reached goal; 202 sends {"id":202}. A refusal is also
    // a 200 reply: the result code tells them apart, 1 for received and 2 for nothing to receive.
    PostMissionReceive200Response Receive(int id) {
        const Reply reply =
            Call("POST", "/mission/receive", id ? R"({"id":)" + std::to_string(id) + "}" : std::string("{}"), session);
        EXPECT_EQ(reply.Status, 200);
        return Read<PostMissionReceive200Response>(reply.Json);
    }
    void AcceptGift(int id) {
        // The gift has to exist before it can be accepted. Its type 1 and id are repeated in the
        // request below, and it stays open for an hour.
        server_->Control().AddGift(player, {1, id, "Gift", "A gift", 7, 0, 10, host::Clock::UnixTimeSeconds() + 3600});
        const Reply reply = Call("POST", "/gift/accept", R"({"type":1,"gift_id":)" + std::to_string(id) + "}", session);
        ASSERT_EQ(Read<PostGiftsAccept200Response>(reply.Json).ResultCode(), 1);
    }
    // Reads the flag by logging in, which is not neutral: the first login of a day reaches the
    // day's login goal and so can raise the flag itself.
    bool Flag() { return Login().UserDataSet()->User()->front()->MissionUpdated(); }
};

TEST_F(MissionRulesTest, TheStatusListsDailyWeeklyStartAndEventWithTheirPeriods) {
    const auto missions = Status();
    ASSERT_EQ(missions.size(), 4u);
    EXPECT_EQ(missions[0]->Type(), 2);
    EXPECT_EQ(missions[1]->Type(), 3);
    EXPECT_EQ(missions[2]->Type(), 1);
    // The start and the event mission share type 1, so the id is what separates them.
    EXPECT_EQ(missions[2]->Id(), 10002);
    EXPECT_EQ(missions[3]->Type(), 1);
    EXPECT_NE(missions[3]->Id(), 10002);
    const std::int64_t now = host::Clock::UnixTimeSeconds();
    EXPECT_EQ(missions[0]->EndTime() - missions[0]->StartTime(), 86400);
    EXPECT_EQ(missions[1]->EndTime() - missions[1]->StartTime(), 7 * 86400);
    for (const auto& mission : missions) {
        // The start belongs to the period and the end does not: now may equal the first but not
        // the second.
        EXPECT_LE(mission->StartTime(), now);
        EXPECT_GT(mission->EndTime(), now);
        ASSERT_TRUE(mission->Entries() && !mission->Entries()->empty());
        // The day's login goal is the one reached by the first login.
        for (const auto& entry : *mission->Entries())
            EXPECT_EQ(entry->IsComplete(), entry->Id() == 204) << entry->Id();
    }
    EXPECT_EQ(Goal(301)->AccuiredCount(), 1) << "the first login's day counts";
    EXPECT_TRUE(Flag());
    const auto login = Receive(0);
    ASSERT_EQ(login.ResultCode(), 1);
    ASSERT_TRUE(login.UserDataDiff() && login.UserDataDiff()->Updated()->User());
    EXPECT_FALSE(login.UserDataDiff()->Updated()->User()->front()->MissionUpdated());
    // IsComplete means reached and not yet received, so it turns false again with the receive.
    EXPECT_FALSE(Goal(204)->IsComplete()) << "received";
    EXPECT_EQ(Receive(0).ResultCode(), 2) << "nothing more to receive";
    EXPECT_FALSE(Flag()) << "a second login on the same day reaches nothing new";
}

TEST_F(MissionRulesTest, AReachedGoalRaisesTheFlagAndIsReceivedOnceWithItsGrant) {
    AcceptGift(1);  // daily 202 and start 102 are reached
    EXPECT_TRUE(Goal(202)->IsComplete());
    EXPECT_TRUE(Goal(102)->IsComplete());
    // One accepted gift counts for daily, weekly and start goals together; the weekly one needs
    // more than one.
    EXPECT_EQ(Goal(303)->AccuiredCount(), 1);
    EXPECT_FALSE(Goal(303)->IsComplete());
    EXPECT_TRUE(Flag());

    const auto one = Receive(202);
    ASSERT_EQ(one.ResultCode(), 1);
    ASSERT_TRUE(one.UserDataDiff() && one.UserDataDiff()->Created()->UserTicket());
    // The ticket is a new row and comes under Created, while the changed flag comes with the user
    // row under Updated.
    EXPECT_EQ(one.UserDataDiff()->Created()->UserTicket()->front()->TicketId(), 10001);
    ASSERT_TRUE(one.UserDataDiff()->Updated()->User());
    EXPECT_TRUE(one.UserDataDiff()->Updated()->User()->front()->MissionUpdated()) << "102 is still to receive";
    const auto received = Goal(202);
    EXPECT_FALSE(received->IsComplete()) << "a received goal stays, not complete";
    // The count stays at 1 after the receive, so a count that meets the requirement does not by
    // itself mean that there is something to receive.
    EXPECT_EQ(received->AccuiredCount(), 1);
    EXPECT_EQ(Receive(202).ResultCode(), 2) << "once";
    EXPECT_EQ(Receive(999).ResultCode(), 2) << "no such goal";

    const auto rest = Receive(0);
    ASSERT_EQ(rest.ResultCode(), 1);
    ASSERT_TRUE(rest.FlashPaymentProductIds());
    EXPECT_FALSE(rest.UserDataDiff()->Updated()->User()->front()->MissionUpdated());
    EXPECT_FALSE(Flag());
    EXPECT_EQ(Receive(0).ResultCode(), 2);
}

TEST_F(MissionRulesTest, TheDailyCountStartsOverOnTheNextServerDayAndTheControlsSeedCounts) {
    AcceptGift(1);
    ASSERT_EQ(Receive(0).ResultCode(), 1);
    // 86400 seconds is one whole day, so the server's next day has begun whatever the hour at
    // which the test runs.
    server_->Control().SetClockOffset(86400);
    EXPECT_EQ(Goal(202)->AccuiredCount(), 0) << "a new day";
    EXPECT_FALSE(Goal(202)->IsComplete());
    EXPECT_EQ(Goal(102)->AccuiredCount(), 1) << "the start mission counts for good";
    EXPECT_FALSE(Goal(102)->IsComplete()) << "and was received";

    // One count feeds goals of more than one mission: setting it to 3 completes both 203 and 401,
    // and the single receive below takes both.
    server_->Control().SetMissionCount(player, 4, 3);  // channels watched
    EXPECT_TRUE(Goal(203)->IsComplete());
    EXPECT_TRUE(Goal(401)->IsComplete());
    const auto all = Receive(0);
    ASSERT_EQ(all.ResultCode(), 1);
    EXPECT_FALSE(Goal(203)->IsComplete());
    EXPECT_FALSE(Goal(401)->IsComplete());
}

}  // namespace
}  // namespace devtest
