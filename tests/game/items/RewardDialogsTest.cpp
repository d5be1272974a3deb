/*
 * Tests three reward dialogs against the local server and the sample catalog. A dialog is opened
 * by Open and given its item by its setter, then fills itself over later frames; UntilFilled waits
 * for that and UntilGone for its end. Two counts run through the tests: the holds on the item's
 * icon, 1 while it shows and 0 once the dialog is gone, and the requests to /home/status, which
 * RewardDialog sends after a successful fill and the gourmet bonus does not send.
 */
#include "game/items/RewardDialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "devserver/sample/SampleMasterData.h"
#include "game/app/scenes/BaseScene.h"
#include "game/items/GourmetBonusDialog.h"
#include "game/items/ItemCommonContentDialog.h"
#include "game/items/PhotoUploadRewardDialog.h"
#include "game/journey/travel/TutorialManager.h"
#include "game/session/data/APIHelper.h"
#include "game/session/data/APIItemManager.h"
#include "host/assets/Addressables.h"
#include "tests/devserver/HubDialogFixture.h"
#include "tests/game/support/SampleCatalog.h"

namespace devtest {
namespace {

using Wamelo::APIHelper;
using Wamelo::GourmetBonusDialog;
using Wamelo::PhotoUploadRewardDialog;
using Wamelo::RewardDialog;
using Category = APIHelper::ItemCategory;

constexpr int kMile = static_cast<int>(Category::Mile);
constexpr int kGourmet = static_cast<int>(Category::Gourmet);
constexpr int kAccessory = static_cast<int>(Category::Accessory);

// A signed-in player against the local server, its sample catalog (the item icons) and its
// English master data.
class RewardDialogsTest : public HubDialogFixture {
protected:
    // The order matters: the master data and the dictionaries made from it come before the login,
    // and the item manager is set up after the login's user data is stored.
    void SetUp() override {
        HubDialogFixture::SetUp();
        Wamelo::testing::UseSampleCatalog(*server_);
        UseLanguage(Locale::EN);
        master = std::make_shared<Model::MasterData>(devserver::sample::BuildMasterData(2));
        Wamelo::WameloMasterData::Init(master);
        APIHelper::IniDictionaries();
        Wamelo::TutorialManager::SetIsEndTutorial(true);
        // The flag is static, so a tap left unfinished by another test would otherwise still count
        // here.
        Wamelo::BaseScene::_isOnClick = false;
        auto answer = LoginWith(NewPlayer());
        ASSERT_TRUE(answer && answer->ResultCode() == 1);
        APIServer::SetUserDataSet(answer->UserDataSet());
        Wamelo::APIItemManager::SetUserdataInit();
        // Cleared last, so that the requests of the login are not counted by a test.
        server_->Control().ClearRequests();
    }
    void TearDown() override {
        Wamelo::BaseScene::_isOnClick = false;
        Wamelo::APIItemManager::ResetForTests();
        HubDialogFixture::TearDown();
    }

    template <class T>
    static host::Ref<T> Open() {
        auto creating = DialogManager::Create<T>();
        RunFramesUntil([&] { return creating.IsCompleted(); });
        EXPECT_TRUE(creating.IsCompletedSuccessfully());
        // The result is read only after a success. A failed creation gives an empty Ref, which the
        // caller's ASSERT_TRUE stops on.
        host::Ref<T> dialog = creating.IsCompletedSuccessfully() ? creating.Result() : host::Ref<T>();
        EXPECT_TRUE(dialog);
        host::Engine::Instance().Run(1);  // the labels' bindings start
        return dialog;
    }
    template <class T>
    static void UntilFilled(const host::Ref<T>& dialog) {
        // An ASSERT in a helper leaves only the helper; the calling test goes on.
        ASSERT_TRUE(dialog->Filling().IsValid());
        RunFramesUntil([&] { return dialog->Filling().IsCompleted(); });
        // A fill that finds no item or no picture also completes without an error, so this helper
        // serves the failing cases too.
        EXPECT_TRUE(dialog->Filling().IsCompletedSuccessfully());
    }
    static void UntilGone(const host::Ref<Wamelo::DialogParent>& dialog) {
        RunFramesUntil([&] { return !dialog; });
        EXPECT_FALSE(dialog);
    }

    int Requests(const std::string& path) const {
        int n = 0;
        for (const auto& r : server_->Control().Requests())
            if (r.Path == path) ++n;
        return n;
    }
    // Builds the catalog's key, for example Sprites/Icon/Mile/0. A category other than Mile and
    // Gourmet is taken as Accessory.
    static std::string IconKey(int category, int id) {
        return "Sprites/Icon/" + std::string(category == kMile ? "Mile" : category == kGourmet ? "Gourmet" : "Accessory") +
               "/" + std::to_string(id);
    }
    // Takes the id from the sample data, so the tests do not depend on a fixed food.
    int FirstFood() const { return master->Food()->front()->Id(); }

    std::shared_ptr<Model::MasterData> master;
};

TEST_F(RewardDialogsTest, RewardDialogShowsTitleCountNameAndIconThenRefreshesTheHome) {
    struct Case {
        int titleId;
        int quantity;
        int expectedTitle;
        std::string expectedCount;
        std::size_t accessory;
    };
    // A title id of 0 keeps the title already there, 10127 as set below, and 10126 replaces it.
    // The last value is a position in the accessory list, not an id; each case takes another
    // accessory and so another icon.
    for (const Case& c : {Case{0, 10, 10127, "×10", 0}, Case{10126, 1, 10126, "×1", 1}}) {
        SCOPED_TRACE(c.titleId);
        auto dialog = Open<RewardDialog>();
        ASSERT_TRUE(dialog);
        // The template's title differs from both, so that a title left alone shows.
        dialog->_title->SetMessageId(10127);
        // The request log grows from case to case, so each case compares with the count before its
        // own dialog.
        const int before = Requests("/home/status");
        const int id = master->Accessory()->at(c.accessory)->Id();
        dialog->SetView(c.titleId, kAccessory, id, c.quantity);
        EXPECT_EQ(dialog->_title->MessageId(), c.expectedTitle);
        EXPECT_EQ(dialog->_count->text(), c.expectedCount);
        UntilFilled(dialog);
        const auto info = APIHelper::GetItemMasterInfo(id, Category::Accessory);
        EXPECT_EQ(dialog->_itemName->text(), info.Name.value());
        ASSERT_TRUE(dialog->_itemImage->sprite());
        EXPECT_EQ(host::Addressables::HoldCount(IconKey(kAccessory, id)), 1);
        EXPECT_EQ(Requests("/home/status"), before + 1);
        DialogManager::Close(nullptr);
        // The icon is given back when the dialog is destroyed, not when Close is called, so the
        // wait comes before the last count.
        UntilGone(dialog);
        EXPECT_EQ(host::Addressables::HoldCount(IconKey(kAccessory, id)), 0);
    }
}

TEST_F(RewardDialogsTest, RewardDialogIconOpensTheItemDetailOnceFilled) {
    auto dialog = Open<RewardDialog>();
    ASSERT_TRUE(dialog);
    const int id = FirstFood();
    dialog->SetView(0, kGourmet, id, 3);
    // The icon is on its way (the icons' bundle is not even in yet): a tap does nothing.
    EXPECT_FALSE(dialog->Filling().IsCompleted());
    EXPECT_FALSE(dialog->_itemContentDialogCreater->_isSetData);
    EXPECT_FALSE(dialog->_itemContentDialogCreater->_button->IsInteractable());
    dialog->_itemContentDialogCreater->Create();
    // The click flag stays off, which shows that the early tap was dropped and not merely delayed.
    EXPECT_FALSE(Wamelo::BaseScene::_isOnClick);
    UntilFilled(dialog);
    EXPECT_EQ(DialogManager::GetDialogCount(), 1);
    dialog->_itemContentDialogCreater->Create();
    // The flag is on while the detail is being opened; once it is off again, the detail is the top
    // dialog.
    RunFramesUntil([] { return !Wamelo::BaseScene::_isOnClick; });
    auto detail = DialogManager::TopDialog()->gameObject().GetComponent<Wamelo::ItemCommonContentDialog>();
    ASSERT_TRUE(detail);
    const auto info = APIHelper::GetItemMasterInfo(id, Category::Gourmet);
    EXPECT_EQ(detail->_itemName->text(), info.Name.value());
    EXPECT_EQ(detail->_description->text(), info.Info.value_or(""));
    // The detail shows the very sprite that the reward dialog holds.
    EXPECT_EQ(detail->_item->sprite(), dialog->_itemImage->sprite());
    EXPECT_EQ(detail->_title->MessageId(), Wamelo::ItemCommonContentDialog::MsgGourmetTitle);
    EXPECT_EQ(DialogManager::GetDialogCount(), 2);
}

TEST_F(RewardDialogsTest, AFailedFillLeavesTheDialogClosableAndAsksTheServerNothing) {
    struct Case {
        const char* what;
        int category;
        int id;
        bool named;
    };
    // An item the master data lacks; an item known there whose picture the catalog lacks.
    for (const Case& c : {Case{"unknown item", kAccessory, 987654, false}, Case{"no picture", kMile, 5, true}}) {
        SCOPED_TRACE(c.what);
        auto dialog = Open<RewardDialog>();
        ASSERT_TRUE(dialog);
        const int before = Requests("/home/status");
        dialog->SetView(0, c.category, c.id, 2);
        UntilFilled(dialog);
        EXPECT_EQ(dialog->_count->text(), "×2");
        EXPECT_EQ(dialog->_itemName->text().empty(), !c.named);
        EXPECT_FALSE(dialog->_itemImage->sprite());
        EXPECT_FALSE(dialog->_itemContentDialogCreater->_isSetData);
        // The refresh comes only after a complete fill, so neither failure sends it.
        EXPECT_EQ(Requests("/home/status"), before);
        // The close button still takes it away.
        dialog->_closeButton->onClick().Invoke();
        UntilGone(dialog);
        EXPECT_EQ(DialogManager::GetDialogCount(), 0);
    }
}

TEST_F(RewardDialogsTest, ADialogClosedBeforeItsIconGivesThePictureBackAndStillRefreshes) {
    auto dialog = Open<RewardDialog>();
    ASSERT_TRUE(dialog);
    const int before = Requests("/home/status");
    dialog->SetView(0, kMile, 0, 50);
    // No frame has run since SetView, so the dialog is closed while its icon is still on the way.
    DialogManager::Close(nullptr);
    // The refresh does not depend on the dialog being alive: the reward still has to reach the
    // home screen's data.
    RunFramesUntil([&] { return Requests("/home/status") == before + 1; });
    EXPECT_EQ(Requests("/home/status"), before + 1);
    EXPECT_FALSE(dialog);
    // Two more frames let a picture that arrives late be given back before the holds are counted.
    host::Engine::Instance().Run(2);
    EXPECT_EQ(host::Addressables::HoldCount(IconKey(kMile, 0)), 0);
}

TEST_F(RewardDialogsTest, GourmetBonusShowsTheCategoryNameAndCountAndItsButtonCloses) {
    auto dialog = Open<GourmetBonusDialog>();
    ASSERT_TRUE(dialog);
    const int id = FirstFood();
    dialog->SetBonusData(kGourmet, id, 3);
    UntilFilled(dialog);
    EXPECT_TRUE(dialog->m_itemIcon->sprite());
    // The text names the item's category, not the item, followed by a space and the count.
    EXPECT_EQ(dialog->m_getWord->text(), APIHelper::ItemCategoryNameDic().at(Category::Gourmet) + " ×3");
    EXPECT_EQ(host::Addressables::HoldCount(IconKey(kGourmet, id)), 1);
    dialog->_okButton->onClick().Invoke();
    UntilGone(dialog);
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
    EXPECT_EQ(host::Addressables::HoldCount(IconKey(kGourmet, id)), 0);
    // Nothing here asks the server.
    EXPECT_EQ(Requests("/home/status"), 0);
}

TEST_F(RewardDialogsTest, PhotoUploadRewardShowsTheIconItIsGivenAndItsButtonCloses) {
    auto dialog = Open<PhotoUploadRewardDialog>();
    ASSERT_TRUE(dialog);
    // The id 0 is a real Mile icon in the sample catalog, not a sign for a missing item.
    dialog->SetRewardData(kMile, 0);
    UntilFilled(dialog);
    ASSERT_TRUE(dialog->_rewardIcon->sprite());
    EXPECT_EQ(host::Addressables::HoldCount(IconKey(kMile, 0)), 1);
    dialog->_okButton->onClick().Invoke();
    // Tapping the button only starts the closing; the hold on the icon is checked after the dialog
    // has been destroyed.
    UntilGone(dialog);
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
    EXPECT_EQ(host::Addressables::HoldCount(IconKey(kMile, 0)), 0);
}

}  // namespace
}  // namespace devtest
