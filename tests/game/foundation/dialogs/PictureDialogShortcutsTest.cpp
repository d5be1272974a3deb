/*
 * Drives the dialogs that fetch a picture from the asset catalog before they are handed to the
 * caller: the tutorial image dialog and the home announcement. Each test starts a DialogManager
 * shortcut, runs frames until its task ends, then compares the dialog stack, the header flag and
 * the catalog's hold counts. A closed dialog leaves the stack at once but keeps its holds until
 * its closing animation is over, so checks come both before and after Settle(). The failure tests
 * ask for pictures the catalog lacks and expect the opening to be undone.
 */
#include <gmock/gmock.h>

#include "framework/core/Exceptions.h"
#include "game/home/room/AnnounceDialog.h"
#include "game/journey/travel/TutorialDialog.h"
#include "tests/game/foundation/dialogs/CommonDialogFixture.h"
#include "tests/game/support/PictureCatalog.h"

namespace Wamelo::testing {
namespace {

using ::testing::ElementsAre;

// The common dialog's scene plus an asset catalog over loopback: the catalog dialogs'
// templates and a few pictures, each picture a square of its own size.
class PictureDialogTest : public CommonDialogTest {
protected:
    // The shortcuts reach these keys from their arguments, the number 10001 and the name "spring".
    // Nothing is added for 10009 or "autumn", which is what makes the failure tests fail to load.
    static constexpr const char* kTutorialPicture = "Sprites/Tutorial/10001";
    static constexpr const char* kPopupPicture = "Sprites/HomePopup/spring_NONE";

    void SetUp() override {
        CommonDialogTest::SetUp();
        // The announcement chain is static, so it is cleared before and after each test; dialogs
        // left in it would carry over into the next one.
        AnnounceDialog::ResetForTests();
        for (const char* name : {"Dialog/TutorialDialog", "Dialog/AnnounceDialog"}) catalog.AddTemplate(name);
        // The sides become 8 and 16, so a texture's width tells which picture is shown: 8 for the
        // tutorial, 16 for the pop-up.
        int side = 8;
        for (const char* name : {kTutorialPicture, kPopupPicture}) {
            catalog.AddPicture(name, host::Texture2D(side, side, {200, 100, 50, 255}));
            side += 8;
        }
        ASSERT_EQ(catalog.Serve(), host::AssetOperation<void>::Status::Succeeded);
    }
    void TearDown() override {
        AnnounceDialog::ResetForTests();
        CommonDialogTest::TearDown();
    }

    // Reads the result after success alone. A task that faulted marks the test as failed and gives
    // an empty reference, on which the callers stop with ASSERT_TRUE.
    template <class T>
    static host::Ref<T> Done(const host::Task<host::Ref<T>>& task) {
        RunUntilDone(task);
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        return task.IsCompletedSuccessfully() ? task.Result() : host::Ref<T>();
    }
    // Runs frames until the closing animations are over.
    static void Settle() { Frames(30); }

    PictureCatalog catalog;
};

TEST_F(PictureDialogTest, TheImageDialogCompletesOnceItsPictureIsShownAndGivesItBackWithTheDialog) {
    MakeHeaderShowing();
    auto task = DialogManager::CreateImageCommonDialogOk(16, 17, 10001, {400, 300});
    auto d = Done(task);
    ASSERT_TRUE(d);
    EXPECT_TRUE(DialogManager::TopDialog() == d);
    EXPECT_FALSE(BaseSceneHeader::HeaderFlag().Value());
    EXPECT_EQ(host::Addressables::HoldCount(kTutorialPicture), 1);
    const auto& shown = d->_upperCarousel->_banner->sprite();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->texture()->width(), 8) << "the tutorial picture, over the whole texture";
    // The pivot is in pixels: the middle of the 8 x 8 texture lies at 4, 4.
    EXPECT_EQ(shown->pivot(), (host::Vector2{4, 4}));
    EXPECT_EQ(d->_window->sprite(), d->_dialogSprite[static_cast<std::size_t>(DialogSize::Big)]);
    ASSERT_EQ(d->_buttons.size(), 1u);
    EXPECT_TRUE(d->_buttons[0]->interactable()) << "its only picture is the last one";
    Frames(3);
    EXPECT_EQ(d->_head->text(), "Picture");
    EXPECT_EQ(d->_wording->text(), "Look at the picture");
    EXPECT_EQ(LabelOf(d->_buttons[0]), "OK");

    // Cleared so that the clips listed below come from this tap and not from the opening.
    host::AudioLog::Clear();
    d->_buttons[0]->onClick().Invoke();
    EXPECT_THAT(host::AudioLog::PlayedClips(), ElementsAre("ok"));
    EXPECT_EQ(DialogManager::GetDialogCount(), 0) << "OK without an action closes the dialog";
    Settle();
    EXPECT_FALSE(d);
    EXPECT_EQ(host::Addressables::HoldCount(kTutorialPicture), 0) << "the picture goes with its dialog";
    EXPECT_EQ(host::Addressables::HoldCount("Dialog/TutorialDialog"), 0) << "so does the catalog copy";
}

TEST_F(PictureDialogTest, TheImageDialogsOkRunsTheCallersActionInsteadOfClosing) {
    int taps = 0;
    auto d = Done(DialogManager::CreateImageCommonDialogOk(16, 17, 10001, {0, 0}, [&] { ++taps; }));
    ASSERT_TRUE(d);
    d->_buttons[0]->onClick().Invoke();
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(DialogManager::TopDialog() == d);

    // Later pages extend the carousel; the OK button stays usable.
    d->AddImage(host::Sprite::FromTexture(std::make_shared<host::Texture2D>(4, 4)));
    // One banner and one point per picture: the tutorial picture and the one just added.
    EXPECT_EQ(d->_upperCarousel->Banners().size(), 2u);
    EXPECT_EQ(d->_upperCarousel->_points.size(), 2u);
}

TEST_F(PictureDialogTest, ATutorialPictureThatCannotBeHadClosesItsDialogAndFailsTheCall) {
    MakeHeaderShowing();
    // The dialog is on its way before the picture turns out to be missing, so the failure has to
    // take back the opening too: an empty stack, the header shown again and no object or hold left
    // over.
    auto task = DialogManager::CreateImageCommonDialogOk(16, 17, 10009, {0, 0});
    RunUntilDone(task);
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
    EXPECT_TRUE(BaseSceneHeader::HeaderFlag().Value());
    Settle();
    EXPECT_EQ(host::Addressables::HoldCount("Dialog/TutorialDialog"), 0);
    EXPECT_TRUE(host::GameObject::FindObjectsOfType<TutorialDialog>(true).empty());
}

TEST_F(PictureDialogTest, TheAnnouncementIsMadeHiddenWithItsContentAndGivesItsPictureBack) {
    MakeHeaderShowing();
    auto d = Done(DialogManager::CreateHomeAnnounceDialogOk("spring", 10));
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->gameObject().ActiveSelf()) << "the home decides when it shows";
    EXPECT_TRUE(DialogManager::TopDialog() == d);
    EXPECT_FALSE(BaseSceneHeader::HeaderFlag().Value());
    // The message ids are in place while the dialog is still hidden. The texts are checked further
    // down, after it has been active for a few frames.
    EXPECT_EQ(d->_head->GetComponent<LocalizationText>()->MessageId(), 10);
    EXPECT_EQ(d->_okButtonText->GetComponent<LocalizationText>()->MessageId(), AnnounceDialog::IDYES);
    ASSERT_TRUE(d->_image->sprite());
    EXPECT_EQ(d->_image->sprite()->texture()->width(), 16);
    EXPECT_EQ(d->_image->color(), host::Color::White());
    EXPECT_EQ(host::Addressables::HoldCount(kPopupPicture), 1);

    d->gameObject().SetActive(true);
    Frames(3);
    EXPECT_EQ(d->_head->text(), "Notice");
    EXPECT_EQ(d->_okButtonText->text(), "OK");
    d->OnClickOK();
    Settle();
    EXPECT_FALSE(d);
    EXPECT_EQ(host::Addressables::HoldCount(kPopupPicture), 0);
    EXPECT_EQ(host::Addressables::HoldCount("Dialog/AnnounceDialog"), 0);
}

// The home's chain: closing the announcement shown shows the next one.
TEST_F(PictureDialogTest, ClosingAnAnnouncementShowsTheNextOfTheChain) {
    // Made in reverse, so that first lies above second on the stack and second is on top once
    // first has gone.
    auto second = Done(DialogManager::CreateHomeAnnounceDialogOk("spring", 10));
    auto first = Done(DialogManager::CreateHomeAnnounceDialogOk("spring", 10));
    ASSERT_TRUE(first && second);
    // The keys are positions in the chain: when first has gone, DicNo moves from 0 to 1 and the
    // dialog stored under 1 is activated.
    AnnounceDialog::AnnounceDialogs = {{0, first}, {1, second}};
    first->gameObject().SetActive(true);
    first->OnClickOK();
    EXPECT_FALSE(second->gameObject().ActiveSelf()) << "not before the first is gone";
    Settle();
    EXPECT_EQ(AnnounceDialog::DicNo, 1);
    EXPECT_TRUE(second->gameObject().ActiveSelf());
    EXPECT_TRUE(DialogManager::TopDialog() == second);
}

// Without its picture the hidden announcement goes again: the stack, the header and the
// chain are as they were.
TEST_F(PictureDialogTest, AMissingPopUpPictureLeavesTheStackAsItWas) {
    auto waiting = Done(DialogManager::CreateHomeAnnounceDialogOk("spring", 10));
    ASSERT_TRUE(waiting);
    // DicNo is 0 and the waiting dialog sits under 1. If removing the failed announcement moved
    // the chain, DicNo would become 1 and the waiting dialog would appear, and both are checked
    // below.
    AnnounceDialog::AnnounceDialogs = {{1, waiting}};
    auto below = DialogManager::CreateCommonDialogOk(10, 11);
    ASSERT_TRUE(WaitForTop());
    MakeHeaderShowing();
    // Puts the flags where open dialogs leave them, so a removal that brought the header back too
    // early would read as true below.
    BaseSceneHeader::HeaderFlag().SetValue(false);
    BaseSceneHeader::FooterFlag().SetValue(false);
    const int holds = host::Addressables::HoldCount("Dialog/AnnounceDialog");

    auto task = DialogManager::CreateHomeAnnounceDialogOk("autumn", 10);
    RunUntilDone(task);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    // The task completes with an empty reference here, whereas the tutorial shortcut faults when
    // its picture is missing. Callers have to test the result.
    EXPECT_FALSE(task.Result());
    EXPECT_EQ(DialogManager::GetDialogCount(), 2);
    EXPECT_FALSE(BaseSceneHeader::HeaderFlag().Value()) << "dialogs are still open";
    const auto warnings = Logged(Pallex::LogLevel::Warn);
    // Earlier steps may have logged warnings as well, so the last two are compared, in the order
    // they were logged.
    EXPECT_THAT(
        std::vector<std::string>(warnings.end() - 2, warnings.end()),
        ElementsAre("Homepopup resource load error : autumn", "Homepopup resource not found : autumn"));
    Settle();
    EXPECT_EQ(AnnounceDialog::DicNo, 0) << "the chain did not move";
    EXPECT_FALSE(waiting->gameObject().ActiveSelf());
    EXPECT_EQ(host::Addressables::HoldCount("Dialog/AnnounceDialog"), holds);
    // Passing true counts inactive objects too; the one left is the hidden waiting dialog.
    EXPECT_EQ(host::GameObject::FindObjectsOfType<AnnounceDialog>(true).size(), 1u);
}

}  // namespace
}  // namespace Wamelo::testing
