// The collection's rules on the local server as the session hub meets them: a frame photo set
// and cleared on the destination's record, hints unlocked for a ticket or a hint ad with every
// refusal changing nothing, the hint ads in the home status, and the seeding controls.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/Collection.h"
#include "devserver/Controls.h"
#include "devserver/Store.h"
#include "host/engine/Clock.h"
#include "tests/devserver/HubOperationsFixture.h"

namespace devtest {
namespace {

// Logs a new player in for each test and gives two views of the player's data: Data logs in again
// and reads what a client receives, while Record and the controls read the server's store
// directly. A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
// valid login.
class CollectionRulesTest : public HubOperationsFixture {
protected:
    void SetUp() override {
        HubOperationsFixture::SetUp();
        loginToken = NewPlayer();
        const auto login = LoginWith(loginToken);
        ASSERT_TRUE(login && login->ResultCode() == 1);
        player = login->PlayerId().value_or("");
        // With journeys of no length the result can be taken right after the departure, without
        // moving the clock.
        server_->Control().SetJourneySeconds(0);
    }

    // A journey to the destination, ended and its result taken: one visit and one photo more.
    void Journey(int destinationId) {
        // Has to be set before the departure, which itself names no destination. A failed ASSERT
        // in this helper leaves only the helper; the calling test goes on.
        server_->Control().SetNextDestination(destinationId);
        ASSERT_EQ(Value(APIServer::ZellGo(Ints({}), Ints({}), false, 0)), 1);
        ASSERT_EQ(Value(APIServer::ZellResult()), 1);
    }
    // Ad-skip tickets put into the present box and accepted, as a player gets them.
    void GrantSkipTickets(int quantity) {
        devserver::Gift gift;
        // Counted up so that every gift of a test has its own id: the first is 1, the next 2.
        gift.GiftId = ++gifts;
        gift.Name = "tickets";
        gift.ItemType = 2;
        gift.ItemId = 10001;
        gift.ItemQuantity = quantity;
        // One day (86400 seconds) from now, so that the gift is still open when it is accepted
        // below.
        gift.EndTime = host::Clock::UnixTimeSeconds() + 86400;
        server_->Control().AddGift(player, gift);
        ASSERT_EQ(Value(APIServer::GiftAccept(1, gift.GiftId)), 1);
    }

    // The player's data as the server keeps it now.
    std::shared_ptr<Model::UserDataSet> Data() {
        // A fresh login on every call, so changes made since the last one are included. The result
        // is null when the login fails, which the callers check.
        const auto login = LoginWith(loginToken);
        return login ? login->UserDataSet() : nullptr;
    }
    std::vector<int> PhotoIds() {
        std::vector<int> ids;
        const auto data = Data();
        if (data && data->UserPhoto())
            for (const auto& row : *data->UserPhoto()) ids.push_back(row->Id());
        return ids;
    }
    int SkipTickets() {
        const auto data = Data();
        if (data && data->UserTicket())
            for (const auto& row : *data->UserTicket())
                if (row->TicketId() == 10001) return row->Quantity();
        // A missing row and a row with quantity 0 both give 0, so the tests need not know which of
        // them a spent ticket leaves behind.
        return 0;
    }
    // Returns a copy, or nothing without a record. Callers that dereference the result directly
    // must be sure the record exists.
    std::optional<devserver::DestinationSeed> Record(int destinationId) {
        for (const auto& row : server_->Control().Destinations(player))
            if (row.DestinationId == destinationId) return row;
        return std::nullopt;
    }
    int HintAds() {
        // Called for its effect on APIServer::UserAd, which the next line reads. The -1 for a
        // missing UserAd keeps that case apart from 0 ads left.
        Value(APIServer::HomeStatus());
        return APIServer::UserAd ? APIServer::UserAd->HintCount() : -1;
    }
    // The diff's record of the destination, created or updated.
    static std::shared_ptr<Model::UserZellDestination> DiffRecord(int destinationId) {
        const auto& diff = APIServer::UserDataDiff();
        if (!diff) return nullptr;
        // Looks through both halves, since an operation can report a record as changed or as new;
        // null means that the diff does not mention the destination.
        for (const auto& set : {diff->Updated(), diff->Created()})
            if (set && set->UserZellDestination())
                for (const auto& row : *set->UserZellDestination())
                    if (row->ZellDestinationId() == destinationId) return row;
        return nullptr;
    }

    std::string loginToken, player;
    int gifts = 0;
};

// The frame photo goes from the first to the second photo, stays there when the first is unpinned,
// and becomes 0, meaning none, when the second is. Unpinning a photo that is not the frame still
// answers 1.
TEST_F(CollectionRulesTest, APinMakesThePhotoTheFramePhotoAndAnUnpinOfThatPhotoClearsIt) {
    Journey(101);
    Journey(101);
    const auto ids = PhotoIds();
    ASSERT_EQ(ids.size(), 2u);
    const int first = ids[0], second = ids[1];

    ASSERT_EQ(Value(APIServer::AlbumSetPinned(first, true)), 1);
    ASSERT_TRUE(DiffRecord(101));
    EXPECT_EQ(DiffRecord(101)->FramePhotoId(), first);
    EXPECT_EQ(Record(101)->FramePhotoId, first);

    ASSERT_EQ(Value(APIServer::AlbumSetPinned(second, true)), 1) << "another photo takes the frame over";
    EXPECT_EQ(Record(101)->FramePhotoId, second);
    ASSERT_EQ(Value(APIServer::AlbumSetPinned(first, false)), 1) << "unpinning a photo that is not the frame";
    EXPECT_EQ(Record(101)->FramePhotoId, second) << "leaves the frame photo";
    ASSERT_EQ(Value(APIServer::AlbumSetPinned(second, false)), 1);
    EXPECT_EQ(Record(101)->FramePhotoId, 0);
    EXPECT_EQ(Record(101)->VisitCount, 2) << "the rest of the record stays";
}

TEST_F(CollectionRulesTest, APinOfAPhotoNotOwnedOrWithoutItsDestinationsRecordIsRefused) {
    Journey(101);
    const int photo = PhotoIds().at(0);
    // The player owns a single photo, so an id 100 higher belongs to none of theirs.
    EXPECT_EQ(Value(APIServer::AlbumSetPinned(photo + 100, true)), 2);
    // Seeding an empty list removes the record but leaves the photo, which is a state that
    // journeys alone do not produce.
    server_->Control().SetDestinations(player, {});
    EXPECT_EQ(Value(APIServer::AlbumSetPinned(photo, true)), 2);
    EXPECT_TRUE(server_->Control().Destinations(player).empty()) << "no record is made up";
}

TEST_F(CollectionRulesTest, AHintUnlocksForATicketOrAHintAdAndIsAddedWhereTheRecordHasNone) {
    GrantSkipTickets(1);
    // One visit and a single hint entry, type 1, still locked. Types 0, 2 and 3 have no entry yet.
    server_->Control().SetDestinations(player, {{101, 1, 0, 0, 0, {{1, false}}}});
    const int ads = HintAds();
    EXPECT_EQ(ads, devserver::detail::kDailyHintAds);

    // The baggage hint's entry flips with a ticket.
    ASSERT_EQ(Value(APIServer::AlbumUnlockHint(101, 1, true)), 1);
    EXPECT_EQ(SkipTickets(), 0);
    EXPECT_EQ(HintAds(), ads) << "a ticket leaves the ads";
    EXPECT_EQ(Record(101)->Hints, (std::vector<std::pair<int, bool>>{{1, true}}));

    // A feature hint with an ad, its entry added.
    ASSERT_EQ(Value(APIServer::AlbumUnlockHint(101, 3, false)), 1);
    const auto record = DiffRecord(101);
    ASSERT_TRUE(record && record->Hints());
    EXPECT_EQ(record->Hints()->size(), 2u) << "the diff carries the whole record";
    EXPECT_EQ(Record(101)->Hints, (std::vector<std::pair<int, bool>>{{1, true}, {3, true}}));
    EXPECT_EQ(HintAds(), ads - 1);

    // A destination without a record gets one, with every hint and the season hint unlocked.
    ASSERT_EQ(Value(APIServer::AlbumUnlockHint(202, 0, false)), 1);
    ASSERT_TRUE(APIServer::UserDataDiff()->Created()->UserZellDestination());
    const auto made = Record(202);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->VisitCount, 0);
    // A new record gets all four entries with only the requested type 0 unlocked. The existing
    // record of 101 above gained just the entry asked for and still has none for types 0 and 2.
    EXPECT_EQ(made->Hints,
              (std::vector<std::pair<int, bool>>{{0, true}, {1, false}, {2, false}, {3, false}}));
}

TEST_F(CollectionRulesTest, HintRefusalsChangeNothing) {
    server_->Control().SetDestinations(player, {{101, 1, 0, 0, 0, {{0, true}}}});
    // With no ad and no ticket left, nothing can be paid for in this test.
    server_->Control().SetHintCount(player, 0);
    struct Case {
        const char* name;
        int destination;
        int type;
        bool ticket;
        int expected;
    };
    // The codes also show the order of the checks. "Unlocked already" gives 3 and the unknown
    // targets give 4 although no ad is left, so these come before the payment, whose refusal is 2.
    const Case cases[] = {
        {"no ticket", 101, 1, true, 2},
        {"no hint ad left", 101, 1, false, 2},
        {"unlocked already", 101, 0, false, 3},
        {"no such destination", 999, 0, false, 4},
        {"a feature the destination lacks", 101, 4, false, 4},
        {"a negative type", 101, -1, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Value(APIServer::AlbumUnlockHint(c.destination, c.type, c.ticket)), c.expected);
        EXPECT_EQ(Record(101)->Hints, (std::vector<std::pair<int, bool>>{{0, true}}));
        // Still one record: the refused request for 999 must not create one, as an accepted
        // request for a destination without a record does.
        EXPECT_EQ(server_->Control().Destinations(player).size(), 1u);
        EXPECT_EQ(HintAds(), 0);
    }
}

TEST_F(CollectionRulesTest, TheControlsSeedAndReadBackDestinationsFoodsAndHintAds) {
    // The second seed is all zeros with no hints, to show that a record without any progress is
    // kept and not dropped as empty.
    const std::vector<devserver::DestinationSeed> seeds = {{101, 3, 1, 2, 0, {{0, false}, {2, true}}},
                                                           {102, 0, 0, 0, 0, {}}};
    server_->Control().SetDestinations(player, seeds);
    const auto back = server_->Control().Destinations(player);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].VisitCount, 3);
    EXPECT_EQ(back[0].SouvenirCount, 1);
    EXPECT_EQ(back[0].SeasonPhotoCount, 2);
    EXPECT_EQ(back[0].Hints, seeds[0].Hints);
    EXPECT_EQ(back[1].DestinationId, 102);

    server_->Control().SetFoods(player, {{1, 2}});
    // Foods are read back through a login, which shows that a seeded value reaches the client as
    // well as the store.
    const auto data = Data();
    ASSERT_TRUE(data && data->UserFood() && data->UserFood()->size() == 1u);
    EXPECT_EQ(data->UserFood()->front()->FoodId(), 1);
    EXPECT_EQ(data->UserFood()->front()->Quantity(), 2);

    server_->Control().SetHintCount(player, 1);
    // Read once from the store and once through the home status; both must give the same number.
    EXPECT_EQ(server_->Control().HintCount(player), 1);
    EXPECT_EQ(HintAds(), 1);
}

}  // namespace
}  // namespace devtest
