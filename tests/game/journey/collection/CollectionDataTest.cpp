// What the collection screens compute from the master data and the client copy: the rows of
// each tab, a row's photos and food, the detail's walk through every destination, and which
// hints a player has earned.
#include <gtest/gtest.h>

#include "game/journey/collection/HintPanel.h"
#include "game/journey/collection/SouvenirListSubscene.h"
#include "game/journey/collection/TravelCollectionDetailDialogData.h"
#include "tests/game/journey/collection/CollectionFixture.h"

namespace Wamelo {
namespace {

using testing::CollectionTest;

// Keeps the order of the rows, so a comparison with a list checks the order as well as the names.
std::vector<std::string> Names(const SouvenirListSubscene::Rows& rows) {
    std::vector<std::string> names;
    for (const auto& row : rows.viewDatas) names.push_back(row.prefectures);
    return names;
}

std::vector<int> Ids(const ZellDestinationList& list) {
    std::vector<int> ids;
    for (const auto& d : list) ids.push_back(d->Id());
    return ids;
}

TEST_F(CollectionTest, EachTabListsItsAreasInMasterOrderWithTheirDestinations) {
    const auto regular = SouvenirListSubscene::BuildRows({}, SouvenirListSubscene::TypeRegular);
    EXPECT_EQ(Names(regular), (std::vector<std::string>{"North", "South"}));
    // The lists run parallel to the rows: entry 0 belongs to North and entry 1 to South. The size
    // is asserted because the next lines index into them.
    ASSERT_EQ(regular.zellDestinationsByArea->size(), 2u);
    // The fixture's master list mixes the areas (101, 201, 102, ...). Grouping has to pick out
    // each area's destinations and keep their order among themselves.
    EXPECT_EQ(Ids((*regular.zellDestinationsByArea)[0]), (std::vector<int>{101, 102, 103}));
    EXPECT_EQ(Ids((*regular.zellDestinationsByArea)[1]), (std::vector<int>{201, 202}));
    EXPECT_EQ(Names(SouvenirListSubscene::BuildRows({}, SouvenirListSubscene::TypeEvent)),
              (std::vector<std::string>{"Spring fair"}));
    EXPECT_EQ(Names(SouvenirListSubscene::BuildRows({}, SouvenirListSubscene::TypeEndedEvent)),
              (std::vector<std::string>{"Winter fair"}));
}

TEST_F(CollectionTest, ARunningEventCountsFromItsStartToItsEndBothIncluded) {
    struct Case {
        std::int64_t now;
        bool running;
    };
    // The event runs from 100 s before kNow to 100 s after it, so the cases are both limits and
    // one second beyond each. The other event ended 200 s before kNow and cannot add a row at any
    // of these times.
    for (const Case c :
         {Case{kNow - 101, false}, Case{kNow - 100, true}, Case{kNow + 100, true}, Case{kNow + 101, false}}) {
        SCOPED_TRACE(c.now - kNow);
        host::Clock::SetUnixTime(c.now);
        EXPECT_EQ(SouvenirListSubscene::BuildRows({}, SouvenirListSubscene::TypeEvent).viewDatas.size(),
                  c.running ? 1u : 0u);
    }
}

TEST_F(CollectionTest, ARowHasAPhotoPerVisitedDestinationGreyWithoutPhotosAndItsFoodWhenHeld) {
    Visit(101, 2);
    Visit(102, 1);
    Visit(103, 0);  // a record without a visit shows nothing
    Photo(7, 101);
    // Destination 201 gets a photo but no visit, to show that the visit record decides whether the
    // slot is filled.
    Photo(8, 201);
    Food(11);
    const auto rows = SouvenirListSubscene::BuildRows({}, SouvenirListSubscene::TypeRegular);
    const auto& north = rows.viewDatas.at(0);
    // There is one slot per destination, in the order of the area's list, and an unvisited one
    // leaves its slot empty. Position 2 therefore means 103 even though nothing is shown for it.
    ASSERT_EQ(north.PhotoDataList.size(), 3u);
    ASSERT_TRUE(north.PhotoDataList[0]);
    EXPECT_EQ(north.PhotoDataList[0]->Id, 7);
    EXPECT_FALSE(north.PhotoDataList[0]->Grayscale);
    ASSERT_TRUE(north.PhotoDataList[1]);
    // 102 was visited but has no photo. Its slot still holds an entry, in grey and with the
    // destination's id.
    EXPECT_TRUE(north.PhotoDataList[1]->Grayscale);
    EXPECT_EQ(north.PhotoDataList[1]->ZellDestinationId, 102);
    EXPECT_FALSE(north.PhotoDataList[2]);
    // 11 is North's food in the master data. South's food is 12, which the player does not hold,
    // so its row says -1.
    EXPECT_EQ(north.FoodId, 11);
    const auto& south = rows.viewDatas.at(1);
    EXPECT_FALSE(south.PhotoDataList[0]) << "a photo without a visit record shows nothing";
    EXPECT_EQ(south.FoodId, -1);
}

TEST_F(CollectionTest, TheFramePhotoWinsOverTheDestinationsFirstPhotoAndAMissingOneFallsBack) {
    // Photo 7 comes first in the player's list, so showing 8 can only come from the frame photo
    // named in the visit record.
    Photo(7, 101);
    Photo(8, 101);
    Visit(101, 2, 8);
    Visit(102, 1, 99);  // names a photo the player no longer has
    Photo(9, 102);
    // This has to be a copy: the rows are a temporary that is gone at the end of the statement,
    // and a reference to its first row would dangle.
    const auto north = SouvenirListSubscene::BuildRows({}, SouvenirListSubscene::TypeRegular).viewDatas.at(0);
    EXPECT_EQ(north.PhotoDataList[0]->Id, 8);
    EXPECT_TRUE(north.PhotoDataList[0]->Pinned);
    // Photo 99 is not in the player's list, so the destination's first photo is shown, and it is
    // not marked as pinned.
    EXPECT_EQ(north.PhotoDataList[1]->Id, 9);
    EXPECT_FALSE(north.PhotoDataList[1]->Pinned);
}

TEST(CollectionDetailData, NextAndPreviousWrapOverEveryRowAndPassRowsWithoutDestinations) {
    auto d = [](int id) {
        auto z = std::make_shared<OpenApi::Model::ZellDestination>();
        z->SetId(id);
        return std::shared_ptr<const OpenApi::Model::ZellDestination>(z);
    };
    // The middle row is empty on purpose. A position is a pair of row and place in the row, so the
    // three destinations are at (0, 0), (0, 1) and (2, 0).
    auto rows = std::make_shared<std::vector<ZellDestinationList>>(
        std::vector<ZellDestinationList>{{d(1), d(2)}, {}, {d(3)}});
    const auto data = TravelCollectionDetailDialogData::Create({}, rows, 0, 0);
    using P = std::pair<int, int>;
    struct Case {
        P from, next, prev;
    };
    // From (0, 1) the next step passes the empty row 1 and lands on (2, 0). The step back from (2,
    // 0) lands on the last place of row 0, not on its first.
    for (const Case& c :
         {Case{{0, 0}, {0, 1}, {2, 0}}, Case{{0, 1}, {2, 0}, {0, 0}}, Case{{2, 0}, {0, 0}, {0, 1}}}) {
        SCOPED_TRACE(::testing::PrintToString(c.from));
        EXPECT_EQ(data->GetNextIndex(c.from.first, c.from.second), c.next);
        EXPECT_EQ(data->GetPrevIndex(c.from.first, c.from.second), c.prev);
    }
    EXPECT_EQ(data->GetZellDestination(2, 0)->Id(), 3);
    // A place in the empty row gives null, not an error.
    EXPECT_FALSE(data->GetZellDestination(1, 0));
    const auto empty = TravelCollectionDetailDialogData::Create(
        {}, std::make_shared<std::vector<ZellDestinationList>>(), 0, 0);
    // With no row at all the walk still has to end, and the position is (0, 0) in both directions.
    EXPECT_EQ(empty->GetNextIndex(0, 0), P(0, 0));
    EXPECT_EQ(empty->GetPrevIndex(0, 0), P(0, 0));
}

TEST_F(CollectionTest, HintsUnlockFromTheRecordsEntriesAlone) {
    namespace M = OpenApi::Model;
    // The destination has two features, so features has two entries in every case, even without a
    // record.
    const auto destination = Destination(101, 1, 2);
    using Hints = std::vector<std::pair<int, bool>>;
    struct Case {
        const char* name;
        bool record;
        int visits;
        int seasonPhotos;
        Hints hints;
        bool season, baggage;
        std::vector<bool> features;
    };
    // Type 0 is the season, 1 the baggage, and from 2 on the features, so type 3 is the second
    // feature. A type opens only if the record has an entry for it. An entry marked unlocked is
    // enough by itself; otherwise baggage and features need a visit and the season needs a season
    // photo. Type 4 would be a third feature, so it opens nothing here, and neither does -1.
    const Case cases[] = {
        {"no record", false, 0, 0, {}, false, false, {false, false}},
        {"visited without entries", true, 3, 1, {}, false, false, {false, false}},
        {"visited with entries",
         true,
         1,
         0,
         {{0, false}, {1, false}, {3, false}},
         false,
         true,
         {false, true}},
        {"a season photo", true, 1, 1, {{0, false}}, true, false, {false, false}},
        {"unlocked marks, not visited",
         true,
         0,
         0,
         {{0, true}, {1, true}, {2, true}},
         true,
         true,
         {true, false}},
        {"entries not unlocked, not visited",
         true,
         0,
         0,
         {{1, false}, {2, false}},
         false,
         false,
         {false, false}},
        {"types outside the destination", true, 1, 0, {{4, true}, {-1, true}}, false, false, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stays null for the case without a record, which has to lock everything and not fail.
        std::shared_ptr<M::UserZellDestination> record;
        if (c.record) {
            record = std::make_shared<M::UserZellDestination>();
            record->SetVisitCount(c.visits);
            record->SetSeasonPhotoCount(c.seasonPhotos);
            // A record without entries gets an empty list here, not a null one.
            auto hints = std::make_shared<std::vector<std::shared_ptr<M::UserZellDestinationHintsInner>>>();
            for (const auto& [type, unlocked] : c.hints)
                hints->push_back(std::make_shared<M::UserZellDestinationHintsInner>(type, unlocked));
            record->SetHints(hints);
        }
        const HintLocks locks = HintLocks::Of(*destination, record);
        EXPECT_EQ(locks.season, c.season);
        EXPECT_EQ(locks.baggage, c.baggage);
        EXPECT_EQ(locks.features, c.features);
    }
}

}  // namespace
}  // namespace Wamelo
