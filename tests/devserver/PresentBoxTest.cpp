// The present box against the local server: rows of the listed gifts, All-Get one request at a
// time, the summary dialog and the rows that stay.
#include <ctime>

#include "devserver/Controls.h"
#include "devserver/Store.h"
#include "game/foundation/dialogs/ItemContentDialogCreater.h"
#include "game/items/PresentBoxDialog.h"
#include "game/items/PresentButton.h"
#include "game/session/data/APIHelper.h"
#include "game/session/data/APIItemManager.h"
#include "host/tasks/WorkerPool.h"
#include "tests/devserver/HubDialogFixture.h"
#include "tests/game/support/SampleCatalog.h"

namespace devtest {
namespace {

using Wamelo::PresentBoxDialog;
using Wamelo::PresentButton;

class PresentBoxTest : public HubDialogFixture {
protected:
    void SetUp() override {
        HubDialogFixture::SetUp();
        Wamelo::WameloMasterData::ResetForTests();
        Wamelo::WameloMasterData::MessageTable texts = Texts();
        texts[1200] = "Presents";
        texts[1201] = "all {0}";
        texts[1202] = "{1} of {0}";
        Wamelo::WameloMasterData::Init(texts, true);
        // The client's copy is this test's own account as its login delivered it.
        player = SignInNewPlayer();
        ASSERT_FALSE(player.empty());
        // The box holds what each test gives, not the welcome presents of a new account.
        server_->Control().RemoveGifts(player);
        now = host::Clock::UnixTimeSeconds();
        // The server's catalogue, its bundles named on the local host as the device sees them.
        ASSERT_NO_FATAL_FAILURE(Wamelo::testing::UseSampleCatalog(*server_));
    }
    void TearDown() override {
        host::Addressables::SetInternalIdTransform(nullptr);
        Wamelo::APIItemManager::ResetForTests();
        HubDialogFixture::TearDown();
    }

    void Give(int id, int itemType, int itemId, int quantity) {
        server_->Control().AddGift(player, {1, id, "Gift " + std::to_string(id), "About " + std::to_string(id),
                                            itemType, itemId, quantity, now + 86400});
    }

    // Opens the box and waits until its rows are built.
    host::Ref<PresentBoxDialog> Open() {
        auto creating = DialogManager::Create<PresentBoxDialog>();
        RunFramesUntil([&] { return creating.IsCompleted(); });
        if (creating.IsFaulted()) {
            try {
                std::rethrow_exception(creating.Exception());
            } catch (const std::exception& e) {
                ADD_FAILURE() << "no present box: " << e.what();
            }
        }
        if (!creating.IsCompletedSuccessfully()) return {};
        host::Ref<PresentBoxDialog> dialog = creating.Result();
        EXPECT_TRUE(dialog && dialog->Opening());
        if (!dialog || !dialog->Opening()) return {};
        EXPECT_TRUE(RunFramesUntil([&] { return dialog->Opening()->IsCompleted(); }));
        host::Engine::Instance().Run(1);
        return dialog;
    }

    static std::vector<host::Ref<PresentButton>> Rows(const host::Ref<PresentBoxDialog>& dialog) {
        std::vector<host::Ref<PresentButton>> rows;
        for (const auto& child : dialog->_itemLayoutParent->Children())
            if (auto row = child->GetComponent<PresentButton>()) rows.push_back(row);
        return rows;
    }

    // Taps All-Get and answers the summary dialog's text; the box is left once it is closed.
    std::string AllGet(const host::Ref<PresentBoxDialog>& dialog) {
        dialog->_allGetButton->onClick().Invoke();
        EXPECT_TRUE(dialog->Accepting());
        if (!dialog->Accepting()) return {};
        auto summary = DialogOf(*dialog->Accepting());
        EXPECT_TRUE(summary);
        if (!summary) return {};
        EXPECT_EQ(TitleOf(summary), 1200);
        const std::string text = TextOf(summary);
        summary->OnClickOK();
        EXPECT_TRUE(RunFramesUntil([&] { return dialog->Accepting()->IsCompleted(); }));
        host::Engine::Instance().Run(1);
        return text;
    }

    std::string player;
    std::int64_t now = 0;
};

TEST_F(PresentBoxTest, AnEmptyBoxShowsItsTextAndAllGetStaysOff) {
    const auto dialog = Open();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->_emptyText->ActiveSelf());
    EXPECT_FALSE(dialog->_allGetButton->IsInteractable());
    EXPECT_FALSE(dialog->myGiftList);
    EXPECT_TRUE(Rows(dialog).empty());
}

TEST_F(PresentBoxTest, RowsShowEachGiftInListOrderWithItsCountAndLocalEndTime) {
    Give(1, 2, 10001, 12);
    Give(2, 7, 0, 40);
    const auto dialog = Open();
    ASSERT_TRUE(dialog);
    const auto rows = Rows(dialog);
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_TRUE(dialog->myGiftList);
    ASSERT_EQ(dialog->myGiftList->size(), 2u);
    EXPECT_EQ(dialog->myGiftList->at(0).gift->GiftId(), 1);
    EXPECT_EQ(dialog->myGiftList->at(0).presentbtn, rows[0]);
    EXPECT_EQ(rows[0]->countText->text(), "\u00D712");
    EXPECT_EQ(rows[0]->nameText->text(), "Gift 1");
    EXPECT_EQ(rows[0]->descriptionText->text(), "About 1");
    EXPECT_EQ(rows[1]->countText->text(), "\u00D740");

    const std::time_t end = static_cast<std::time_t>(now + 86400);
    std::tm local{};
    localtime_r(&end, &local);
    char expected[32];
    std::snprintf(expected, sizeof expected, "%d/%d/%d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min);
    EXPECT_EQ(rows[0]->endTimeText->text(), expected);

    EXPECT_FALSE(dialog->_emptyText->ActiveSelf());
    EXPECT_TRUE(dialog->_allGetButton->IsInteractable());
    // The row hands its item to the detail opener, which makes the row tappable.
    const auto creater = rows[0]->gameObject().GetComponent<Wamelo::ItemContentDialogCreater>();
    ASSERT_TRUE(creater);
    EXPECT_TRUE(creater->_isSetData);
    EXPECT_EQ(creater->_category, Wamelo::APIHelper::ItemCategory::Ticket);
}

TEST_F(PresentBoxTest, IconsThatCannotLoadLeaveTheirRowsWithoutAPictureAndTheBoxWhole) {
    Give(1, 2, 10001, 12);
    Give(2, 7, 0, 40);
    // The icons' bundle is gone from the server: every icon load fails.
    const auto icon = host::Addressables::Locate("Sprites/Icon/Ticket/10001");
    ASSERT_TRUE(icon && icon->HasDependencies());
    const std::string bundle = icon->Dependencies.front()->PrimaryKey;
    const std::string assetBase = server_->BaseUrl() + "/assets";
    host::Addressables::SetInternalIdTransform([bundle, assetBase](const host::ResourceLocation& location) {
        if (location.PrimaryKey == bundle) return assetBase + "/no-such.bundle";
        const std::string& id = location.InternalId;
        return id.rfind("http://localhost", 0) == 0 ? assetBase + id.substr(16) : id;
    });
    const auto dialog = Open();
    ASSERT_TRUE(dialog);
    const auto rows = Rows(dialog);
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_TRUE(dialog->myGiftList);
    EXPECT_EQ(dialog->myGiftList->size(), 2u);
    for (const auto& row : rows) EXPECT_FALSE(row->iconImage->sprite());
    EXPECT_EQ(rows[0]->nameText->text(), "Gift 1");
    EXPECT_EQ(rows[1]->nameText->text(), "Gift 2");
    EXPECT_EQ(rows[1]->countText->text(), "\u00D740");
    EXPECT_FALSE(dialog->_emptyText->ActiveSelf());
    EXPECT_TRUE(dialog->_allGetButton->IsInteractable());
}

TEST_F(PresentBoxTest, AllGetTakesEveryGiftInOrderAndShowsTheEmptyText) {
    Give(1, 2, 10001, 3);
    Give(2, 2, 10001, 4);
    Give(3, 7, 0, 40);
    const auto dialog = Open();
    ASSERT_TRUE(dialog);
    server_->Control().ClearRequests();
    EXPECT_EQ(AllGet(dialog), "all 3");

    int accepts = 0;
    for (const auto& request : server_->Control().Requests())
        if (request.Path == "/gift/accept") ++accepts;
    EXPECT_EQ(accepts, 3);
    EXPECT_TRUE(Rows(dialog).empty());
    EXPECT_TRUE(dialog->_emptyText->ActiveSelf());
    EXPECT_FALSE(dialog->_allGetButton->IsInteractable());
    EXPECT_FALSE(dialog->myGiftList);
    // Every diff was merged into the player's data.
    EXPECT_EQ(Wamelo::APIHelper::GetTicketQuantity(10001), 7);
}

TEST_F(PresentBoxTest, ARefusedOrUnansweredGiftKeepsItsRowAndTheOthersAreStillTaken) {
    // Skip tickets: a row the player starts with, so the client's copy holds it.
    constexpr int kHeld = 10000;
    const int start = Wamelo::APIHelper::GetTicketQuantity(kHeld);
    ASSERT_GT(start, 0);
    Give(1, 2, kHeld, 3);
    Give(2, 99, 1, 1);  // an item the server cannot grant: refused
    Give(3, 2, kHeld, 4);
    Give(4, 2, kHeld, 5);
    const auto dialog = Open();
    ASSERT_TRUE(dialog);
    const auto rows = Rows(dialog);
    ASSERT_EQ(rows.size(), 4u);
    // The first request is cut off before its answer: gift 1 has none.
    server_->Control().DropNextConnection("/gift/accept");
    EXPECT_EQ(AllGet(dialog), "2 of 4");

    const auto left = Rows(dialog);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0], rows[0]) << "the unanswered gift's row stays";
    EXPECT_EQ(left[1], rows[1]) << "the refused gift's row stays";
    EXPECT_FALSE(dialog->_emptyText->ActiveSelf());
    EXPECT_FALSE(dialog->_allGetButton->IsInteractable());
    // The lost answer's gift was granted on the server all the same; the later diffs carry the
    // whole row, so the client's count follows the server's.
    EXPECT_EQ(Wamelo::APIHelper::GetTicketQuantity(kHeld), start + 3 + 4 + 5);
    bool logged = false;
    for (const auto& entry : recorder->Entries())
        logged = logged || (entry.level == Pallex::LogLevel::Error &&
                            entry.message.rfind("PresentBoxDialog: gift [1,1] gave no answer", 0) == 0);
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace devtest
