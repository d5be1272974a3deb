// The inventory's capacity as the server keeps it: five more places for an ad-skip ticket or
// an advertisement extension, the refusals that take nothing, the limit of 2000, and the
// extensions left in the home status.
#include "devserver/Controls.h"
#include "game/api/model/Model.h"
#include "tests/devserver/PlayerFixture.h"

namespace devtest {
namespace {

using namespace Wamelo::OpenApi::Model;
using Wamelo::Json::Read;

// Talks to the server with plain requests and no game client, so what is checked is the stored
// state and the answer as sent.
class ItemCapacityRulesTest : public PlayerTest {
protected:
    // A refusal is also an HTTP 200; whether the extension went through is told by the result code
    // in the body.
    PostItemExtendCapacity200Response Extend(bool ticket) {
        const Reply reply =
            Call("POST", "/item/extend_capacity",
                 std::string(R"({"use_skip_ticket":)") + (ticket ? "true" : "false") + "}", session);
        EXPECT_EQ(reply.Status, 200);
        return Read<PostItemExtendCapacity200Response>(reply.Json);
    }
    // Gives -1 when the status has no advertisement row, which keeps that apart from 0, none left.
    int AdsLeft() {
        const auto ad = HomeStatus().UserAd();
        return ad ? ad->ItemCount() : -1;
    }
    struct Held {
        int capacity = 0;
        int tickets = 0;
        int total = 0;
    };
    // Logs in again to read what the server has stored, independent of the diff an extension
    // answered with. Missing data leaves the zeros of Held.
    Held Now() {
        Held held;
        const auto data = Login().UserDataSet();
        if (!data) return held;
        if (data->User() && !data->User()->empty()) {
            held.capacity = data->User()->front()->ItemCapacity();
            held.total = data->User()->front()->ItemTotal();
        }
        if (data->UserTicket())
            for (const auto& row : *data->UserTicket())
                if (row && row->TicketId() == 10001) held.tickets += row->Quantity();
        return held;
    }
    // Gives -1 when the answer has no updated user row, so a missing diff cannot pass for a
    // capacity.
    static int CapacityIn(const PostItemExtendCapacity200Response& answer) {
        const auto diff = answer.UserDataDiff();
        if (!diff || !diff->Updated() || !diff->Updated()->User() || diff->Updated()->User()->empty())
            return -1;
        return diff->Updated()->User()->front()->ItemCapacity();
    }

};

// Both ways in a row on one player: 100 to 105 by ticket, with tickets going from 2 to 1, then 105
// to 110 by advertisement, with extensions going from 3 to 2. Each way must leave the other's
// counter alone.
TEST_F(ItemCapacityRulesTest, ATicketOrAnAdvertisementBuysFivePlacesWithTheDiff) {
    server_->Control().SetItemCapacity(player, 100);
    server_->Control().SetOwnedItems(player, 2, {{10001, 2}});
    EXPECT_EQ(AdsLeft(), 3) << "a new player's extensions";

    const auto byTicket = Extend(true);
    ASSERT_EQ(byTicket.ResultCode(), 1);
    EXPECT_EQ(CapacityIn(byTicket), 105);
    ASSERT_TRUE(byTicket.UserDataDiff()->Updated()->UserTicket());
    EXPECT_EQ(byTicket.UserDataDiff()->Updated()->UserTicket()->front()->Quantity(), 1)
        << "the ticket is spent";
    EXPECT_EQ(Now().tickets, 1);
    EXPECT_EQ(AdsLeft(), 3) << "a ticket leaves the extensions";

    const auto byAd = Extend(false);
    ASSERT_EQ(byAd.ResultCode(), 1);
    EXPECT_EQ(CapacityIn(byAd), 110);
    EXPECT_EQ(AdsLeft(), 2);
    EXPECT_EQ(server_->Control().ItemAdExtensions(player), 2);
    EXPECT_EQ(Now().capacity, 110);
    EXPECT_EQ(Now().tickets, 1) << "an advertisement leaves the tickets";
}

TEST_F(ItemCapacityRulesTest, RefusalsTakeNothing) {
    struct Case {
        const char* name;
        int capacity;
        int tickets;
        int adsLeft;
        bool ticket;
        int result;
    };
    // Code 2 means the chosen means is used up, even if the other is there: one ticket does not
    // help the advertisement request. Code 3 means the limit, and those rows have tickets and
    // extensions to spare, so only the capacity can be the reason.
    const Case cases[] = {
        {"no ticket", 100, 0, 3, true, 2},
        {"no extension left", 100, 1, 0, false, 2},
        {"at the limit, by ticket", 2000, 1, 3, true, 3},
        {"at the limit, by ad", 2000, 1, 3, false, 3},
        {"above the limit", 2100, 1, 3, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three values are set for each case, so no row depends on the one before it.
        server_->Control().SetItemCapacity(player, c.capacity);
        server_->Control().SetOwnedItems(player, 2, {{10001, c.tickets}});
        server_->Control().SetItemAdExtensions(player, c.adsLeft);
        const auto answer = Extend(c.ticket);
        EXPECT_EQ(answer.ResultCode(), c.result);
        EXPECT_FALSE(answer.UserDataDiff());
        // Also for 2100: a capacity above the limit is refused but not cut down to 2000.
        EXPECT_EQ(Now().capacity, c.capacity);
        EXPECT_EQ(Now().tickets, c.tickets);
        EXPECT_EQ(AdsLeft(), c.adsLeft);
    }
}

// 1998 and five would be 2003, so the step is cut to 2000 and still counts as a success. The
// second request has extensions left, as a new player starts with three, so its code 3 comes from
// the limit.
TEST_F(ItemCapacityRulesTest, TheLastStepStopsAtTheLimit) {
    server_->Control().SetItemCapacity(player, 1998);
    const auto answer = Extend(false);
    ASSERT_EQ(answer.ResultCode(), 1);
    EXPECT_EQ(CapacityIn(answer), 2000);
    EXPECT_EQ(Extend(false).ResultCode(), 3);
}

// The type numbers 3, 4 and 2 seed accessories, food and tickets. Nine tickets would shift the
// total clearly if they were counted.
TEST_F(ItemCapacityRulesTest, SeededItemsCountTowardsTheTotalButTicketsDoNot) {
    server_->Control().SetOwnedItems(player, 3, {{1, 2}, {5, 1}});
    server_->Control().SetOwnedItems(player, 4, {{1, 4}});
    server_->Control().SetOwnedItems(player, 2, {{10001, 9}});
    const auto data = Login().UserDataSet();
    ASSERT_TRUE(data && data->UserFurniture());
    // Furniture and accessories are summed from the login data and not written as numbers, so what
    // a new player already owns is included.
    int furniture = 0;
    for (const auto& row : *data->UserFurniture()) furniture += row->Quantity();
    int accessories = 0;
    for (const auto& row : *data->UserAccessory()) accessories += row->Quantity();
    // The 4 is the seeded food, one row with quantity four.
    EXPECT_EQ(Now().total, accessories + 4 + furniture);
    EXPECT_EQ(Now().tickets, 9);
}

}  // namespace
}  // namespace devtest
