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

// The presents every new account finds in its box.
const std::vector<int> kWelcome = {9001, 9002, 9003};

// Builds the list expected from the server, with the given ids ahead of the welcome presents:
// With({7, 8}) is 7, 8, 9001, 9002, 9003. The tests compare whole vectors, so this order is part
// of what they check.
std::vector<int> With(std::vector<int> ids) {
    ids.insert(ids.end(), kWelcome.begin(), kWelcome.end());
    return ids;
}

// Creates accounts, puts gifts in their boxes through the controls, and reads and accepts them
// over HTTP with the account's session. The session identifies the player to the server's HTTP
// interface, while the player id is what the controls take, so NewPlayer gives both.
class GiftsTest : public AccountTest {
protected:
    // A new account's session and player id.
    std::pair<std::string, std::string> NewPlayer() {
        const auto login = Login(NewLoginToken());
        return {login.Token().value_or(""), login.PlayerId().value_or("")};
    }
    std::vector<std::shared_ptr<UserGift>> Gifts(const std::string& session) {
        const Reply reply = Call("GET", "/gift/list", {}, session);
        EXPECT_EQ(reply.Status, 200);
        const auto list = Read<GetGiftList200Response>(reply.Json);
        // An answer without a list counts as an empty box, so a comparison fails on the ids
        // instead of on a null pointer.
        return list.Gifts() ? *list.Gifts() : std::vector<std::shared_ptr<UserGift>>{};
    }
    std::vector<int> GiftIds(const std::string& session) {
        std::vector<int> ids;
        for (const auto& g : Gifts(session)) ids.push_back(g->GiftId());
        return ids;
    }
    std::vector<std::string> GiftNames(const std::string& session) {
        std::vector<std::string> names;
        for (const auto& g : Gifts(session)) names.push_back(g->Name().value_or(""));
        return names;
    }
};

TEST_F(GiftsTest, ANewAccountHasTheWelcomePresentsAndTheControlsGiftsShowUntilTheirEnd) {
    const auto [session, player] = NewPlayer();
    EXPECT_EQ(GiftIds(session), kWelcome);

    // One reading of the clock sets the three ends, an hour ahead, at this second and a second
    // ago.
    const std::int64_t now = host::Clock::UnixTimeSeconds();
    devserver::Gift welcome{1, 7, "Welcome", "A present", 6, 0, 100, now + 3600};
    devserver::Gift endsNow{1, 8, "Last call", "Ends now", 7, 0, 50, now};
    devserver::Gift ended{1, 9, "Too late", "Gone", 7, 0, 50, now - 1};
    server_->Control().AddGift(player, welcome);
    server_->Control().AddGift(player, endsNow);
    server_->Control().AddGift(player, ended);
    // The end itself still belongs to the gift's time: 8, ending at now, is listed, and 9, ending
    // at now - 1, is not.
    EXPECT_EQ(GiftIds(session), With({7, 8})) << "past its end a gift is gone";

    // A second account made after the gifts shows that they went to one player and not into every
    // box.
    const auto [otherSession, otherPlayer] = NewPlayer();
    EXPECT_EQ(GiftIds(otherSession), kWelcome) << "gifts are the player's own";
}

TEST_F(GiftsTest, AnOpenGiftIsAcceptedOnceWithItsGrantAndEverythingElseIsRefused) {
    // The token is kept so that the same account can log in again at the end and show what was
    // stored.
    const std::string loginToken = NewLoginToken();
    const auto login = [&] { return Login(loginToken); };
    const auto firstLogin = login();
    const std::string session = firstLogin.Token().value_or("");
    const std::string player = firstLogin.PlayerId().value_or("");
    const auto [otherSession, otherPlayer] = NewPlayer();
    const std::int64_t now = host::Clock::UnixTimeSeconds();
    // Gifts 1 and 2 hold the same ticket, so the second acceptance has to add to an existing row.
    // The others prepare the cases below: one to accept for miles, one past its end, one with an
    // item type the server cannot grant, and one in another player's box.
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
    // The account held no such ticket before, so the first grant arrives as a created row with the
    // 3 tickets of the gift.
    ASSERT_TRUE(first.UserDataDiff() && first.UserDataDiff()->Created()->UserTicket());
    EXPECT_EQ(first.UserDataDiff()->Created()->UserTicket()->front()->TicketId(), 10001);
    EXPECT_EQ(first.UserDataDiff()->Created()->UserTicket()->front()->Quantity(), 3);
    const auto second = accept(1, 2);
    ASSERT_EQ(second.ResultCode(), 1);
    ASSERT_TRUE(second.UserDataDiff()->Updated()->UserTicket()) << "a held item grows in place";
    // The updated row carries the new total, 3 + 2 = 5, and not the 2 just added.
    EXPECT_EQ(second.UserDataDiff()->Updated()->UserTicket()->front()->Quantity(), 5);
    const auto miles = accept(1, 3);
    ASSERT_EQ(miles.ResultCode(), 1);
    // This is the total after the grant, kept to compare with the next login.
    const int milesAfter = miles.UserDataDiff()->Updated()->User()->front()->Miles();

    struct Refused {
        const char* why;
        int type, id;
    };
    // Each case must answer 2 and leave out the diff, so a client has no change to apply. The id 9
    // exists, but in the other player's box, so the lookup must go by player as well as by id.
    for (const Refused& r : {Refused{"already accepted", 1, 1}, Refused{"past its end", 1, 4},
                             Refused{"an item that cannot be granted", 1, 5}, Refused{"unknown id", 1, 77},
                             Refused{"another type", 2, 3}, Refused{"another player's gift", 1, 9}}) {
        const auto refused = accept(r.type, r.id);
        EXPECT_EQ(refused.ResultCode(), 2) << r.why;
        EXPECT_FALSE(refused.UserDataDiff()) << r.why;
    }

    // Gifts 1, 2 and 3 were accepted and 4 is past its end, which leaves 5 ahead of the welcome
    // presents. Accepting 5 failed without using it up.
    EXPECT_EQ(GiftIds(session), With({5})) << "accepted gifts leave the list, a refused one stays";
    EXPECT_EQ(GiftIds(otherSession), With({9}));
    // The grants are kept in the player's data.
    const auto data = login().UserDataSet();
    ASSERT_TRUE(data && data->UserTicket());
    // Adds up the rows of the ticket, so the check holds for the total whatever the number of
    // rows.
    int held = 0;
    for (const auto& row : *data->UserTicket())
        if (row && row->TicketId() == 10001) held += row->Quantity();
    EXPECT_EQ(held, 5);
    EXPECT_EQ(data->User()->front()->Miles(), milesAfter);
    // A new account starts with 1200 miles, and gift 3 adds its 40 once. The refused gifts of 40
    // miles would show here as 1240 plus 40.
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
    EXPECT_TRUE(user.MissionUpdated()) << "the day's login goal is reached";

    // The flag starts out true, so it is first cleared and then set again. Each step is read
    // through a new login, which shows that the control changes what the server keeps.
    server_->Control().SetMissionUpdated(first.PlayerId().value_or(""), false);
    EXPECT_FALSE(login().UserDataSet()->User()->front()->MissionUpdated());
    server_->Control().SetMissionUpdated(first.PlayerId().value_or(""), true);
    EXPECT_TRUE(login().UserDataSet()->User()->front()->MissionUpdated());
}

TEST_F(GiftsTest, TheWelcomePresentsAreInThePlayersLanguageForAMonthAndFollowALanguageChange) {
    // The names stand in the order of the ids 9001, 9002 and 9003, since GiftNames keeps the order
    // of the server's list.
    const struct {
        int locale;
        std::vector<std::string> names;
    } languages[] = {{1, {"ようこそプレゼント", "CMスキップ券", "むぎわら帽子"}},
                     {2, {"Welcome present", "Ad skip tickets", "Straw hat"}},
                     {3, {"歡迎禮物", "廣告略過券", "草帽"}}};
    for (const auto& language : languages) {
        SCOPED_TRACE(language.locale);
        // Taken before the account exists, this is the lower bound for its creation. The end must
        // lie 30 days, or 2592000 seconds, after some moment between here and the check below, so
        // a tick of the clock in between does no harm.
        const std::int64_t before = host::Clock::UnixTimeSeconds();
        const auto login = Login(NewLoginToken(language.locale));
        const std::string session = login.Token().value_or("");
        EXPECT_EQ(GiftNames(session), language.names);
        for (const auto& gift : Gifts(session)) {
            EXPECT_GE(gift->EndTime(), before + 30 * 86400);
            EXPECT_LE(gift->EndTime(), host::Clock::UnixTimeSeconds() + 30 * 86400);
            EXPECT_FALSE(gift->Description().value_or("").empty());
        }
    }

    // A new language words the presents still in the box, and brings none back.
    const auto login = Login(NewLoginToken(1));
    const std::string session = login.Token().value_or("");
    // Accepts the third present, the straw hat, so that the change of language has a present it
    // could wrongly bring back.
    const Reply taken = Call("POST", "/gift/accept", R"({"type":1,"gift_id":9003})", session);
    ASSERT_EQ(Read<PostGiftsAccept200Response>(taken.Json).ResultCode(), 1);
    ASSERT_EQ(Call("POST", "/account/change_locale", R"({"locale_id":2})", session).Status, 200);
    // The same session now gets the English names, and only for the two presents left.
    EXPECT_EQ(GiftNames(session), (std::vector<std::string>{"Welcome present", "Ad skip tickets"}));
}

}  // namespace
}  // namespace devtest
