// Rules that keep the player's state true for the screens that wait on it: the item total after
// every kind of change, a first visit's destination record, photo ids, an exchange product's
// limit, a damaged mission count, and a rule's writes as one transaction.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devserver/Controls.h"
#include "devserver/Store.h"
#include "host/engine/Log.h"
#include "tests/devserver/HubOperationsFixture.h"

namespace devtest {
namespace {

// Each test changes one account through the client's APIServer calls, then compares what the
// server has stored with what the client was told. Control sets up what play would take long to
// reach: currencies, gifts, the next destination and the server's clock. A journey lasts 600
// seconds here, so its result needs the clock moved on by more than that. The last test of the
// file needs no server and works on a store of its own.
class StateRulesTest : public HubOperationsFixture {
protected:
    void SetUp() override {
        HubOperationsFixture::SetUp();
        const auto login = LoginWith(NewPlayer());
        ASSERT_TRUE(login && login->PlayerId());
        player = *login->PlayerId();
    }

    // Parses the player's data as the server keeps it, not the copy the client holds, so a wrong
    // total can't hide behind a correct merge on the device.
    Model::UserDataSet Stored() {
        return Wamelo::Json::Read<Model::UserDataSet>(server_->Control().PlayerData(player));
    }
    // The accessories, foods and furniture the server holds for the player, by quantity.
    static int Items(const Model::UserDataSet& set) {
        int items = 0;
        // Generic because the three lists have different row types. A list that is absent or a row
        // that is null counts as nothing.
        auto add = [&items](const auto& rows) {
            if (rows)
                for (const auto& row : *rows)
                    if (row) items += row->Quantity();
        };
        add(set.UserAccessory());
        add(set.UserFood());
        add(set.UserFurniture());
        return items;
    }
    // A journey to the destination, its result taken at `resultOffset` seconds on the server's
    // clock; the result's code.
    int Journey(int destination, std::int64_t resultOffset) {
        server_->Control().SetJourneySeconds(600);
        server_->Control().SetNextDestination(destination);
        if (Value(APIServer::ZellGo(Ints({2}), Ints({1}), false, 120)) != 1) return -1;
        server_->Control().SetClockOffset(resultOffset);
        return Value(APIServer::ZellResult());
    }
    // Returns a copy of the row as it is now, so it must be read again after another journey.
    // Empty when the player has no record of the destination.
    std::optional<devserver::DestinationSeed> Record(int destination) {
        for (const auto& row : server_->Control().Destinations(player))
            if (row.DestinationId == destination) return row;
        return std::nullopt;
    }

    std::string player;
};

// The expected total is carried from case to case instead of being read back, so an error in one
// change can't be absorbed by the next.
TEST_F(StateRulesTest, TheItemTotalCountsAccessoriesFoodsAndFurnitureAfterEveryKindOfChange) {
    const auto start = Stored();
    ASSERT_GT(Items(start), 0);
    EXPECT_EQ(start.User()->front()->ItemTotal(), Items(start)) << "a new account";
    server_->Control().SetCurrencies(player, std::nullopt, 1000);

    const std::int64_t now = host::Clock::UnixTimeSeconds();
    // The change returns the server's result code, and moved is the net number of pieces it adds
    // or takes away.
    struct Case {
        const char* name;
        std::function<int()> change;
        int moved;
    };
    // The cases run in this order on one account. Their moves are 2, 3, 1, 2, -1 and -1, so the
    // account ends with 6 pieces more than it started with.
    const std::vector<Case> cases = {
        {"a gift of accessories",
         [&] {
             // Two pieces of accessory 2, with an end time one day ahead. GiftAccept names the
             // gift by the first two values of the seed.
             server_->Control().AddGift(player, {1, 1, "Scarf", "Two scarves", 3, 2, 2, now + 86400});
             return Value(APIServer::GiftAccept(1, 1));
         },
         2},
        {"the login bonus's food",
         [&] {
             server_->Control().SetLoginBonusToday(player, {1, 4, 1, 3, 1, "Luck"});
             return Value(APIServer::LoginbonusReceive(false));
         },
         3},
        {"an exchange", [] { return Value(APIServer::ExchangeShopPurchase(1, 1)); }, 1},
        {"a journey's souvenir and food", [&] { return Journey(101, 601); }, 2},
        {"a sale", [] { return Value(APIServer::AccessorySell(2, 1)); }, -1},
        {"food put out", [] { return Value(APIServer::HomePutFood(1)); }, -1},
    };
    int items = Items(start);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.change(), 1);
        const auto set = Stored();
        items += c.moved;
        // Three things have to agree: the sum of the stored rows, the stored total, and the total
        // in the diff the client receives.
        EXPECT_EQ(Items(set), items);
        EXPECT_EQ(set.User()->front()->ItemTotal(), items);
        const auto& diff = APIServer::UserDataDiff();
        ASSERT_TRUE(diff && diff->Updated() && diff->Updated()->User()) << "the diff carries the player row";
        EXPECT_EQ(diff->Updated()->User()->front()->ItemTotal(), items);
    }
}

TEST_F(StateRulesTest, AFirstVisitRecordsEveryHintLockedAndSeasonPhotosAreCounted) {
    // The test clock starts in winter; destination 101 is a spring destination.
    constexpr std::int64_t kSpring = 90 * 86400;
    // The journey sets out in winter and its 600 seconds are also over in winter; only the result
    // is taken on day 90. So the photo isn't a season photo, although the clock already shows
    // spring when it arrives.
    ASSERT_EQ(Journey(101, kSpring), 1);
    auto record = Record(101);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->VisitCount, 1);
    // Hints 0 to 3 are all present from the first visit, each with false for locked.
    EXPECT_EQ(record->Hints,
              (std::vector<std::pair<int, bool>>{{0, false}, {1, false}, {2, false}, {3, false}}));
    ASSERT_TRUE(APIServer::UserPhoto);
    EXPECT_EQ(APIServer::UserPhoto->Season(), 0);
    EXPECT_EQ(record->SeasonPhotoCount, 0) << "a photo out of its season";

    // Back in spring, the next photo at the spring destination is a season photo.
    ASSERT_EQ(Journey(101, kSpring + 601), 1);
    EXPECT_EQ(APIServer::UserPhoto->Season(), 1);
    record = Record(101);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->VisitCount, 2);
    EXPECT_EQ(record->SeasonPhotoCount, 1);
    EXPECT_EQ(record->Hints,
              (std::vector<std::pair<int, bool>>{{0, false}, {1, false}, {2, false}, {3, false}}))
        << "a visit unlocks nothing on the server";
}

TEST_F(StateRulesTest, ADeletedPhotosIdIsNeverGivenAgain) {
    ASSERT_EQ(Journey(101, 601), 1);
    ASSERT_EQ(Journey(102, 1202), 1);
    ASSERT_TRUE(APIServer::UserPhoto);
    // The newest photo is the telling one to delete: an id taken from the highest photo still in
    // the album would come out as this same number again.
    const int last = APIServer::UserPhoto->Id();
    ASSERT_EQ(Value(APIServer::AlbumDelete(Ints({last}))), 1);
    ASSERT_EQ(Journey(101, 1803), 1);
    EXPECT_EQ(APIServer::UserPhoto->Id(), last + 1);
}

TEST_F(StateRulesTest, ALimitedExchangeIsRefusedOverThePlayersLimitAndSellsOut) {
    // Product 2: express tickets for recycle points, three pieces a player.
    server_->Control().SetCurrencies(player, std::nullopt, 1000);
    // The stock is asked for again at each call. -1 means the list or the product is missing or
    // the product isn't limited, which keeps those cases apart from 0, sold out. The empty
    // iterator only gives both branches one type and isn't looked at when there is no stock list.
    auto left = [] {
        const auto* stock = Value(APIServer::ExchangeShopProducts(1));
        const auto it = stock ? stock->find(2) : APIServer::ShopStockMap::const_iterator();
        return stock && it != stock->end() && it->second && it->second->Limited() ? it->second->StockCount()
                                                                                  : -1;
    };
    EXPECT_EQ(left(), 3);
    struct Step {
        int quantity;
        int code;
        int left;
    };
    // With a limit of three: four are refused and three stay; two are sold and one stays; two more
    // are refused, since only one is left; one is sold and none stays; one more is refused. A
    // purchase over the limit is refused whole, not cut down to what is left.
    for (const Step& s : {Step{4, 2, 3}, Step{2, 1, 1}, Step{2, 2, 1}, Step{1, 1, 0}, Step{1, 2, 0}}) {
        SCOPED_TRACE(s.quantity);
        const auto before = server_->Control().PlayerData(player);
        EXPECT_EQ(Value(APIServer::ExchangeShopPurchase(2, s.quantity)), s.code);
        if (s.code != 1) {
            // The stored data is compared as text, so a refusal may not touch any part of it, the
            // points included.
            EXPECT_EQ(server_->Control().PlayerData(player), before);
        }
        EXPECT_EQ(left(), s.left);
    }
    // Another player's limit is his own.
    const auto other = LoginWith(NewPlayer());
    ASSERT_TRUE(other);
    server_->Control().SetCurrencies(*other->PlayerId(), std::nullopt, 1000);
    EXPECT_EQ(left(), 3);
    EXPECT_EQ(Value(APIServer::ExchangeShopPurchase(2, 3)), 1);
}

TEST_F(StateRulesTest, ADamagedMissionCountFailsTheRuleWithAnErrorLine) {
    server_->Control().SetJourneySeconds(600);
    server_->Control().SetNextDestination(101);
    // The journey starts while the count is still sound, so the damage meets the result alone.
    ASSERT_EQ(Value(APIServer::ZellGo(Ints({2}), Ints({1}), false, 120)), 1);
    {
        // What a reading of the leading number took for 12.
        devserver::Store store(server_->DataDir() / "devserver.db");
        store.SetPlayerValue(player, "mission.count.2.all", "12abc");
    }
    // Drops the lines logged so far, so that the error found below comes from this result.
    host::Log::ClearCapture();
    const auto before = server_->Control().PlayerData(player);
    server_->Control().SetClockOffset(601);
    // The task is kept rather than unwrapped by Value, because both a fault and a code other than
    // 1 are accepted here.
    const auto result = APIServer::ZellResult();
    Finish(result);
    EXPECT_TRUE(result.IsFaulted() || result.Result() != 1);
    int status = 0;
    // Keeps the status of the last matching request; it stays 0, and the check fails, if no such
    // request arrived.
    for (const auto& request : server_->Control().Requests())
        if (request.Path == "/zell/result") status = request.Status;
    EXPECT_EQ(status, 500);
    EXPECT_EQ(server_->Control().PlayerData(player), before) << "nothing of the result is kept";
    bool logged = false;
    for (const auto& line : host::Log::Capture(host::LogLevel::Error))
        logged = logged || line.find("mission count") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST(RuleTransactionTest, ARulesWritesAreKeptTogetherOrNotAtAll) {
    const auto dir = MakeScratch("rule-transaction");
    {
        devserver::Store store(dir / "state.db");
        const auto [account, token] = store.CreateAccount(1, 100, "{}");
        // Both writes are made before the exception, so keeping either one would show below. The
        // exception must also reach the caller and not be swallowed by the rollback.
        EXPECT_THROW(store.Atomically([&] {
            store.SetUserData(account.PlayerId, R"({"changed":1})");
            store.SetPlayerValue(account.PlayerId, "items.ad_extensions", "2");
            throw std::runtime_error("killed half-way");
        }),
                     std::runtime_error);
        EXPECT_EQ(store.FindByPlayer(account.PlayerId)->UserData, "{}");
        EXPECT_FALSE(store.PlayerValue(account.PlayerId, "items.ad_extensions"));

        // The store's own transactions join the rule's.
        store.Atomically([&] {
            store.SetUserData(account.PlayerId, R"({"changed":2})");
            (void)store.NewPendingLink({"id-1", account.PlayerId});
            store.SetPlayerValue(account.PlayerId, "items.ad_extensions", "1");
        });
        EXPECT_EQ(store.FindByPlayer(account.PlayerId)->UserData, R"({"changed":2})");
        EXPECT_EQ(store.PlayerValue(account.PlayerId, "items.ad_extensions"), "1");
    }
    // The store is closed by the end of the block above, before its folder is removed. The error
    // code keeps a failed clean-up from throwing.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

}  // namespace
}  // namespace devtest
