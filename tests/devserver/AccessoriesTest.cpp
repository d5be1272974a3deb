// Selling and remaking accessories as the server keeps them.
#include "devserver/Accessories.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "devserver/Controls.h"
#include "game/api/model/Model.h"
#include "tests/devserver/PlayerFixture.h"

namespace devtest {
namespace {

using namespace Wamelo::OpenApi::Model;
using Wamelo::Json::Read;

// The first two are item kinds, as ItemQuantity and SetOwnedItems take them; the third is an item
// id within the ticket kind.
constexpr int kTicket = 2;
constexpr int kAccessory = 3;
constexpr int kRemakeTicket = 10002;

// The sample master data's accessories: 1 remakes into 2 and 2 into 3, two copies each time;
// 3 and 4 have no remake. Accessory n sells for 10 n.
class AccessoriesTest : public PlayerTest {
protected:
    devserver::Controls& Control() { return server_->Control(); }
    int Owned(int type, int id) { return Control().ItemQuantity(player, type, id); }
    // The player holds exactly `quantity` of the item.
    void Hold(int type, int id, int quantity) { Control().SetOwnedItems(player, type, {{id, quantity}}); }
    // A snapshot: data read before a request does not show what the request changed, so tests read
    // it again.
    UserDataSet Data() { return Read<UserDataSet>(Control().PlayerData(player)); }
    // The set must have a player row and must outlive the returned reference.
    const User& Player(const UserDataSet& set) { return *set.User()->front(); }
    // The copies of accessories, foods and furniture the player holds.
    static int Counted(const UserDataSet& set) {
        // This is the recount that the player's stored ItemTotal is compared with. Tickets are
        // left out, and a missing list or a row with no copies left adds nothing.
        int total = 0;
        auto add = [&total](const auto& rows) {
            if (rows)
                for (const auto& row : *rows)
                    if (row->Quantity() > 0) total += row->Quantity();
        };
        add(set.UserAccessory());
        add(set.UserFood());
        add(set.UserFurniture());
        return total;
    }
    // The key is a pointer to a member function, so one helper serves accessory and ticket rows.
    // Rows with quantity 0 are kept, which lets a test see that an item was used up.
    template <class Rows, class Key>
    static std::vector<std::pair<int, int>> Pairs(const Rows& rows, Key key) {
        std::vector<std::pair<int, int>> out;
        if (rows)
            for (const auto& row : *rows) out.emplace_back(((*row).*key)(), row->Quantity());
        return out;
    }

    // A refused sale is also answered with HTTP status 200; the outcome is in the result code.
    PostAccessorySell200Response Sell(int id, int quantity) {
        const Reply reply = Call(
            "POST", "/accessory/sell",
            R"({"accessory_id":)" + std::to_string(id) + R"(,"quantity":)" + std::to_string(quantity) + "}",
            session);
        EXPECT_EQ(reply.Status, 200);
        return Read<PostAccessorySell200Response>(reply.Json);
    }
    PostAccessoryReinforce200Response Remake(int id) {
        const Reply reply =
            Call("POST", "/accessory/reinforce", R"({"accessory_id":)" + std::to_string(id) + "}", session);
        EXPECT_EQ(reply.Status, 200);
        return Read<PostAccessoryReinforce200Response>(reply.Json);
    }
};

TEST_F(AccessoriesTest, ASaleNeedsOwnedCopiesAndPaysTheirPrice) {
    Hold(kAccessory, 1, 3);
    // Points are compared with this starting value, so the test does not depend on what the sample
    // player begins with.
    const int points = Player(Data()).RecyclePoint();
    struct Case {
        int id;
        int quantity;
        int result;
        int left;  // copies of accessory 1 afterwards
    };
    // The order matters, since each case starts from what the one before left: the refusals keep 3
    // copies, then the sales go from 3 to 1 to 0, and the last case fails because nothing is left.
    // Result 1 is a sale, 2 a refusal.
    const Case cases[] = {
        {99, 1, 2, 3},                               // no such accessory
        {2, 1, 2, 3},                                // not owned
        {1, 0, 2, 3},  {1, -1, 2, 3}, {1, 4, 2, 3},  // more than owned
        {1, 2, 1, 1},  {1, 1, 1, 0},  {1, 1, 2, 0},
    };
    int gained = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " x" + std::to_string(c.quantity));
        const auto answer = Sell(c.id, c.quantity);
        EXPECT_EQ(answer.ResultCode(), c.result);
        EXPECT_EQ(Owned(kAccessory, 1), c.left);
        if (c.result != 1) {
            EXPECT_FALSE(answer.UserDataDiff());
            continue;
        }
        EXPECT_EQ(answer.RecyclePoint(), 10 * c.quantity);
        // Adds up over the sales: 20 after the first, 30 after the second.
        gained += 10 * c.quantity;
        const UserDataSet data = Data();
        EXPECT_EQ(Player(data).RecyclePoint(), points + gained);
        EXPECT_EQ(Player(data).ItemTotal(), Counted(data));
        // The diff carries the copies left and the player row.
        ASSERT_TRUE(answer.UserDataDiff() && answer.UserDataDiff()->Updated());
        const auto& updated = *answer.UserDataDiff()->Updated();
        // Selling the last copy still reports the row, with quantity 0, as updated.
        EXPECT_EQ(Pairs(updated.UserAccessory(), &UserAccessory::AccessoryId),
                  (std::vector<std::pair<int, int>>{{1, c.left}}));
        ASSERT_TRUE(updated.User() && updated.User()->size() == 1);
        EXPECT_EQ(updated.User()->front()->RecyclePoint(), points + gained);
    }
}

TEST_F(AccessoriesTest, ARemakeTakesItsCopiesAndATicketForItsResult) {
    struct Case {
        const char* what;
        int id;
        int copies;   // of the accessory, given before
        int tickets;  // remake tickets the player holds
        int result;
    };
    // The unknown accessory has no copies either and yet gives 5, not 2, so a missing remake is
    // reported ahead of missing copies. The last two cases each lack one thing only.
    const Case cases[] = {
        {"no remake", 3, 1, 1, 5},
        {"unknown", 99, 0, 1, 5},
        {"too few copies", 1, 1, 1, 2},
        {"no ticket", 1, 2, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hold(kAccessory, c.id, c.copies);
        Hold(kTicket, kRemakeTicket, c.tickets);
        // Taken after the holdings are set, so that comparing the whole player data shows only
        // what the request did.
        const auto before = Control().PlayerData(player);
        const auto answer = Remake(c.id);
        EXPECT_EQ(answer.ResultCode(), c.result);
        EXPECT_FALSE(answer.UserDataDiff());
        EXPECT_EQ(Control().PlayerData(player), before) << "a refusal changes nothing";
    }

    // Two copies of 1 and two tickets: 1 -> 2.
    Hold(kAccessory, 1, 2);
    Hold(kTicket, kRemakeTicket, 2);
    // The cases above never set accessory 2, so its count is measured here and not assumed.
    const int resultBefore = Owned(kAccessory, 2);
    const auto answer = Remake(1);
    ASSERT_EQ(answer.ResultCode(), 1);
    EXPECT_EQ(Owned(kAccessory, 1), 0);
    EXPECT_EQ(Owned(kAccessory, 2), resultBefore + 1);
    EXPECT_EQ(Owned(kTicket, kRemakeTicket), 1);
    const UserDataSet data = Data();
    EXPECT_EQ(Player(data).ItemTotal(), Counted(data));
    ASSERT_TRUE(answer.UserDataDiff());
    const auto& diff = *answer.UserDataDiff();
    // Both accessories and the ticket are in the diff, as updated or created rows.
    std::vector<std::pair<int, int>> accessories =
        Pairs(diff.Updated()->UserAccessory(), &UserAccessory::AccessoryId);
    // Whether the row of accessory 2 is new or changed depends on what the player had, so both
    // lists are joined and then sorted by id for a fixed order.
    for (const auto& p : Pairs(diff.Created()->UserAccessory(), &UserAccessory::AccessoryId))
        accessories.push_back(p);
    std::sort(accessories.begin(), accessories.end());
    EXPECT_EQ(accessories, (std::vector<std::pair<int, int>>{{1, 0}, {2, resultBefore + 1}}));
    auto ticketRows = Pairs(diff.Updated()->UserTicket(), &UserTicket::TicketId);
    for (const auto& p : Pairs(diff.Created()->UserTicket(), &UserTicket::TicketId)) ticketRows.push_back(p);
    EXPECT_EQ(ticketRows, (std::vector<std::pair<int, int>>{{kRemakeTicket, 1}}));

    // The result held at its cap: 2 -> 3 is refused while 999 copies of 3 are held.
    Hold(kAccessory, 2, 2);
    // The refusal uses up neither the two copies of 2 nor the one ticket left from the remake
    // above, so the second try needs only room for the result. Going from 998 to exactly 999 is
    // allowed.
    Hold(kAccessory, 3, 999);
    EXPECT_EQ(Remake(2).ResultCode(), 4);
    Hold(kAccessory, 3, 998);
    EXPECT_EQ(Remake(2).ResultCode(), 1);
    EXPECT_EQ(Owned(kAccessory, 3), 999);
}

TEST_F(AccessoriesTest, TheControlsSetEveryCountedKindAndKeepTheItemTotal) {
    Control().SetOwnedItems(player, 4, {{1, 5}, {2, 1}});
    Control().SetOwnedItems(player, 9, {{1, 3}});
    Control().SetOwnedItems(player, 10, {{2, 4}});
    Control().SetOwnedItems(player, kTicket, {{10000, 2}});
    // Only the listed items are set: item 2 drops to 0 while item 1 of the same kind keeps its 5.
    Control().SetOwnedItems(player, 4, {{2, 0}});
    EXPECT_EQ(Owned(4, 1), 5);
    EXPECT_EQ(Owned(4, 2), 0);
    EXPECT_EQ(Owned(9, 1), 3);
    EXPECT_EQ(Owned(10, 2), 4);
    // An id the player has no row for reads as 0 and is no error.
    EXPECT_EQ(Owned(5, 424242), 0);
    const UserDataSet data = Data();
    // The total has to follow changes made through the controls as well as those made by requests;
    // the tickets set above do not count towards it.
    EXPECT_EQ(Player(data).ItemTotal(), Counted(data));
    EXPECT_EQ(Owned(kTicket, 10000), 2);
    EXPECT_THROW(Control().SetOwnedItems(player, 7, {{0, 1}}), std::invalid_argument);
}

}  // namespace
}  // namespace devtest
