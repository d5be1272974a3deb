// The present box's gift list and the player's mission flag as the server keeps them.
#include "devserver/Controls.h"
#include "devserver/Store.h"
#include "game/api/model/Model.h"
#include "host/engine/Clock.h"
#include "tests/devserver/DevServerFixture.h"

namespace devtest {
namespace {

using namespace Wamelo::OpenApi::Model;
using Wamelo::Json::Read;

class GiftsTest : public DevServerTest {
protected:
    // A new account's session and player id.
    std::pair<std::string, std::string> NewPlayer() {
        const auto temp = Read<GetAccountToken200Response>(Call("GET", "/account/token").Json);
        const auto created = Read<PostAccountCreate200Response>(
            Call("POST", "/account/create",
                 R"({"token":")" + temp.Token().value_or("") + R"(","locale_id":1})")
                .Json);
        const auto login = Read<PostAccountLogin200Response>(
            Call("POST", "/account/login",
                 R"({"token":")" + created.Token().value_or("") + R"(","update_agreement":false})")
                .Json);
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

TEST_F(GiftsTest, TheStartingDataHasCountersAndTheMissionFlagFollowsItsControl) {
    const auto temp = Read<GetAccountToken200Response>(Call("GET", "/account/token").Json);
    const auto created = Read<PostAccountCreate200Response>(
        Call("POST", "/account/create", R"({"token":")" + temp.Token().value_or("") + R"(","locale_id":1})")
            .Json);
    const auto login = [&] {
        return Read<PostAccountLogin200Response>(
            Call("POST", "/account/login",
                 R"({"token":")" + created.Token().value_or("") + R"(","update_agreement":false})")
                .Json);
    };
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
