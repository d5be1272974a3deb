/*
 * Drives the photo dialog and the photograph dialog through the dialog manager, pressing their
 * buttons and reading back labels, dialog counts and share requests. A dialog gets its mode and
 * index first and its photo last, because setting the photo fills the view. In album mode the
 * buttons act on the album that the fixture installed, which records requests without changing its
 * cache. In journey mode the favourite button works from the player's photo list instead.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

#include "game/foundation/dialogs/CommonDialog.h"
#include "game/journey/photo/PhotographDialog.h"
#include "tests/game/journey/photo/PhotoScreensFixture.h"

namespace Wamelo::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

class PhotoDialogTest : public PhotoScreensTest {
protected:
    // A photo dialog as a tile opens it, filled with `photo`.
    host::Ref<PhotoDialog> Open(const std::shared_ptr<PhotoData>& photo, bool isTravel, std::int32_t index = 0) {
        auto create = DialogManager::Create<PhotoDialog>();
        // Creation is asynchronous, so the result may be read only once the frames have carried it
        // to its end.
        RunUntilDone(create);
        auto dialog = create.Result();
        EXPECT_TRUE(dialog);
        if (!dialog) return dialog;
        dialog->isTravel = isTravel;
        dialog->photoDataIndex = index;
        // The photo must go in last: filling the dialog already uses the mode, for the delete
        // button, and the index, which it logs.
        dialog->PhotoData().SetValue(photo);
        return dialog;
    }
    static std::shared_ptr<PhotoData> Pinned(bool pinned, bool favorite = false) {
        auto p = Photo(12, 7, 50, 1);
        p->Id = 40;
        p->Pinned = pinned;
        p->Favorite = favorite;
        return p;
    }
    // Frames until the label shows its message.
    static std::string Label(const host::Ref<LocalizationText>& text) {
        Frames(3);
        return text->_text->text();
    }
};

TEST_F(PhotoDialogTest, TheDeleteButtonShowsOnlyForAnUnpinnedAlbumPhoto) {
    OpenAlbum({Pinned(false), Pinned(true)});
    const struct {
        bool isTravel;
        bool pinned;
        bool shown;
    } cases[] = {{false, false, true}, {false, true, false}, {true, false, false}, {true, true, false}};
    for (const auto& c : cases) {
        // The index follows the pinned flag, so the dialog points at the cache entry of the same
        // kind: entry 0 is unpinned and entry 1 is pinned.
        auto dialog = Open(Pinned(c.pinned), c.isTravel, c.pinned ? 1 : 0);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->deleteButton->ActiveSelf(), c.shown)
            << (c.isTravel ? "journey" : "album") << (c.pinned ? ", pinned" : ", unpinned");
        DialogManager::Close(dialog);
        Frames(30);
    }
}

TEST_F(PhotoDialogTest, ThePhotoFillsTheDialogWithItsFrameComposedPictureReadingAndFavouriteLabel) {
    auto photo = Pinned(false, true);
    auto dialog = Open(photo, true);
    ASSERT_TRUE(dialog);
    // Season 1, set by the helper, selects frame sprite 1 and, for destination 12, the seasonal
    // background instead of the plain one.
    EXPECT_EQ(dialog->_seasonalPhotoFrame->photoFrame->sprite(), dialog->_seasonalPhotoFrame->seasonalPhotoFrames[1]);
    EXPECT_EQ(dialog->_travelPhoto->PhotoData().Value(), photo);
    Compose(dialog->_travelPhoto);
    EXPECT_EQ(host::Addressables::HoldCount(kBg12Autumn), 1);
    EXPECT_EQ(dialog->areaName, "みなと");
    EXPECT_EQ(dialog->photoAreaNameText->text(), "#みなと");
    EXPECT_TRUE(dialog->isFavorite);
    // The label names what a tap would do, not the present state, so a photo that is already a
    // favourite offers the removal message.
    EXPECT_EQ(dialog->favoriteButtonText->MessageId(), PhotoDialog::FAVOTITE_REMOVE_MESSEGE_ID);
    EXPECT_EQ(Label(dialog->favoriteButtonText), "Not favourite");
    EXPECT_THAT(Logged(Pallex::LogLevel::Debug),
                ::testing::Contains("OnSetPhotoData ZellDestinationId=12 CharacterId=7 Season=1 photoDataIndex=0 "
                                    "Favorite=True Pinned=False"));

    DialogManager::Close(dialog);
    // Closing gets 30 frames before the hold counts are read. A count still at 1 would mean a
    // picture outlived the dialog that loaded it.
    Frames(30);
    EXPECT_EQ(host::Addressables::HoldCount(kBg12Autumn), 0) << "the pictures go with the dialog";
    EXPECT_EQ(host::Addressables::HoldCount(kChr7), 0);
}

TEST_F(PhotoDialogTest, AlbumFavouriteTapsAskTheAlbumForTheNegationOfTheCacheEntryAsItStands) {
    auto album = OpenAlbum({Pinned(false), Pinned(false, false)});
    auto dialog = Open(album->albumPhotoData()->photoDataList[1], false, 1);
    ASSERT_TRUE(dialog);
    // Each tap sends the negation of the cache entry's mark, and this album never changes its
    // cache by itself. The entry stays false, so both taps send true. Negating the dialog's own
    // isFavorite would have sent true and then false.
    dialog->_favoriteButton->onClick().Invoke();
    dialog->_favoriteButton->onClick().Invoke();
    EXPECT_THAT(album->favorites, ElementsAre(Pair(1, true), Pair(1, true)))
        << "both taps read the entry before the server answered";
    EXPECT_TRUE(dialog->isFavorite);
    EXPECT_EQ(dialog->favoriteButtonText->MessageId(), PhotoDialog::FAVOTITE_REMOVE_MESSEGE_ID);

    album->albumPhotoData()->photoDataList[1]->Favorite = true;  // the album took the answer
    // The entry is now true, so the same tap sends false and the label returns to the message for
    // adding a favourite.
    dialog->_favoriteButton->onClick().Invoke();
    EXPECT_THAT(album->favorites.back(), Pair(1, false));
    EXPECT_EQ(dialog->favoriteButtonText->MessageId(), PhotoDialog::FAVOTITE_MESSEGE_ID);
}

TEST_F(PhotoDialogTest, AJourneyPhotosFavouriteOnlyTurnsItsLabelAfterThePlayersNewestPhoto) {
    auto album = OpenAlbum({Pinned(false)});  // left on when the album was left through the title
    namespace M = OpenApi::Model;
    auto data = std::make_shared<M::UserDataSet>();
    auto photos = std::make_shared<std::vector<std::shared_ptr<M::UserPhoto>>>();
    // The newest photo is the last in the list and is marked, while the dialog's own photo is not.
    // A tap must therefore give false; negating the shown photo's mark would give true.
    for (bool favorite : {false, true}) {
        auto p = std::make_shared<M::UserPhoto>();
        p->SetIsFavorite(favorite);
        photos->push_back(p);
    }
    data->SetUserPhoto(photos);
    APIServer::SetUserDataSet(data);
    APIItemManager::SetUserdataInit();

    auto dialog = Open(Pinned(false, false), true);
    ASSERT_TRUE(dialog);
    dialog->_favoriteButton->onClick().Invoke();
    EXPECT_TRUE(album->favorites.empty()) << "nothing reaches the album or the server";
    EXPECT_FALSE(dialog->isFavorite) << "the negation of the newest photo's mark";
    EXPECT_EQ(dialog->favoriteButtonText->MessageId(), PhotoDialog::FAVOTITE_MESSEGE_ID);
    // The list's record is changed in place and the next tap gives true, which shows that the mark
    // is read again at each tap.
    photos->back()->SetIsFavorite(false);
    dialog->_favoriteButton->onClick().Invoke();
    EXPECT_TRUE(dialog->isFavorite);
    // The data set is static, and PhotoScreensTest's TearDown resets the item manager and the
    // invite code but not this, so the test clears it itself.
    APIServer::SetUserDataSet(nullptr);
}

TEST_F(PhotoDialogTest, AConfirmedDeleteAsksTheAlbumAndClosesBothDialogsWithTheBarsHidden) {
    // The header starts out showing, so that the false flags checked at the end stand for a real
    // change.
    MakeHeaderShowing();
    auto album = OpenAlbum({Pinned(false), Pinned(false)});
    auto dialog = Open(album->albumPhotoData()->photoDataList[1], false, 1);
    ASSERT_TRUE(dialog);
    dialog->deleteButton->GetComponent<host::Button>()->onClick().Invoke();
    auto confirm = WaitForTop();
    ASSERT_TRUE(confirm);
    Frames(3);
    EXPECT_EQ(confirm->_head->text(), "Delete");
    EXPECT_EQ(confirm->_wording->text(), "Delete this photo?");
    ASSERT_EQ(confirm->_buttons.size(), 2u);
    // Pressing delete only asks. The album hears of it solely through the first button of the
    // confirmation.
    EXPECT_TRUE(album->deletes.empty());

    // The second button only closes the confirmation.
    confirm->_buttons[1]->onClick().Invoke();
    EXPECT_EQ(DialogManager::TopDialog(), host::Ref<DialogParent>(dialog));
    EXPECT_TRUE(album->deletes.empty());

    // The refused confirmation is gone, so delete is pressed again to get a fresh one.
    dialog->deleteButton->GetComponent<host::Button>()->onClick().Invoke();
    confirm = WaitForTop();
    ASSERT_TRUE(confirm);
    confirm->_buttons[0]->onClick().Invoke();
    // The album receives the dialog's photoDataIndex, 1 here. Both dialogs are already gone at
    // this point without a further frame being run.
    EXPECT_THAT(album->deletes, ElementsAre(1));
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
    EXPECT_FALSE(BaseSceneHeader::HeaderFlag().Value());
    EXPECT_FALSE(BaseSceneHeader::FooterFlag().Value());
}

TEST_F(PhotoDialogTest, ShareSendsThePhotoWithTheReadingAndInviteCode) {
    auto dialog = Open(Pinned(false), true);
    ASSERT_TRUE(dialog);
    Compose(dialog->_travelPhoto);
    // Pressed inside a frame's task step, the share writes its file at the end of that frame and
    // opens the sheet one frame later, so three frames cover both.
    DuringNextFrame([dialog] { dialog->_uploadButton->onClick().Invoke(); });
    Frames(3);
    ASSERT_EQ(host::ShareSheet::Requests().size(), 1u);
    // The message template "#{0} invite {1}" takes the destination's reading and then the player's
    // invite code.
    EXPECT_EQ(host::ShareSheet::Requests()[0].text, "#みなと invite AB12CD");
    EXPECT_EQ(host::ShareSheet::Requests()[0].link, "");
    // The starting size of 1 by 1 does not matter, as loading the image gives the texture the size
    // of the file.
    host::Texture2D shared(1, 1);
    std::ifstream in(host::ShareSheet::Requests()[0].filePath, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_TRUE(host::ImageConversion::LoadImage(shared, bytes));
    EXPECT_EQ(shared.width(), 512);
    EXPECT_EQ(shared.height(), 384);
}

TEST_F(PhotoDialogTest, ThePhotographButtonShowsTheNoticeWithOneButton) {
    auto create = DialogManager::Create<PhotographDialog>();
    RunUntilDone(create);
    auto dialog = create.Result();
    ASSERT_TRUE(dialog);
    dialog->_photographButton->onClick().Invoke();
    auto notice = WaitForTop();
    ASSERT_TRUE(notice);
    Frames(3);
    EXPECT_EQ(notice->_head->text(), "Soon");
    EXPECT_EQ(notice->_wording->text(), "Soon");
    ASSERT_EQ(notice->_buttons.size(), 1u);
    // Closing the notice must take away only the notice and leave the photograph dialog on top.
    notice->_buttons[0]->onClick().Invoke();
    EXPECT_EQ(DialogManager::TopDialog(), host::Ref<DialogParent>(dialog));
}

}  // namespace
}  // namespace Wamelo::testing
