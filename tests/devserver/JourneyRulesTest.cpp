// The local server's journey rules as the session hub meets them: departure codes, the
// journey row in every diff, the home status until the result is taken, the skip ticket and
// what a result hands out.
#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "tests/devserver/HubOperationsFixture.h"

namespace devtest {
namespace {

// Drives the rules through the real client operations, so the tests read the codes and the data
// that the session hub has stored from each answer.
class JourneyRulesTest : public HubOperationsFixture {
protected:
    void SetUp() override {
        HubOperationsFixture::SetUp();
        const auto login = LoginWith(NewPlayer());
        ASSERT_TRUE(login && login->UserDataSet() && login->UserDataSet()->User());
        // Kept because miles are checked as a gain over the starting amount.
        startMiles = login->UserDataSet()->User()->front()->Miles();
        // Journeys last ten minutes here, so an offset of 601 seconds is just past the comeback.
        server_->Control().SetJourneySeconds(600);
    }

    // The journey row can arrive as updated or as created, so both sets are searched, updated
    // first. The shared pointer returned stays valid after the next answer replaces the diff,
    // which the departure test relies on.
    static std::shared_ptr<Model::UserZell> DiffZell() {
        const auto& diff = APIServer::UserDataDiff();
        if (!diff) return nullptr;
        for (const auto& set : {diff->Updated(), diff->Created()})
            if (set && set->UserZell() && !set->UserZell()->empty()) return set->UserZell()->front();
        return nullptr;
    }
    // A template because baggage and feature rows are different types with the same accessors. It
    // gives -1 for a missing row, to tell it from a quantity of 0.
    template <class Row>
    static int Quantity(const std::shared_ptr<std::vector<std::shared_ptr<Row>>>& rows, int id) {
        if (!rows) return -1;
        for (const auto& row : *rows)
            if (row && row->ItemId() == id) return row->Quantity();
        return -1;
    }
    // Counts ticket 10000, the one that skips a journey, and gives -1 if the set has no such row.
    static int Tickets(const Model::UserDataSet& set) {
        if (!set.UserTicket()) return -1;
        for (const auto& row : *set.UserTicket())
            if (row && row->TicketId() == 10000) return row->Quantity();
        return -1;
    }
    // The journey status and comeback the home status reports.
    std::pair<int, std::int64_t> Home() {
        // Has to come first: the request refreshes the data set from which the comeback time is
        // read below.
        const int status = Value(APIServer::HomeStatus());
        const auto& set = APIServer::UserDataSet();
        if (!set || !set->UserZell() || set->UserZell()->empty()) return {-1, 0};
        return {status, set->UserZell()->front()->ComebackTime()};
    }
    int startMiles = 0;
    // Moves the server's clock past the comeback without touching the device clock.
    void ServerLater(std::int64_t seconds) { server_->Control().SetClockOffset(seconds); }
};

TEST_F(JourneyRulesTest, DepartureRefusalsComeBeforeAnyChange) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> baggage;
        std::vector<std::int32_t> features;
        int expected;
    };
    // The last two rows fail by number and not by ownership: features 1 and 2 are held five times
    // each, so two of each would be covered.
    const Case cases[] = {
        {"baggage not owned", {9}, {}, 3},
        {"feature not owned", {}, {1, 7}, 3},
        {"two baggage items", {1, 2}, {}, 3},
        {"four features", {}, {1, 1, 2, 2}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Value(APIServer::ZellGo(Ints(c.baggage), Ints(c.features), false, 120)), c.expected);
        // Asked after each case, as a refused departure must not leave a journey behind that would
        // turn the next code into 2.
        EXPECT_EQ(Home().first, 0) << "no journey started";
    }
}

TEST_F(JourneyRulesTest, ADepartureSpendsThePackedItemsAndReportsTheJourneyInEveryLaterDeparture) {
    // Taken before the request, so the comeback must lie between this time plus 600 and the time
    // after the answer plus 600, however long the request took.
    const std::int64_t sent = host::Clock::UnixTimeSeconds();
    ASSERT_EQ(Value(APIServer::ZellGo(Ints({1}), Ints({2, 1}), false, 120)), 1);
    const auto zell = DiffZell();
    ASSERT_TRUE(zell);
    EXPECT_EQ(zell->Status(), Model::UserZell::StatusEnum::NUMBER_1);
    // The server decides the length; the client's 120 seconds are not used.
    EXPECT_GE(zell->ComebackTime(), sent + 600);
    EXPECT_LE(zell->ComebackTime(), host::Clock::UnixTimeSeconds() + 600);
    const auto& updated = APIServer::UserDataDiff()->Updated();
    // One of each packed item is gone: baggage 1 goes from three to two, features 1 and 2 from
    // five to four.
    EXPECT_EQ(Quantity(updated->UserBaggageItem(), 1), 2);
    EXPECT_EQ(Quantity(updated->UserFeatureItem(), 1), 4);
    EXPECT_EQ(Quantity(updated->UserFeatureItem(), 2), 4);

    // A second departure while travelling: 2, and the journey under way to take over.
    ASSERT_EQ(Value(APIServer::ZellGo(Ints({}), Ints({}), false, 120)), 2);
    ASSERT_TRUE(DiffZell());
    // The same comeback time shows that the refused departure reports the running journey and does
    // not restart it.
    EXPECT_EQ(DiffZell()->ComebackTime(), zell->ComebackTime());

    // The home status says 1 with the comeback time until the result is taken.
    EXPECT_EQ(Home(), std::make_pair(1, zell->ComebackTime()));
    EXPECT_EQ(Value(APIServer::ZellResult()), 2) << "before the comeback";
    ServerLater(601);
    EXPECT_EQ(Home().first, 1) << "back, the result not taken: still 1, never 2";
    EXPECT_EQ(Value(APIServer::ZellResult()), 1);
    EXPECT_EQ(Home().first, 0);
    EXPECT_EQ(Value(APIServer::ZellResult()), 3) << "no journey";
}

// Follows three tickets down to none: departure 3 to 2, skip 2 to 1, departure 1 to 0. From then
// on a ticket departure gives 4 and a skip gives 3.
TEST_F(JourneyRulesTest, TheSkipTicketEndsAJourneyAtOnceUntilNoneIsLeft) {
    EXPECT_EQ(Value(APIServer::ZellSkip()), 2) << "no journey under way";
    // Three tickets at the start: one at departure, one by skipping, one more at departure.
    ASSERT_EQ(Value(APIServer::ZellGo(Ints({}), Ints({}), true, 120)), 1);
    // Read after the answer: a ticket departure sets the comeback to the present or earlier, so
    // the result can be taken without moving the clock.
    const std::int64_t now = host::Clock::UnixTimeSeconds();
    ASSERT_TRUE(DiffZell());
    EXPECT_LE(DiffZell()->ComebackTime(), now);
    EXPECT_EQ(Tickets(*APIServer::UserDataDiff()->Updated()), 2);
    EXPECT_EQ(Value(APIServer::ZellResult()), 1);

    ASSERT_EQ(Value(APIServer::ZellGo(Ints({}), Ints({}), false, 120)), 1);
    // Shows that the journey is really under way, so that the success after the skip is due to the
    // ticket.
    EXPECT_EQ(Value(APIServer::ZellResult()), 2);
    ASSERT_EQ(Value(APIServer::ZellSkip()), 1);
    EXPECT_LE(DiffZell()->ComebackTime(), host::Clock::UnixTimeSeconds());
    EXPECT_EQ(Tickets(*APIServer::UserDataDiff()->Updated()), 1);
    EXPECT_EQ(Value(APIServer::ZellResult()), 1);

    ASSERT_EQ(Value(APIServer::ZellGo(Ints({}), Ints({}), true, 120)), 1);
    EXPECT_EQ(Value(APIServer::ZellResult()), 1);
    EXPECT_EQ(Value(APIServer::ZellGo(Ints({}), Ints({}), true, 120)), 4) << "no ticket left";
    // Works although the attempt before was refused, so that refusal started no journey. One must
    // be under way here, or the skip would answer 2 and not 3.
    ASSERT_EQ(Value(APIServer::ZellGo(Ints({}), Ints({}), false, 120)), 1);
    EXPECT_EQ(Value(APIServer::ZellSkip()), 3) << "no ticket to skip with";
}

// Fixes the destination and then follows the reward through each place it shows up: the reward
// list, the photo, the consumed items and the diff.
TEST_F(JourneyRulesTest, AResultHandsOutMilesTheSouvenirTheFoodOfBaggageAndAPhoto) {
    // Destination 101 (area 1, souvenir accessory 1, season 1, area food 1).
    server_->Control().SetNextDestination(101);
    ASSERT_EQ(Value(APIServer::ZellGo(Ints({2}), Ints({1}), false, 120)), 1);
    ServerLater(601);
    ASSERT_EQ(Value(APIServer::ZellResult()), 1);

    ASSERT_TRUE(APIServer::RewardItems);
    std::vector<std::tuple<int, int, int>> rewards;
    for (const auto& item : *APIServer::RewardItems)
        rewards.emplace_back(item->ItemType(), item->ItemId(), item->ItemQuantity());
    // Type, id and quantity, in the order sent: 20 miles, accessory 1 as the souvenir, and food 1,
    // which is there because baggage was packed.
    EXPECT_EQ(rewards, (std::vector<std::tuple<int, int, int>>{{7, 0, 20}, {3, 1, 1}, {4, 1, 1}}));

    ASSERT_TRUE(APIServer::UserPhoto);
    EXPECT_EQ(APIServer::UserPhoto->ZellDestinationId(), 101);
    EXPECT_EQ(APIServer::UserPhoto->ZellAreaId(), 1);
    // The character is drawn by the server, so either of the two is accepted.
    EXPECT_TRUE(APIServer::UserPhoto->CharacterId() == 101 || APIServer::UserPhoto->CharacterId() == 102);
    EXPECT_GE(APIServer::UserPhoto->CharacterXpos(), 0);
    EXPECT_LE(APIServer::UserPhoto->CharacterXpos(), 100);

    ASSERT_TRUE(APIServer::Consumed);
    EXPECT_EQ(*APIServer::Consumed->BaggageItems(), std::vector<std::int32_t>{2});
    EXPECT_EQ(*APIServer::Consumed->FeatureItems(), std::vector<std::int32_t>{1});
    EXPECT_FALSE(APIServer::Consumed->UseTicket());

    const auto& diff = APIServer::UserDataDiff();
    ASSERT_TRUE(diff);
    // New rows such as the photo, souvenir and food come under Created, while the changed user row
    // comes under Updated.
    ASSERT_TRUE(diff->Created()->UserPhoto());
    EXPECT_EQ(diff->Created()->UserPhoto()->size(), 1u);
    ASSERT_TRUE(diff->Created()->UserAccessory());
    EXPECT_EQ(diff->Created()->UserAccessory()->front()->Quantity(), 1);
    ASSERT_TRUE(diff->Created()->UserFood());
    EXPECT_EQ(diff->Created()->UserFood()->front()->FoodId(), 1);
    ASSERT_TRUE(diff->Updated()->User());
    EXPECT_EQ(diff->Updated()->User()->front()->Miles(), startMiles + 20);
    EXPECT_EQ(diff->Updated()->User()->front()->AlbumTotal(), 1);
    ASSERT_TRUE(DiffZell());
    // Taking the result puts the journey back to 0, which allows the next departure, and raises
    // the count of journeys.
    EXPECT_EQ(DiffZell()->Status(), Model::UserZell::StatusEnum::NUMBER_0);
    EXPECT_EQ(DiffZell()->ZellCount(), 1);
}

// The destinations 101, 101, 102, 101 give the counts 1, 1, 2, 2, while the number of journeys
// goes up each time from 1 to 4.
TEST_F(JourneyRulesTest, OnlyAFirstVisitRaisesTheNumberOfDestinationsVisited) {
    const int destinations[] = {101, 101, 102, 101};
    const int expected[] = {1, 1, 2, 2};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        server_->Control().SetNextDestination(destinations[i]);
        ASSERT_EQ(Value(APIServer::ZellGo(Ints({}), Ints({}), false, 120)), 1);
        // The offset must grow, since each journey starts on the clock already moved: the second
        // leaves at 601 and is back at 1201, which 1601 has passed.
        ServerLater(601 + 1000 * i);
        ASSERT_EQ(Value(APIServer::ZellResult()), 1);
        ASSERT_TRUE(DiffZell());
        EXPECT_EQ(DiffZell()->DestinationCount(), expected[i]);
        EXPECT_EQ(DiffZell()->ZellCount(), i + 1);
    }
    // The home status reports the same count.
    Home();
    EXPECT_EQ(APIServer::UserDataSet()->UserZell()->front()->DestinationCount(), 2);
}

// Departures with a ticket, so both results can be taken at once and no clock needs to move.
TEST_F(JourneyRulesTest, WithoutBaggageNoFoodAndForcedRewardsReplaceTheServersOwn) {
    ASSERT_EQ(Value(APIServer::ZellGo(Ints({}), Ints({}), true, 120)), 1);
    ASSERT_EQ(Value(APIServer::ZellResult()), 1);
    ASSERT_TRUE(APIServer::RewardItems);
    for (const auto& item : *APIServer::RewardItems) EXPECT_NE(item->ItemType(), 4);

    ASSERT_EQ(Value(APIServer::ZellGo(Ints({}), Ints({}), true, 120)), 1);
    // Set between departure and result, because the rewards are handed out when the result is
    // taken. Exactly these two must arrive, without the usual miles.
    server_->Control().SetNextRewards({{4, 2, 3}, {3, 2, 1}});
    ASSERT_EQ(Value(APIServer::ZellResult()), 1);
    ASSERT_EQ(APIServer::RewardItems->size(), 2u);
    EXPECT_EQ(APIServer::RewardItems->front()->ItemType(), 4);
    EXPECT_EQ(APIServer::RewardItems->front()->ItemQuantity(), 3);
    EXPECT_TRUE(APIServer::Consumed->UseTicket());
    // The photo of the second journey comes after the first.
    EXPECT_EQ(APIServer::UserPhoto->Id(), 2);
}

// Plays the same three journeys twice from the same seed and compares the destinations, which
// keeps seeded runs repeatable.
TEST_F(JourneyRulesTest, TheSameSeedDrawsTheSameDestinationAmongTies) {
    std::vector<int> first;
    for (int round = 0; round < 2; ++round) {
        // Set again at the start of each round, so the second draws from the same point and not
        // from where the first stopped.
        server_->Control().SetSeed(42);
        std::vector<int> destinations;
        for (int i = 0; i < 3; ++i) {
            // Nothing packed: every destination ties.
            ASSERT_EQ(Value(APIServer::ZellGo(Ints({}), Ints({}), false, 120)), 1);
            // Counts on through both rounds, from 601 up to 5601, because starting over would put
            // the server's clock back before the journeys already made.
            ServerLater(601 + 1000 * (i + 3 * round));
            ASSERT_EQ(Value(APIServer::ZellResult()), 1);
            destinations.push_back(APIServer::UserPhoto->ZellDestinationId());
        }
        // The first round only records; the second is the one that compares.
        if (round == 0)
            first = destinations;
        else
            EXPECT_EQ(destinations, first);
    }
}

}  // namespace
}  // namespace devtest
