// The local server's rules for the home's characters as the session hub meets them: the
// animal slots by destinations visited, a slot's reward and its return, the visitor's reward
// and departure, and the food put at home.
#include <memory>
#include <string>
#include <vector>

#include "devserver/HomeCharacters.h"
#include "host/settings/Settings.h"
#include "tests/devserver/HubOperationsFixture.h"

namespace devtest {
namespace {

// Drives the home's characters through APIServer, the client's session hub, and checks the data it
// keeps after each call. The controls set up destinations, visitors and rewards on the server, and
// its clock offset stands in for waiting. SetUp logs in a new player and hands the login's data to
// the hub before a test starts.
class HomeCharactersTest : public HubOperationsFixture {
protected:
    void SetUp() override {
        HubOperationsFixture::SetUp();
        host::Clock::SetFrameDelta(0.0);  // hold the clock: the server's time moves by its offset only
        const auto login = LoginWith(NewPlayer());
        ASSERT_TRUE(login && login->PlayerId() && login->UserDataSet());
        player = *login->PlayerId();
        APIServer::SetUserDataSet(login->UserDataSet());
    }

    // The defaulted comparison lets whole lists of slots be compared at once. Character 0 stands
    // for an empty slot.
    struct Slot {
        int character;
        bool reward;
        bool operator==(const Slot&) const = default;
    };
    // The slots of a fresh home status.
    std::vector<Slot> Slots() {
        // The status call has to come first, as the rows are read from the hub's data and would
        // otherwise be those of an earlier call.
        EXPECT_GE(Value(APIServer::HomeStatus()), 0);
        std::vector<Slot> out;
        const auto& rows = APIServer::UserDataSet()->UserAnimal();
        if (rows)
            for (const auto& row : *rows) out.push_back({row->CharacterId(), row->EnableReward()});
        return out;
    }
    // Also asks for the status first, so a change that comes with time, such as the visitor's
    // leaving, shows in the row returned.
    std::shared_ptr<Model::UserFoodAnimal> Visitor() {
        EXPECT_GE(Value(APIServer::HomeStatus()), 0);
        const auto& rows = APIServer::UserDataSet()->UserFoodAnimal();
        return rows && !rows->empty() ? rows->front() : nullptr;
    }
    // Gives -1 when the last diff has no user row, so a missing row fails the comparison instead
    // of being dereferenced.
    static int Miles() {
        const auto& diff = APIServer::UserDataDiff();
        if (!diff || !diff->Updated() || !diff->Updated()->User() || diff->Updated()->User()->empty())
            return -1;
        return diff->Updated()->User()->front()->Miles();
    }
    // This clock does not include the server's offset. With an offset of 1 the server's time is
    // Now() + 1.
    std::int64_t Now() const { return host::Clock::UnixTimeSeconds(); }
    // A food from a journey's result, by the skip ticket.
    void GainFood(int foodId) {
        // The reward must be set before the journey that is to yield it, and the result call then
        // collects it. An assertion that fails here ends this helper but not the test that called
        // it.
        server_->Control().SetNextRewards({{4, foodId, 1}});
        ASSERT_EQ(Value(APIServer::ZellGo(Ints({}), Ints({}), true, 60)), 1);
        ASSERT_EQ(Value(APIServer::ZellResult()), 1);
    }

    std::string player;
};

TEST_F(HomeCharactersTest, TheSlotsHoldTheAnimalsUnlockedByTheDestinationsVisitedInMasterOrder) {
    // The sample animals 1, 2 and 3 unlock at 0, 1 and 2 destinations.
    const std::pair<int, std::vector<Slot>> cases[] = {
        {0, {{1, true}, {0, false}, {0, false}}},
        {1, {{1, true}, {2, true}, {0, false}}},
        {5, {{1, true}, {2, true}, {3, true}}},
    };
    // The same player goes through the cases in rising order. At 1 destination the animals needing
    // 0 and 1 are in, so two slots are filled and the third stays empty.
    for (const auto& [count, slots] : cases) {
        SCOPED_TRACE(count);
        server_->Control().SetDestinationCount(player, count);
        EXPECT_EQ(Slots(), slots);
    }
}

TEST_F(HomeCharactersTest, AClaimedSlotWaitsTheRewardTimeForItsNextReward) {
    server_->Control().SetDestinationCount(player, 1);
    ASSERT_EQ(Slots().at(0), (Slot{1, true}));
    // The first argument is the kind, 1 for a slot and 2 for the visitor. Slots count from 1 here,
    // while the list from Slots() counts from 0, so slot 1 is at(0).
    ASSERT_EQ(Value(APIServer::HomeAcceptCharacterReward(1, 1)), 1);
    ASSERT_TRUE(APIServer::RewardItems && APIServer::RewardItems->size() == 1);
    EXPECT_EQ(APIServer::RewardItems->front()->ItemType(), 7);
    EXPECT_EQ(Miles(), 1200 + APIServer::RewardItems->front()->ItemQuantity()) << "the miles are in the diff";
    // The row is checked before the next claim, because the diff is that of the latest call.
    const auto& claimed = APIServer::UserDataDiff()->Updated()->UserAnimal();
    ASSERT_TRUE(claimed && claimed->size() == 1);
    EXPECT_EQ(claimed->front()->Slot(), 1);
    EXPECT_FALSE(claimed->front()->EnableReward());

    EXPECT_EQ(Value(APIServer::HomeAcceptCharacterReward(1, 1)), 2) << "a second claim finds nothing waiting";
    EXPECT_EQ(Slots(), (std::vector<Slot>{{1, false}, {2, true}, {0, false}}))
        << "the other slot still waits";

    const std::int64_t wait = devserver::detail::AnimalRewardSeconds();
    EXPECT_EQ(wait, 3600);
    // With the clock held, the limit can be tested to the second: at 3599 the reward is still out,
    // and at 3600 it waits again.
    server_->Control().SetClockOffset(wait - 1);
    EXPECT_FALSE(Slots().at(0).reward);
    server_->Control().SetClockOffset(wait);
    EXPECT_TRUE(Slots().at(0).reward) << "the reward waits again once the time is up";
}

TEST_F(HomeCharactersTest, TheRewardTimeIsASetting) {
    const char* name = "WAMELO_DEVSERVER_ANIMAL_REWARD_SECONDS";
    host::Settings::Override(name, "30");
    EXPECT_EQ(devserver::detail::AnimalRewardSeconds(), 30);
    server_->Control().SetDestinationCount(player, 1);
    // Slot 2 is filled because one destination is set. The claim is made at offset 0, so an offset
    // of 30 is just the time set.
    ASSERT_EQ(Value(APIServer::HomeAcceptCharacterReward(1, 2)), 1);
    server_->Control().SetClockOffset(30);
    EXPECT_TRUE(Slots().at(1).reward) << "the server waits the time set";
    host::Settings::Override(name, "soon");
    EXPECT_EQ(devserver::detail::AnimalRewardSeconds(), 3600) << "a setting that is no number is not used";
    host::Settings::ClearOverride(name);
}

TEST_F(HomeCharactersTest, SlotClaimsThatFindNothingWaitingAnswerTwoWithoutADiff) {
    // Slots 0, 4 and -1 lie outside the three, and slot 2 has no animal without destinations. The
    // last check shows that these calls did not use up slot 1.
    for (int slot : {0, 2, 4, -1}) {
        SCOPED_TRACE(slot);
        // Clearing the diff first makes sure that a null afterwards is not confused with, or
        // hidden by, what an earlier call left.
        APIServer::SetUserDataDiff(nullptr);
        EXPECT_EQ(Value(APIServer::HomeAcceptCharacterReward(1, slot)), 2);
        EXPECT_EQ(APIServer::UserDataDiff(), nullptr);
    }
    EXPECT_EQ(Value(APIServer::HomeAcceptCharacterReward(3, 1)), 2) << "an unknown type";
    EXPECT_TRUE(Slots().at(0).reward) << "slot 1 still waits";
}

TEST_F(HomeCharactersTest,
       TheVisitorsRewardIsClaimedFromTenSecondsAfterItsTimeAndTheVisitorLeavesAMinuteLater) {
    // The visitor's time is 9 seconds ago, one short of the 10 needed. The offset of 1 below makes
    // it exactly 10.
    server_->Control().SetVisitor(player, 21000, 1, true, Now() - 9);
    EXPECT_EQ(Value(APIServer::HomeAcceptCharacterReward(2, 0)), 2) << "the visitor has not come yet";
    server_->Control().SetClockOffset(1);
    ASSERT_EQ(Value(APIServer::HomeAcceptCharacterReward(2, 0)), 1);
    const auto& rows = APIServer::UserDataDiff()->Updated()->UserFoodAnimal();
    ASSERT_TRUE(rows && rows->size() == 1);
    EXPECT_FALSE(rows->front()->EnableReward());
    // The claim happens at offset 1, and the row's time moves from the arrival to that moment. The
    // minute until the visitor leaves counts from there.
    EXPECT_EQ(rows->front()->UpdateTime(), Now() + 1) << "its time is the claim's";
    EXPECT_EQ(Value(APIServer::HomeAcceptCharacterReward(2, 0)), 2) << "claimed once";

    // Offsets replace each other and do not add up, so the claim's own second is included: 1 + 59
    // is 59 seconds after the claim, and 1 + 60 is the full minute.
    server_->Control().SetClockOffset(1 + 59);
    EXPECT_EQ(Visitor()->FoodId(), 1) << "still eating";
    server_->Control().SetClockOffset(1 + 60);
    const auto gone = Visitor();
    EXPECT_EQ(gone->FoodId(), 0) << "the food went with the visitor";
    EXPECT_EQ(gone->CharacterId(), 0);
}

TEST_F(HomeCharactersTest, AFoodIsPutWhenOwnedAndNoneIsAtHome) {
    EXPECT_EQ(Value(APIServer::HomePutFood(1)), 2) << "not owned";
    // Two are gained so that one is left after the first is put. The later refusal with 3 is then
    // due to the food at home and not to an empty store, which would answer 2.
    GainFood(1);
    GainFood(1);
    ASSERT_EQ(Value(APIServer::HomePutFood(1)), 1);
    const auto& updated = APIServer::UserDataDiff()->Updated();
    ASSERT_TRUE(updated->UserFood() && updated->UserFood()->size() == 1);
    EXPECT_EQ(updated->UserFood()->front()->Quantity(), 1) << "one spent";
    ASSERT_TRUE(updated->UserFoodAnimal() && updated->UserFoodAnimal()->size() == 1);
    const auto visitor = updated->UserFoodAnimal()->front();
    EXPECT_EQ(visitor->FoodId(), 1);
    EXPECT_EQ(visitor->CharacterId(), 21000) << "the one visitor unlocked at 0 destinations";
    EXPECT_EQ(visitor->UpdateTime(), Now());
    EXPECT_EQ(Value(APIServer::HomePutFood(1)), 3) << "a food is at home";
    // The refused second food leaves the first one and its visitor in place.
    EXPECT_EQ(Visitor()->FoodId(), 1);
}

}  // namespace
}  // namespace devtest
