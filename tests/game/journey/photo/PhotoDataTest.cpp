/*
 * Checks how photo records and destinations become PhotoData views. SetUp installs master data
 * with two destinations, because converting a record looks up the latitude by destination id, so
 * that table must be in place first. The tests build their input with small record helpers and
 * compare the result with a hand-filled view or look at a single flag.
 */
#include <gmock/gmock.h>

#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/journey/photo/PhotoData.h"
#include "tests/game/support/GameFixture.h"

namespace Wamelo::testing {
namespace {

namespace M = OpenApi::Model;

class PhotoDataTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        WameloMasterData::ResetForTests();
        auto md = std::make_shared<M::MasterData>();
        auto destinations = std::make_shared<std::vector<std::shared_ptr<M::ZellDestination>>>();
        // The two latitudes differ so that a lookup landing on the wrong destination is noticed: a
        // record for 102 must give 43.25, not 35.5.
        for (auto [id, latitude] : {std::pair{101, 35.5f}, std::pair{102, 43.25f}}) {
            auto d = std::make_shared<M::ZellDestination>();
            d->SetId(id);
            d->SetZellAreaId(1);
            d->SetLatitude(latitude);
            destinations->push_back(d);
        }
        md->SetZellDestination(destinations);
        WameloMasterData::Init(md);
    }
    void TearDown() override {
        WameloMasterData::ResetForTests();
        GameTest::TearDown();
    }

    static M::UserPhoto Record(int id, int destination) {
        M::UserPhoto p;
        p.SetId(id);
        p.SetZellAreaId(1);
        p.SetZellDestinationId(destination);
        p.SetCharacterId(7);
        p.SetCharacterXpos(42);
        p.SetSeason(2);
        p.SetIsFavorite(true);
        return p;
    }
    static std::shared_ptr<M::UserZellDestination> Visited(int destination, int framePhotoId) {
        auto d = std::make_shared<M::UserZellDestination>();
        d->SetZellDestinationId(destination);
        d->SetFramePhotoId(framePhotoId);
        return d;
    }
};

TEST_F(PhotoDataTest, APhotoRecordBecomesItsViewWithTheDestinationsLatitude) {
    const auto p = PhotoData::Create(Record(5, 102), nullptr);
    PhotoData want;
    want.Id = 5;
    want.ZellAreaId = 1;
    want.ZellDestinationId = 102;
    want.CharacterId = 7;
    want.CharacterXpos = 42;
    want.Season = 2;
    want.Favorite = true;
    want.Lattitude = 43.25f;
    EXPECT_EQ(*p, want) << "not pinned without the destination's record, never grayscale";
    EXPECT_EQ(PhotoData::Create(Record(5, 999), nullptr)->Lattitude, 0.0f) << "a destination the master lacks";
}

TEST_F(PhotoDataTest, OnlyThePhotoTheDestinationNamesAsItsFrameIsPinned) {
    const auto record = Visited(101, 6);
    EXPECT_FALSE(PhotoData::Create(Record(5, 101), record)->Pinned);
    EXPECT_TRUE(PhotoData::Create(Record(6, 101), record)->Pinned);
    // Id 0 guards the empty cases: it must not match frame photo 6, and with a null record it must
    // not match a frame id that merely defaulted to 0.
    EXPECT_FALSE(PhotoData::Create(Record(0, 101), Visited(101, 6))->Pinned);
    EXPECT_FALSE(PhotoData::Create(Record(0, 101), nullptr)->Pinned);
}

TEST_F(PhotoDataTest, APlaceholderKnowsOnlyItsPlace) {
    M::ZellDestination d;
    d.SetId(102);
    d.SetZellAreaId(2);
    // The latitude is set here but left out of the expected view, so the placeholder is expected
    // not to carry it.
    d.SetLatitude(43.25f);
    const auto p = PhotoData::CreateGrayscalePhoto(d);
    PhotoData want;
    want.ZellAreaId = 2;
    want.ZellDestinationId = 102;
    want.Grayscale = true;
    EXPECT_EQ(*p, want);
}

}  // namespace
}  // namespace Wamelo::testing
