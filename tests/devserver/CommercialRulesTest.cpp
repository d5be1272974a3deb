// The TV ad channels as the server keeps them: open and locked channels, the ad-skip ticket,
// the day's views, the reward drawn between the commercial's least and most, and the home
// status's ad state.
#include "devserver/Controls.h"
#include "game/api/model/Model.h"
#include "host/engine/Clock.h"
#include "tests/devserver/PlayerFixture.h"

namespace devtest {
namespace {

using namespace Wamelo::OpenApi::Model;
using Wamelo::Json::Read;

// Plays the ad channels over the server's HTTP interface and compares its answers with the home
// status read before and after. Watch posts one viewing and returns the parsed answer, where a
// refusal still comes with HTTP 200 and shows in the result code: 1 for paid, 2 for refused, 3 for
// no views left.
class CommercialRulesTest : public PlayerTest {
protected:
    PostCommercialWatch200Response Watch(int channel, bool ticket) {
        const Reply reply = Call("POST", "/commercial/watch",
                                 R"({"channel":)" + std::to_string(channel) + R"(,"use_skip_ticket":)" +
                                     (ticket ? "true" : "false") + "}",
                                 session);
        EXPECT_EQ(reply.Status, 200);
        return Read<PostCommercialWatch200Response>(reply.Json);
    }
    // The tests rely on a new status per call, since they hold an earlier one beside a later one
    // to see what a viewing changed.
    std::shared_ptr<UserAd> Ad() { return HomeStatus().UserAd(); }
};

TEST_F(CommercialRulesTest, AnOpenChannelPaysItsCommercialThenLocksWithAnotherOneAndAViewLess) {
    const auto before = Ad();
    ASSERT_TRUE(before);
    EXPECT_GT(before->CommercialCount(), 0);
    // A channel is open when its unlock time is not in the future, so the opposite comparison
    // after the viewing shows it locked.
    EXPECT_LE(before->Channel1UnlockTime(), host::Clock::UnixTimeSeconds()) << "open from the start";
    EXPECT_GT(before->ChannelUpdateTime(), host::Clock::UnixTimeSeconds());
    const int commercial = before->Channel1CommercialId();

    const auto watched = Watch(1, false);
    ASSERT_EQ(watched.ResultCode(), 1);
    ASSERT_TRUE(watched.Items() && watched.Items()->size() == 1u);
    ASSERT_TRUE(watched.UserDataDiff());
    EXPECT_GE(watched.Items()->front()->ItemQuantity(), 1);

    const auto after = Ad();
    EXPECT_EQ(after->CommercialCount(), before->CommercialCount() - 1);
    EXPECT_GT(after->Channel1UnlockTime(), host::Clock::UnixTimeSeconds()) << "locked for a while";
    EXPECT_NE(after->Channel1CommercialId(), commercial) << "with another commercial";
    EXPECT_EQ(after->Channel2UnlockTime(), before->Channel2UnlockTime()) << "the other channel is left";
    EXPECT_EQ(Watch(1, false).ResultCode(), 2) << "a locked channel";
}

TEST_F(CommercialRulesTest, RefusalsTakeNothing) {
    EXPECT_EQ(Watch(3, false).ResultCode(), 2) << "no such channel";
    const auto noTicket = Watch(1, true);
    EXPECT_EQ(noTicket.ResultCode(), 2) << "a ticket asked for without one";
    EXPECT_FALSE(noTicket.UserDataDiff());
    // Channel 1 is still open here, so the answer 3 below comes from the spent views and not from
    // a lock.
    server_->Control().SetCommercialCount(player, 0);
    const auto none = Watch(1, false);
    EXPECT_EQ(none.ResultCode(), 3) << "no views left today";
    EXPECT_FALSE(none.UserDataDiff());
    EXPECT_EQ(Ad()->CommercialCount(), 0);
    EXPECT_LE(Ad()->Channel1UnlockTime(), host::Clock::UnixTimeSeconds()) << "still open";
}

TEST_F(CommercialRulesTest, ATicketIsSpentInPlaceOfTheAdAndTheControlsSetTheChannels) {
    // The fifth to seventh values grant two of ticket 10001, and the last ends the gift in an
    // hour.
    server_->Control().AddGift(player, {1, 1, "Skip", "Skip", 2, 10001, 2, host::Clock::UnixTimeSeconds() + 3600});
    ASSERT_EQ(Read<PostGiftsAccept200Response>(
                  Call("POST", "/gift/accept", R"({"type":1,"gift_id":1})", session).Json)
                  .ResultCode(),
              1);
    const std::int64_t later = host::Clock::UnixTimeSeconds() + 5400;
    server_->Control().SetChannel(player, 2, 1, later);
    EXPECT_EQ(Ad()->Channel2UnlockTime(), later);
    // A ticket does not open a locked channel. Had this refusal spent one, the sum at the end, 2 -
    // 1 plus the quantity granted, would come out one short.
    EXPECT_EQ(Watch(2, true).ResultCode(), 2) << "locked until later";

    const auto watched = Watch(1, true);
    ASSERT_EQ(watched.ResultCode(), 1);
    // Channel 1 shows the ticket commercial of the sample: one ticket spent, one granted.
    EXPECT_EQ(Tickets(10001), 2 - 1 + watched.Items()->front()->ItemQuantity());
}

}  // namespace
}  // namespace devtest
