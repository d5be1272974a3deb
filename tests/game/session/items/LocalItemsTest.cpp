/*
 * Checks the item counters and the static player list that holds them. A counter keeps its number
 * between zero and a maximum set by its exact kind, and announces its changes to handlers.
 * PlayerParam fills the list with the starting rows, then adds, removes and finds items in one of
 * two ways: a typeid or an added item matches the exact kind, while a template argument also
 * matches derived kinds. The list and its events are shared by all tests, so the fixture resets
 * them before and after each one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <typeindex>
#include <vector>

#include "game/home/editor/MiniInteriorData.h"
#include "game/session/items/ItemParent.h"
#include "game/session/items/PlayerParam.h"
#include "tests/framework/core/CoreFixture.h"

namespace {

using namespace Wamelo;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every count the counter announces.
std::shared_ptr<std::vector<int>> Watch(ItemParent& item) {
    // The handler holds its own reference to the vector, so it can still write there after the
    // caller lets go. Watching an item twice adds a second handler with a fresh vector.
    auto seen = std::make_shared<std::vector<int>>();
    item.OnChenged.AddHandler([seen](const std::int32_t& n) { seen->push_back(n); }, false);
    return seen;
}

class LocalItemsTest : public Pallex::testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        PlayerParam::ResetForTests();
    }
    void TearDown() override {
        PlayerParam::ResetForTests();
        CoreTest::TearDown();
    }
};

TEST_F(LocalItemsTest, AddCapsAtTheKindsMaximumAndSubStopsAtZeroEachWithTwoNotifications) {
    RecyclePoint points(9998);
    auto seen = Watch(points);
    // Handlers see the raw sum before the capped one: 9998 + 5 gives 10003, then 9999.
    points.Add(5);
    EXPECT_THAT(*seen, ElementsAre(10003, 9999));
    EXPECT_EQ(points.Num(), 9999);

    GourmetData food(3, 1);
    seen = Watch(food);
    // Goes the same way downwards: 3 - 5 announces -2, then 0, and the return value is the
    // corrected count.
    EXPECT_EQ(food.Sub(5), 0);
    EXPECT_THAT(*seen, ElementsAre(-2, 0));

    // Within the limits one notification each.
    seen = Watch(food);
    food.Add(998);
    EXPECT_EQ(food.Sub(1), 997);
    EXPECT_THAT(*seen, ElementsAre(998, 997));
}

TEST_F(LocalItemsTest, TheMaximumIsTheExactKindsAndKindsWithoutOneAreNotCapped) {
    struct Case {
        std::shared_ptr<ItemParent> item;
        int expected;
    };
    const Case cases[] = {
        {std::make_shared<FreeTravelCoin>(0), 999999},
        {std::make_shared<PaidTravelCoin>(0), 999999},
        {std::make_shared<Mile>(0), 999999},
        {std::make_shared<RecyclePoint>(0), 9999},
        {std::make_shared<Ticket>(0, 1), 9999},
        {std::make_shared<GourmetData>(0, 1), 999},
        {std::make_shared<FeatureDecisionItem>(0, 1, 2), 999},
        {std::make_shared<PrefectureDecisionItem>(0, 1, 2, 3, 4), 999},
        {std::make_shared<MiniInteriorData>(0, 1), 999},
        {std::make_shared<FurnitureData>(0, 1, FurnitureType::Roof), 999},
        {std::make_shared<ItemParent>(0), 5000000},
        {std::make_shared<TravelCoin>(0), 5000000},
        {std::make_shared<CategorizeItem>(0, 1), 5000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(typeid(*c.item).name());
        auto seen = Watch(*c.item);
        // The amount is above every cap in the table, so a capped kind announces twice and one
        // without a cap once. TravelCoin has no cap although the free and paid coins derived from
        // it stop at 999999, so a maximum is not shared with the base kind.
        c.item->Add(5000000);
        EXPECT_EQ(c.item->Num(), c.expected);
        EXPECT_EQ(seen->size(), c.expected == 5000000 ? 1u : 2u);
    }
}

TEST_F(LocalItemsTest, CountsStopAtTheEndsOfTheirRange) {
    ItemParent big(std::numeric_limits<std::int32_t>::max() - 1);
    big.Add(10);
    EXPECT_EQ(big.Num(), std::numeric_limits<std::int32_t>::max());
    RecyclePoint capped(9000);
    // 9000 plus the largest 32-bit value does not fit in 32 bits. The sum must stop at the end of
    // the range before the cap is applied; a wrapped, negative sum would miss 9999.
    capped.Add(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(capped.Num(), 9999);
    ItemParent low(0);
    // Subtracting the smallest value means adding 2147483648, one more than the type can hold, so
    // the count stops at 2147483647.
    EXPECT_EQ(low.Sub(std::numeric_limits<std::int32_t>::min()), std::numeric_limits<std::int32_t>::max());
}

TEST_F(LocalItemsTest, TheStartingRowsAndTheInventoryCategories) {
    std::vector<std::shared_ptr<PlayerParam::ItemList>> announced;
    PlayerParam::OnInitalized().AddHandler(
        [&](const std::shared_ptr<PlayerParam::ItemList>& list) { announced.push_back(list); }, false);
    EXPECT_EQ(PlayerParam::Items(), nullptr);
    PlayerParam::Initalize();
    const auto items = PlayerParam::Items();
    ASSERT_NE(items, nullptr);
    EXPECT_THAT(announced, ElementsAre(items));
    ASSERT_EQ(items->size(), 14u);

    struct Row {
        std::type_index kind;
        int num;
        int id;  // -1: not categorised
    };
    const Row rows[] = {
        {typeid(Mile), 1000, -1},
        {typeid(FreeTravelCoin), 2000, -1},
        {typeid(PaidTravelCoin), 3000, -1},
        {typeid(RecyclePoint), 20, -1},
        {typeid(Ticket), 1, 0},
        {typeid(GourmetData), 2, 0},
        {typeid(MiniInteriorData), 1, 24},
        {typeid(MiniInteriorData), 1, 6},
        {typeid(FurnitureData), 1, 1},
        {typeid(FurnitureData), 1, 2},
        {typeid(FurnitureData), 1, 29},
        {typeid(FurnitureData), 1, 28},
        {typeid(PrefectureDecisionItem), 1, 10001},
        {typeid(FeatureDecisionItem), 1, 10001},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        const auto& item = (*items)[i];
        EXPECT_EQ(std::type_index(typeid(*item)), rows[i].kind);
        EXPECT_EQ(item->Num(), rows[i].num);
        // The cast gives null for a plain counter, so only rows with an id are looked at.
        if (rows[i].id >= 0) {
            EXPECT_EQ(std::dynamic_pointer_cast<CategorizeItem>(item)->Id, rows[i].id);
        }
    }
    EXPECT_EQ(std::dynamic_pointer_cast<FurnitureData>((*items)[8])->Type, FurnitureType::Bed2);
    EXPECT_EQ(std::dynamic_pointer_cast<FurnitureData>((*items)[11])->Type, FurnitureType::Roof);
    const auto prefecture = std::dynamic_pointer_cast<PrefectureDecisionItem>((*items)[12]);
    EXPECT_EQ(std::vector({prefecture->Hot, prefecture->Cold, prefecture->Normal}),
              std::vector({13, 14, 25}));
    EXPECT_EQ(std::dynamic_pointer_cast<FeatureDecisionItem>((*items)[13])->FeatureParam, 4);

    // Reduces the result to addresses, so the checks below compare order and identity: the
    // inventory must return the very objects in the list, not copies.
    auto ids = [](const std::vector<std::shared_ptr<CategorizeItem>>& list) {
        std::vector<const ItemParent*> out;
        for (const auto& item : list) out.push_back(item.get());
        return out;
    };
    const auto& v = *items;
    // Category 1 holds the interior and furniture rows, category 0 the ticket, food and decision
    // items. Miles, coins and recycle points have no category and appear in neither.
    EXPECT_EQ(ids(PlayerParam::GetInventoryItems(1)),
              (std::vector<const ItemParent*>{v[6].get(), v[7].get(), v[8].get(), v[9].get(), v[10].get(),
                                              v[11].get()}));
    EXPECT_EQ(ids(PlayerParam::GetInventoryItems(0)),
              (std::vector<const ItemParent*>{v[4].get(), v[5].get(), v[12].get(), v[13].get()}));
    EXPECT_THAT(PlayerParam::GetInventoryItems(2), IsEmpty());

    // A second start drops the earlier list.
    PlayerParam::Initalize();
    // The local pointer keeps the first list alive, so the new one cannot have taken over its
    // address.
    EXPECT_NE(PlayerParam::Items(), items);
    EXPECT_EQ(announced.size(), 2u);
}

TEST_F(LocalItemsTest, AddingGoesByExactKindOrByKindAndAnnouncesTheList) {
    int changes = 0;
    PlayerParam::OnChanged().AddHandler([&](const std::shared_ptr<PlayerParam::ItemList>&) { ++changes; },
                                        false);
    PlayerParam::Initalize();
    // This reference stays good through the test because adding and removing change the list in
    // place; another Initalize would replace it.
    const auto& items = *PlayerParam::Items();

    // The first furniture row (id 1) takes the count, whatever the id and slot.
    PlayerParam::AddItem(std::make_shared<FurnitureData>(1, 99, FurnitureType::Roof));
    EXPECT_EQ(items.size(), 14u);
    EXPECT_EQ(items[8]->Num(), 2);
    EXPECT_EQ(items[10]->Num(), 1);

    // An exact kind not in the list is appended as it is.
    const auto tickets = std::make_shared<CategorizeItem>(3, 7);
    PlayerParam::AddItem(tickets);
    EXPECT_EQ(items.back(), tickets);

    // By kind: the free coins are the first TravelCoin.
    PlayerParam::AddItem<TravelCoin>(10);
    EXPECT_EQ(items[1]->Num(), 2010);
    EXPECT_EQ(items[2]->Num(), 3000);
    // No item of the kind: a plain counter is appended.
    PlayerParam::RemoveItem(items[4], 1);  // the one ticket goes
    PlayerParam::AddItem<Ticket>(4);
    EXPECT_EQ(std::type_index(typeid(*items.back())), std::type_index(typeid(ItemParent)));
    EXPECT_EQ(items.back()->Num(), 4);
    // One announcement for each of the four adds and the one removal; Initalize raises
    // OnInitalized instead and is not counted.
    EXPECT_EQ(changes, 5);
}

TEST_F(LocalItemsTest, ACounterWhoseHandlerTakesItOutOfTheListSurvivesTheAddThatNotifiedIt) {
    const std::function<void()> adds[] = {
        [] { PlayerParam::AddItem(std::make_shared<Mile>(5)); },
        [] { PlayerParam::AddItem<Mile>(5); },
    };
    for (const auto& add : adds) {
        PlayerParam::ResetForTests();
        PlayerParam::Initalize();
        int changes = 0;
        PlayerParam::OnChanged().AddHandler([&](const std::shared_ptr<PlayerParam::ItemList>&) { ++changes; },
                                            false);
        // The list holds the only reference: taking the counter out frees it unless the add
        // holds it until it is done.
        ItemParent* miles = PlayerParam::Items()->front().get();
        miles->OnChenged.AddHandler(
            [miles](const std::int32_t&) {
                // The handler runs in the middle of the add and compares addresses only. It
                // captures a raw pointer, since a shared one would keep the counter alive and hide
                // what is tested.
                std::erase_if(*PlayerParam::Items(),
                              [miles](const auto& item) { return item.get() == miles; });
            },
            false);
        add();
        EXPECT_EQ(PlayerParam::GetItems(typeid(Mile)).size(), 0u);
        // The add still announces the list once, although its counter is no longer in it.
        EXPECT_EQ(changes, 1);
    }
}

TEST_F(LocalItemsTest, RemovingTakesOutOnlyTheSingleItemThatReachesZero) {
    PlayerParam::Initalize();
    const auto& items = *PlayerParam::Items();
    // A reference of its own lets the test read the count after the item has left the list.
    const auto gourmet = items[5];
    PlayerParam::RemoveItem(gourmet, 1);
    EXPECT_EQ(gourmet->Num(), 1);
    EXPECT_EQ(items.size(), 14u);
    PlayerParam::RemoveItem(gourmet, 5);
    EXPECT_EQ(gourmet->Num(), 0);
    EXPECT_EQ(items.size(), 13u);
    EXPECT_EQ(std::find(items.begin(), items.end(), gourmet), items.end());

    // By kind every match loses the count and stays, also at 0.
    PlayerParam::RemoveItem<TravelCoin>(2500);
    EXPECT_EQ(items[1]->Num(), 0);
    EXPECT_EQ(items[2]->Num(), 500);
    EXPECT_EQ(items.size(), 13u);
}

TEST_F(LocalItemsTest, GetItemsByExactKindAgainstByKind) {
    EXPECT_THAT(PlayerParam::GetItems(typeid(Mile)), IsEmpty());
    EXPECT_THAT(PlayerParam::GetItems<Mile>(), IsEmpty());
    PlayerParam::Initalize();
    const auto& items = *PlayerParam::Items();
    EXPECT_THAT(PlayerParam::GetItems(typeid(TravelCoin)), IsEmpty());
    const auto coins = PlayerParam::GetItems<TravelCoin>();
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_EQ(coins[0], items[1]);
    EXPECT_EQ(coins[1], items[2]);
    EXPECT_THAT(PlayerParam::GetItems(typeid(FreeTravelCoin)), ElementsAre(items[1]));
    // The fourteen rows less the miles, the two coins and the recycle points leave ten.
    EXPECT_EQ(PlayerParam::GetItems<CategorizeItem>().size(), 10u);
    EXPECT_EQ(PlayerParam::GetItems(typeid(FurnitureData)).size(), 4u);
}

TEST_F(LocalItemsTest, BeforeTheStartTheListBeginsEmpty) {
    // Adding creates the list when there is none yet. No Mile is found in it, so the amount goes
    // into a plain counter, which the later RemoveItem<Mile> does not match; the count stays 3.
    PlayerParam::AddItem<Mile>(3);
    ASSERT_NE(PlayerParam::Items(), nullptr);
    ASSERT_EQ(PlayerParam::Items()->size(), 1u);
    EXPECT_EQ(PlayerParam::Items()->at(0)->Num(), 3);
    // What was appended is a plain counter, no Mile.
    PlayerParam::RemoveItem<Mile>(1);
    EXPECT_EQ(PlayerParam::Items()->at(0)->Num(), 3);
}

}  // namespace
