// The present box's gift list and the player's mission flag as the server keeps them.
#include "devserver/Controls.h"
#include "devserver/Store.h"
#include "game/api/model/Model.h"
#include "host/engine/Clock.h"
#include "tests/devserver/PlayerFixture.h"

namespace devtest {
namespace {

using namespace Wamelo::OpenApi::Model;
using Wamelo::Json::Read;

class GiftsTest : public AccountTest {
protected:
    // A new account's session and player id.
    std::pair<std::string, std::string> NewPlayer() {
        const auto login = Login(NewLoginToken());
        return {login.Token().value_or(""), login.PlayerId().value_or("")};
    }
    std::vector<int> GiftIds(const std::string& session) {
        const Reply reply = Call("GET", "/gift/list", {}, session);
        EXPECT_EQ(reply.Status, 200);
        std::vector<int> ids;
        const auto list = Read<GetGiftList200Response>(reply.Json);
        if (list.Gifts())
            for (const auto& g : *list.Gifts()) ids.push_back(g->GiftId());
        return ids;
    }
};

TEST_F(GiftsTest, ANewAccountHasNoGiftsAndTheControlsGiftsShowUntilTheirEnd) {
    const auto [session, player] = NewPlayer();
    EXPECT_TRUE(GiftIds(session).empty());

    const std::int64_t now = host::Clock::UnixTimeSeconds();
    devserver::Gift welcome{1, 7, "Welcome", "A present", 6, 0, 100, now + 3600};
    devserver::Gift endsNow{1, 8, "Last call", "Ends now", 7, 0, 50, now};
    devserver::Gift ended{1, 9, "Too late", "Gone", 7, 0, 50, now - 1};
    server_->Control().AddGift(player, welcome);
    server_->Control().AddGift(player, endsNow);
    server_->Control().AddGift(player, ended);
    EXPECT_EQ(GiftIds(session), (std::vector<int>{7, 8})) << "past its end a gift is gone";

    const auto [otherSession, otherPlayer] = NewPlayer();
    EXPECT_TRUE(GiftIds(otherSession).empty()) << "gifts are the player's own";
}

TEST_F(GiftsTest, AnOpenGiftIsAcceptedOnceWithItsGrantAndEverythingElseIsRefused) {
    const std::string loginToken = NewLoginToken();
    const auto login = [&] { return Login(loginToken); };
    const auto firstLogin = login();
    const std::string session = firstLogin.Token().value_or("");
    const std::string player = firstLogin.PlayerId().value_or("");
    const auto [otherSession, otherPlayer] = NewPlayer();
    const std::int64_t now = host::Clock::UnixTimeSeconds();
    server_->Control().AddGift(player, {1, 1, "Tickets", "Skip", 2, 10001, 3, now + 3600});
    server_->Control().AddGift(player, {1, 2, "More tickets", "Skip", 2, 10001, 2, now + 3600});
    server_->Control().AddGift(player, {1, 3, "Miles", "Miles", 7, 0, 40, now + 3600});
    server_->Control().AddGift(player, {1, 4, "Too late", "Gone", 7, 0, 40, now - 1});
    server_->Control().AddGift(player, {1, 5, "Odd", "Unknown item", 99, 1, 1, now + 3600});
    server_->Control().AddGift(otherPlayer, {1, 9, "Theirs", "Not yours", 7, 0, 40, now + 3600});
    const auto accept = [&](int type, int id) {
        const Reply reply =
            Call("POST", "/gift/accept",
                 R"({"type":)" + std::to_string(type) + R"(,"gift_id":)" + std::to_string(id) + "}", session);
        EXPECT_EQ(reply.Status, 200);
        return Read<PostGiftsAccept200Response>(reply.Json);
    };

    const auto first = accept(1, 1);
    ASSERT_EQ(first.ResultCode(), 1);
    ASSERT_TRUE(first.UserDataDiff() && first.UserDataDiff()->Created()->UserTicket());
    EXPECT_EQ(first.UserDataDiff()->Created()->UserTicket()->front()->TicketId(), 10001);
    EXPECT_EQ(first.UserDataDiff()->Created()->UserTicket()->front()->Quantity(), 3);
    const auto second = accept(1, 2);
    ASSERT_EQ(second.ResultCode(), 1);
    ASSERT_TRUE(second.UserDataDiff()->Updated()->UserTicket()) << "a held item grows in place";
    EXPECT_EQ(second.UserDataDiff()->Updated()->UserTicket()->front()->Quantity(), 5);
    const auto miles = accept(1, 3);
    ASSERT_EQ(miles.ResultCode(), 1);
    const int milesAfter = miles.UserDataDiff()->Updated()->User()->front()->Miles();

    struct Refused {
        const char* why;
        int type, id;
    };
    for (const Refused& r : {Refused{"already accepted", 1, 1}, Refused{"past its end", 1, 4},
                             Refused{"an item that cannot be granted", 1, 5}, Refused{"unknown id", 1, 77},
                             Refused{"another type", 2, 3}, Refused{"another player's gift", 1, 9}}) {
        const auto refused = accept(r.type, r.id);
        EXPECT_EQ(refused.ResultCode(), 2) << r.why;
        EXPECT_FALSE(refused.UserDataDiff()) << r.why;
    }

    EXPECT_EQ(GiftIds(session), (std::vector<int>{5}))
        << "accepted gifts leave the list, a refused one stays";
    EXPECT_EQ(GiftIds(otherSession), (std::vector<int>{9}));
    // The grants are kept in the player's data.
    const auto data = login().UserDataSet();
    ASSERT_TRUE(data && data->UserTicket());
    int held = 0;
    for (const auto& row : *data->UserTicket())
        if (row && row->TicketId() == 10001) held += row->Quantity();
    EXPECT_EQ(held, 5);
    EXPECT_EQ(data->User()->front()->Miles(), milesAfter);
    EXPECT_EQ(milesAfter, 1200 + 40);
}

TEST_F(GiftsTest, TheStartingDataHasCountersAndTheMissionFlagFollowsItsControl) {
    const std::string loginToken = NewLoginToken();
    const auto login = [&] { return Login(loginToken); };
    const auto first = login();
    const auto& user = *first.UserDataSet()->User()->front();
    EXPECT_GT(user.Miles(), 0);
    EXPECT_GT(user.RecyclePoint(), 0);
    EXPECT_GT(first.UserDataSet()->UserZellCoin()->front()->TotalCoin(), 0);
    EXPECT_FALSE(user.MissionUpdated());

    server_->Control().SetMissionUpdated(first.PlayerId().value_or(""), true);
    EXPECT_TRUE(login().UserDataSet()->User()->front()->MissionUpdated());
}

}  // namespace
}  // namespace devtest
