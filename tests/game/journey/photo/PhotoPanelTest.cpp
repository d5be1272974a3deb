/*
 * Exercises a photo tile on its own and as the way into the photo dialog. Giving the tile a photo
 * stores it and picks the frame sprite, while switching the image on or off hands that photo to
 * the composer or takes it away, so pictures are held only while the tile is on. The tap tests run
 * frames until the opened dialog has its photo, since it is filled some time after the tap.
 */
#include <gmock/gmock.h>

#include "tests/game/journey/photo/PhotoScreensFixture.h"

namespace Wamelo::testing {
namespace {

class PhotoPanelTest : public PhotoScreensTest {
protected:
    // Counts what the tile hands its composer.
    static std::shared_ptr<int> CountChanges(const host::Ref<PhotoPanel>& tile) {
        // The counter is shared because the bound callback lives on after this helper returns, and
        // both it and the test need the same number.
        auto count = std::make_shared<int>(0);
        tile->TravelPhoto()->PhotoData().Bind(
            [count](const Pallex::PropertyChangedEventArgs<TravelPhoto::Photo>&) { ++*count; });
        return count;
    }
};

TEST_F(PhotoPanelTest, TheImageIsBoundOnceAndOnlyWhileTheFrameShows) {
    auto tile = NewTile();
    auto changes = CountChanges(tile);
    tile->SetPhotoData(Photo(12, 7, 50, 2));
    EXPECT_EQ(*changes, 0) << "storing the photo leaves the image alone";
    EXPECT_FALSE(tile->_seasonalPhotoFrame->IsVisible());

    tile->SetEnabledImage(false);
    EXPECT_EQ(*changes, 0) << "a hidden frame is already off";

    tile->SetEnabledImage(true);
    tile->SetEnabledImage(true);
    Compose(tile->TravelPhoto());
    EXPECT_EQ(*changes, 1);
    EXPECT_TRUE(tile->_seasonalPhotoFrame->IsVisible());
    EXPECT_EQ(tile->TravelPhoto()->PhotoData().Value(), tile->PhotoData());
    EXPECT_EQ(host::Addressables::HoldCount(kBg12Autumn), 1);
    EXPECT_EQ(host::Addressables::HoldCount(kChr7), 1);

    // While bound, a new photo and another "on" leave the image as it is.
    const auto shown = tile->PhotoData();
    tile->SetPhotoData(Photo(13, 8, 0));
    tile->SetEnabledImage(true);
    EXPECT_EQ(*changes, 1);
    EXPECT_EQ(tile->TravelPhoto()->PhotoData().Value(), shown);

    tile->SetEnabledImage(false);
    // The second change is the null photo handed to the composer. Its pictures are released within
    // the call itself, as the counts below are read without running a frame.
    EXPECT_EQ(*changes, 2);
    EXPECT_FALSE(tile->_seasonalPhotoFrame->IsVisible());
    EXPECT_FALSE(tile->TravelPhoto()->PhotoData().Value());
    EXPECT_EQ(host::Addressables::HoldCount(kBg12Autumn), 0);
    EXPECT_EQ(host::Addressables::HoldCount(kChr7), 0);

    // Off and on again rebuilds the image for a new photo.
    tile->SetPhotoData(Photo(13, 8, 0));
    tile->SetEnabledImage(true);
    Compose(tile->TravelPhoto());
    EXPECT_EQ(host::Addressables::HoldCount(kBg13), 1);
}

TEST_F(PhotoPanelTest, TheFrameShowsThePhotosSeasonAndKeepsItsSpriteForAnUnknownSeason) {
    auto tile = NewTile();
    const auto& frame = tile->_seasonalPhotoFrame;
    ASSERT_EQ(frame->seasonalPhotoFrames.size(), 5u);
    // Seasons 0 to 4 serve directly as the index into the five frame sprites.
    for (int season = 0; season <= 4; ++season) {
        tile->SetPhotoData(Photo(12, 7, 50, season));
        EXPECT_EQ(frame->photoFrame->sprite(), frame->seasonalPhotoFrames[static_cast<std::size_t>(season)]);
    }
    // These values lie just past the end, below the start and far outside. Sprite 4 is expected
    // only because the loop above ended on it; it is what was showing, not a default.
    for (int season : {5, -1, 1000}) {
        tile->SetPhotoData(Photo(12, 7, 50, season));
        EXPECT_EQ(frame->photoFrame->sprite(), frame->seasonalPhotoFrames[4]) << "season " << season;
    }
    // A null photo is stored as such and has no season to offer, so the frame keeps its sprite
    // here too.
    tile->SetPhotoData(nullptr);
    EXPECT_FALSE(tile->PhotoData());
    EXPECT_EQ(frame->photoFrame->sprite(), frame->seasonalPhotoFrames[4]);
}

TEST_F(PhotoPanelTest, AnAlbumTileOpensThePhotoDialogWithItsIndexAndTheCachesFavourite) {
    auto first = Photo(12, 7, 50);
    auto second = Photo(13, 8, 20);
    second->Id = 31;
    second->Favorite = true;
    OpenAlbum({first, second});
    auto tile = NewTile();
    // Index 1 is this photo's place in the album's cache. The entry at 0 is not a favourite, so a
    // dialog reading the wrong entry would fail the favourite check.
    tile->PhotoDataIndex = 1;
    tile->SetPhotoData(second);
    auto dialog = Tap(tile);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->isTravel);
    EXPECT_EQ(dialog->photoDataIndex, 1);
    EXPECT_TRUE(dialog->isFavorite);
    EXPECT_EQ(dialog->PhotoData().Value(), second);
    EXPECT_THAT(Logged(Pallex::LogLevel::Debug), ::testing::Contains("OnTapPhotoButton... PhotoDataIndex :1"));
}

TEST_F(PhotoPanelTest, AJourneyTileOpensTheDialogInJourneyModeAndItsCloseKeepsTheBarsHidden) {
    MakeHeaderShowing();
    auto tile = NewTile();
    tile->IsTravel = true;
    tile->SetPhotoData(Photo(12, 7, 50));
    auto dialog = Tap(tile);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isTravel);
    EXPECT_EQ(dialog->photoDataIndex, 0) << "no album index is passed";

    // Clearing the log first makes sure that the "close" sound found below comes from this button
    // press.
    host::AudioLog::Clear();
    dialog->_closeButton->onClick().Invoke();
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
    EXPECT_THAT(host::AudioLog::PlayedClips(), ::testing::Contains("close"));
    EXPECT_FALSE(BaseSceneHeader::HeaderFlag().Value());
    EXPECT_FALSE(BaseSceneHeader::FooterFlag().Value());
}

}  // namespace
}  // namespace Wamelo::testing
